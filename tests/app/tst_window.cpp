// The main window's status bar, lamps and enabling rules, the pictures it names, the two
// information dialogs and the command-line options.

#include "app/appframe.h"
#include "app/startup.h"
#include "check/formerrorcode.h"
#include "check/formversioninfo.h"
#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "support/testsupport.h"

#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using TestSupport::controllerFrame;

namespace {

// Builds a model, a controller on that model, and a frame on both. The frame is attached under 2,
// the number the tests pass to updateView to redraw it.
struct Window
{
    Window()
    {
        model = std::make_unique<KivAppModel>();
        controller = std::make_unique<KivCommunicationController>(model.get());
        frame = std::make_unique<KivAppFrame>(model.get(), controller.get());
        model->attach(2, frame.get());
    }
    ~Window()
    {
        // The frame is released first and then the controller, so the model both were built on
        // outlives them.
        frame.reset();
        controller.reset();
    }
    void receive(const QByteArray& bytes) { TestSupport::applyFrames(*model, bytes); }
    // A missing label gives a placeholder text instead of a crash, so the QCOMPARE failure names
    // the widget that was not found.
    QString text(const char* name) const
    {
        if (auto* label = frame->findChild<QLabel*>(QString::fromLatin1(name)))
            return label->text();
        return QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
    }
    // lamp and enabled use findChild's result directly, so the named widget must exist.
    QImage lamp(const char* name) const { return frame->findChild<QLabel*>(QString::fromLatin1(name))->pixmap().toImage(); }
    bool enabled(const char* name) const { return frame->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(); }

    std::unique_ptr<KivAppModel> model;
    std::unique_ptr<KivCommunicationController> controller;
    std::unique_ptr<KivAppFrame> frame;
};

QImage picture(const QString& path)
{
    // Loading through QPixmap reads the ":/" resource paths. A missing file gives a null image.
    return QPixmap(path).toImage();
}

// The resource paths the program names for its pictures.
QStringList namedPictures()
{
    // Resource paths are case-sensitive, so the mixed ".PNG" and ".png" endings and the spellings
    // such as "disable" against "disabled" are part of each name.
    QStringList paths{QStringLiteral(":/background/Resources/splash_background.png"),
                      QStringLiteral(":/background/Resources/skip_normal.png"),
                      QStringLiteral(":/background/Resources/skip_focus.png")};
    const QString root = QStringLiteral(":/png/Resources/");
    for (const char* lamp : {"masterLED_red", "masterLED_red_gray", "masterLED_green", "masterLED_blue", "masterLED_blue_gray"})
        paths << root + QString::fromLatin1(lamp) + QStringLiteral(".png");
    for (const char* f : {"title.png", "Logo.png", "toolbar_background.PNG", "background.png", "page_background.PNG",
                          "image_background.png", "v_slice.png", "h_slice.png", "help_background.png",
                          "menuPanel_background.PNG", "status_background.png", "menuBtn_background.png",
                          "menuBtn_caption_background.png", "Menu_highlight_flag.png", "mounting.png", "flybarless.png",
                          "swashpalte.png", "tailgyro.png", "engine.png", "calibration.png", "check.png", "autopilot.png",
                          "CenterSetting.png", "Gimbal.png"})
        paths << root + QStringLiteral("frame/") + QString::fromLatin1(f);
    // These nested loops build every stem and state pair. For example, 2 stems × 3 states give
    // CloseBtn_Normal.PNG through MinBtn_Disable.PNG, and the toolbar loop gives 3 × 5 = 15 names.
    for (const char* stem : {"CloseBtn", "MinBtn"})
        for (const char* state : {"Normal", "Focus", "Disable"})
            paths << root + QStringLiteral("frame/%1_%2.PNG").arg(QString::fromLatin1(stem), QString::fromLatin1(state));
    for (const char* dir : {"up", "down"})
        for (const char* state : {"normal", "focus", "disabled"})
            paths << root + QStringLiteral("frame/menu_scroll_%1_%2.PNG").arg(QString::fromLatin1(dir), QString::fromLatin1(state));
    for (const char* stem : {"save_btn", "load_btn", "wizard_btn"})
        for (const char* state : {"normal", "focus", "press", "checked", "disable"})
            paths << root + QStringLiteral("toolbar/%1_%2.PNG").arg(QString::fromLatin1(stem), QString::fromLatin1(state));
    for (const char* f : {"swash/S1.png", "swash/S2.png", "swash/S3.png", "swash/S4.png", "swash/NORM.png", "swash/REV.png",
                          "Engine/true.png", "Engine/false.png", "T.png", "G.png", "P.png", "R.png", "A.png", "E.png",
                          "U.png"})
        paths << root + QString::fromLatin1(f);
    for (const char* stem : {"write_btn", "read_btn"})
        for (const char* state : {"normal", "focus", "press", "checked", "disabled"})
            paths << root + QStringLiteral("toolbar/%1_%2.png").arg(QString::fromLatin1(stem), QString::fromLatin1(state));
    return paths;
}

QColor centre(const QImage& img)
{
    // Integer division picks the middle pixel. For example, a 21 × 21 image gives (10, 10).
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void picturesExistAndShowSomething();
    void lampsHaveTheirColours();
    void statusBar_data();
    void statusBar();
    void statusBeforeTheFirstHeader();
    void busyLampBlinks();
    void unchangedStatusIsLeftAlone();
    void enablingRules_data();
    void enablingRules();
    void versionInformation();
    void errorCodeList();
    void options_data();
    void options();
    void settingsOptions_data();
    void settingsOptions();
    void helpAndVersion_data();
    void helpAndVersion();
};

void TestWindow::picturesExistAndShowSomething()
{
    for (const QString& path : namedPictures()) {
        const QImage img = picture(path);
        QVERIFY2(!img.isNull(), qPrintable(path));
        QSet<QRgb> colours;
        // About 16 evenly spaced rows are sampled across every column, and sampling stops at the
        // second distinct colour. For example, a 64 px high image gives a step of 4 (rows 0, 4 …
        // 60). Under 16 px, qMax keeps the step at 1. pixel() includes alpha, so pictures that
        // differ only in transparency also count as showing something.
        for (int y = 0; y < img.height() && colours.size() < 2; y += qMax(1, img.height() / 16))
            for (int x = 0; x < img.width() && colours.size() < 2; ++x)
                colours.insert(img.pixel(x, y));
        QVERIFY2(colours.size() > 1, qPrintable(path + QStringLiteral(" is blank")));
    }
    // Each toolbar state is drawn differently.
    QVERIFY(picture(QStringLiteral(":/png/Resources/toolbar/write_btn_normal.png")) != picture(QStringLiteral(":/png/Resources/toolbar/write_btn_disabled.png")));
    QVERIFY(picture(QStringLiteral(":/png/Resources/toolbar/read_btn_focus.png")) != picture(QStringLiteral(":/png/Resources/toolbar/read_btn_press.png")));
}

void TestWindow::lampsHaveTheirColours()
{
    const QColor red = centre(picture(QStringLiteral(":/png/Resources/masterLED_red.png")));
    const QColor green = centre(picture(QStringLiteral(":/png/Resources/masterLED_green.png")));
    const QColor blue = centre(picture(QStringLiteral(":/png/Resources/masterLED_blue.png")));
    const QColor blueGray = centre(picture(QStringLiteral(":/png/Resources/masterLED_blue_gray.png")));
    // A lamp's own channel must be more than twice each of the others at its centre pixel. Blue is
    // only compared against red.
    QVERIFY(red.red() > 2 * red.green() && red.red() > 2 * red.blue());
    QVERIFY(green.green() > 2 * green.red() && green.green() > 2 * green.blue());
    QVERIFY(blue.blue() > 2 * blue.red());
    QVERIFY(blueGray.hsvSaturation() < blue.hsvSaturation() / 2); // the dark lamp is grey
}

void TestWindow::statusBar_data()
{
    // The rows encode status as follows. The low 7 bits give the gain (50 shows "50%"). 0x80 gives
    // "H.H". The 0x0C00 field gives 0x0000 MANU, 0x0400 AUTO, 0x0800 ATTI and 0x0C00 F.S. 0x1000
    // gives "Gov.Control" and 0x2000 gives "ON". 0x3FFF sets them all. An error of 0 shows "OK!"
    // in white; any other value shows its number in red.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("texts"); // ControlMode, RateMode, HeadLockGain, EngineMode, FBLStatus, ErrorCode
    QTest::addColumn<bool>("red");
    QTest::newRow("all clear") << 0x0000 << 0 << QStringList{"MANU", "Rate", "0%", "Tx Control", "OFF", "OK!"} << false;
    QTest::newRow("AUTO, head hold, 50%") << (0x0400 | 0x80 | 50) << 0 << QStringList{"AUTO", "H.H", "50%", "Tx Control", "OFF", "OK!"} << false;
    QTest::newRow("ATTI, governor, error 3") << (0x0800 | 0x1000) << 3 << QStringList{"ATTI", "Rate", "0%", "Gov.Control", "OFF", "3"} << true;
    QTest::newRow("F.S., flybarless on, 127%") << (0x0C00 | 0x2000 | 127) << 0 << QStringList{"F.S.", "Rate", "127%", "Tx Control", "ON", "OK!"} << false;
    QTest::newRow("error 10") << 0x3FFF << 10 << QStringList{"F.S.", "H.H", "127%", "Gov.Control", "ON", "10"} << true;
}

void TestWindow::statusBar()
{
    QFETCH(int, status);
    QFETCH(int, error);
    QFETCH(QStringList, texts);
    QFETCH(bool, red);
    Window w;
    // The 16-byte block carries the error code in byte 12.
    QByteArray info(16, 0);
    info[12] = char(error);
    w.receive(controllerFrame(0x102, {}, 1, quint16(status), info));
    const QStringList shown{w.text("ControlMode"), w.text("RateMode"), w.text("HeadLockGain"),
                            w.text("EngineMode"), w.text("FBLStatus"), w.text("ErrorCode")};
    QCOMPARE(shown, texts);
    const QColor err = w.frame->findChild<QPushButton*>(QStringLiteral("label_ERR"))->palette().color(QPalette::ButtonText);
    QCOMPARE(err, red ? QColor(Qt::red) : QColor(Qt::white));
    // Any received frame turns the connection lamp green.
    QCOMPARE(w.lamp("ConnectFlag"), picture(QStringLiteral(":/png/Resources/masterLED_green.png")));
}

void TestWindow::statusBeforeTheFirstHeader()
{
    Window w;
    w.model->updateView(2);
    // Before any frame has arrived, the mode reads "UNKnown" and the lamp is red. Setting
    // controlMode directly and redrawing still leaves "UNKnown".
    QCOMPARE(w.text("ControlMode"), QStringLiteral("UNKnown"));
    QCOMPARE(w.lamp("ConnectFlag"), picture(QStringLiteral(":/png/Resources/masterLED_red.png")));
    w.model->controlMode = 5;
    w.model->updateView(2);
    QCOMPARE(w.text("ControlMode"), QStringLiteral("UNKnown"));
}

void TestWindow::busyLampBlinks()
{
    Window w;
    const QImage dark = picture(QStringLiteral(":/png/Resources/masterLED_blue_gray.png"));
    const QImage lit = picture(QStringLiteral(":/png/Resources/masterLED_blue.png"));
    w.model->busy = 1;
    QList<bool> seen;
    // Four busy redraws show the lamp alternating. Clearing busy shows the dark lamp, and busy
    // again restarts from dark.
    for (int i = 0; i < 4; ++i) {
        w.model->updateView(2);
        seen << (w.lamp("BusyFlag") == lit);
    }
    QCOMPARE(seen, (QList<bool>{false, true, false, true})); // dark on the first busy update
    w.model->busy = 0;
    w.model->updateView(2);
    QCOMPARE(w.lamp("BusyFlag"), dark);
    w.model->busy = 1;
    w.model->updateView(2);
    QCOMPARE(w.lamp("BusyFlag"), dark); // the counter started again
}

// Every reply updates the status bar; a picture or colour set again although it is the same
// repaints the bar twice a second for nothing. What does change must still show.
void TestWindow::unchangedStatusIsLeftAlone()
{
    Window w;
    auto* errButton = w.frame->findChild<QPushButton*>(QStringLiteral("label_ERR"));
    QByteArray info(16, 0);
    info[12] = char(3);
    w.receive(controllerFrame(0x102, {}, 1, quint16(0x0400), info));
    QCOMPARE(errButton->palette().color(QPalette::ButtonText), QColor(Qt::red));
    // The frame is shown and exposed so paint events happen at all. The first processEvents
    // flushes the initial paints before the filter is installed, so they are not counted.
    w.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.frame.get()));
    QCoreApplication::processEvents();

    struct Paints : QObject
    {
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                painted << o->objectName();
            // Returning false lets each paint go through after it is recorded.
            return false;
        }
        QStringList painted;
    } paints;
    QWidget* watched[] = {w.frame->findChild<QLabel*>(QStringLiteral("ConnectFlag")), w.frame->findChild<QLabel*>(QStringLiteral("BusyFlag")), errButton};
    for (QWidget* widget : watched)
        widget->installEventFilter(&paints);
    // cacheKey changes when a palette is modified, so an equal key shows the button's palette was
    // not set again.
    const qint64 paletteKey = errButton->palette().cacheKey();
    // Three identical frames with redraws. processEvents delivers any repaint they may have
    // scheduled.
    for (int i = 0; i < 3; ++i) {
        w.receive(controllerFrame(0x102, {}, 1, quint16(0x0400), info));
        w.model->updateView(2);
        QCoreApplication::processEvents(); // a pending repaint happens here
    }
    QCOMPARE(paints.painted, QStringList());
    QCOMPARE(errButton->palette().cacheKey(), paletteKey);

    // The error clears and comes back; the link drops and comes back.
    info[12] = char(0);
    w.receive(controllerFrame(0x102, {}, 1, quint16(0x0400), info));
    QCOMPARE(errButton->palette().color(QPalette::ButtonText), QColor(Qt::white));
    QCOMPARE(w.text("ErrorCode"), QStringLiteral("OK!"));
    info[12] = char(7);
    w.receive(controllerFrame(0x102, {}, 1, quint16(0x0400), info));
    QCOMPARE(errButton->palette().color(QPalette::ButtonText), QColor(Qt::red));
    QCOMPARE(w.text("ErrorCode"), QStringLiteral("7"));
    w.model->connected = 0;
    w.model->updateView(2);
    QCOMPARE(w.lamp("ConnectFlag"), picture(QStringLiteral(":/png/Resources/masterLED_red.png")));
    // The repaint comes later through the event loop, so this waits for it. It shows that a real
    // change is still painted.
    QTRY_VERIFY_WITH_TIMEOUT(paints.painted.contains(QStringLiteral("ConnectFlag")), 5000);
    w.model->connected = 1;
    w.model->updateView(2);
    QCOMPARE(w.lamp("ConnectFlag"), picture(QStringLiteral(":/png/Resources/masterLED_green.png")));
}

void TestWindow::enablingRules_data()
{
    // flags is matched by substring. expected has one digit per widget, in the order of `widgets`
    // below. For example, "11000111110000" for a transfer means Save and Open are on, the three
    // transfer buttons are off, and the menu scrolling, wizard and menu view are off. A running
    // check or an upgrade disables everything even with keep, and wizard wins over keep.
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("expected");
    // Expected, one digit per widget in the order of `widgets` below.
    QTest::newRow("not connected") << "" << "11000111111111";
    QTest::newRow("connected") << "connected" << "11111111111111";
    QTest::newRow("connected, transfer") << "connected transfer" << "11000111110000";
    QTest::newRow("transfer, keep navigation") << "connected transfer keep" << "11000111111111";
    QTest::newRow("wizard") << "connected wizard" << "11111111110000";
    QTest::newRow("wizard beats keep navigation") << "connected wizard keep" << "11111111110000";
    QTest::newRow("system check running") << "connected check" << "00000000000000";
    QTest::newRow("firmware upgrade") << "connected upgrade keep" << "00000000000000";
    QTest::newRow("not connected, transfer") << "transfer" << "11000111110000";
}

void TestWindow::enablingRules()
{
    QFETCH(QString, flags);
    QFETCH(QString, expected);
    Window w;
    KivAppModel& m = *w.model;
    m.connected = flags.contains(QLatin1String("connected"));
    m.transferActive = flags.contains(QLatin1String("transfer"));
    m.keepNavigation = flags.contains(QLatin1String("keep"));
    m.wizardMode = flags.contains(QLatin1String("wizard"));
    m.checkRunning = flags.contains(QLatin1String("check"));
    m.upgradeMode = flags.contains(QLatin1String("upgrade"));
    m.updateView(2);
    const char* widgets[] = {"DPB_SAVE", "DPB_OPEN", "DPB_WRITEALL", "DPB_WRITE", "DPB_READ", "CloseBTN", "MinBTN",
                             "TB_TOOL", "DTB_ABOUT", "PB_INTERNAL", "DPB_MENU_DOWN", "DPB_MENU_UP", "DPB_WIZARD", "GV_MENU"};
    QString actual;
    for (const char* name : widgets)
        actual += w.enabled(name) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(actual, expected);
}

void TestWindow::versionInformation()
{
    KivAppModel model;
    KivFormVersionInfo dialog(nullptr);
    QCOMPARE(dialog.software(), QStringLiteral("2.0.11.67 beta"));
    dialog.update(&model); // link down
    QCOMPARE(dialog.firmware(), QStringLiteral("N/A"));
    QCOMPARE(dialog.imu(), QStringLiteral("N/A"));
    QCOMPARE(dialog.hardwareId(), QStringLiteral("N/A"));

    Window w;
    // Attaching under 13 lets frames received by this model reach the dialog. It is detached
    // before the end of the test.
    w.model->attach(13, &dialog);
    // The info block is 4 + 8 + 4 = 16 bytes. 01 02 00 2A gives firmware "1.2.42" (0x2A = 42),
    // then the 8-byte hardware id follows, then 4 zero bytes.
    w.receive(controllerFrame(0x102, {}, 1, 0, QByteArray::fromHex("0102002A") + QByteArray("ZOR1-X42") + QByteArray(4, 0)));
    QByteArray imu(44, 0);
    imu[0] = 7;
    // A 44-byte 0x257 frame whose first byte is 7 shows IMU "7". The software version stays
    // unchanged.
    w.receive(controllerFrame(0x257, imu));
    QCOMPARE(dialog.firmware(), QStringLiteral("1.2.42"));
    QCOMPARE(dialog.imu(), QStringLiteral("7"));
    QCOMPARE(dialog.hardwareId(), QStringLiteral("ZOR1-X42"));
    QCOMPARE(dialog.software(), QStringLiteral("2.0.11.67 beta"));
    w.model->detach(13);
}

void TestWindow::errorCodeList()
{
    KivFormErrorCode dialog;
    QTableWidget* list = dialog.list();
    // Nine rows, with no code 5. The names stay as the controller gives them.
    const QList<QPair<QString, QString>> rows{{"1", "SDERROR"}, {"2", "EEPROMERROR"}, {"3", "CFGERROR"}, {"4", "VOLTAGE_ERROR"},
                                              {"6", "VOLTAGE_ERROR1"}, {"7", "IMU_OVER"}, {"8", "CFGERRORA"},
                                              {"9", "CFGERRORB"}, {"10", "CFGWRITEERROR"}};
    QCOMPARE(list->rowCount(), rows.size());
    QCOMPARE(list->columnCount(), 3);
    for (int r = 0; r < rows.size(); ++r) {
        QCOMPARE(list->item(r, 0)->text(), rows[r].first);
        QCOMPARE(list->item(r, 1)->text(), rows[r].second);
    }
    QCOMPARE(list->horizontalHeaderItem(2)->text(), QStringLiteral("Solution"));
}

void TestWindow::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QStringList>("ports");
    // kivParseOptions returns an empty string on success and a one-line usage otherwise.
    // "zor-config" is prepended in the place of the program name. --port takes its path either as
    // the next argument or after '='. Repeated ports build up in order. A stray word fails even
    // though --demo was already set.
    QTest::newRow("none") << QStringList{} << true << false << QStringList{};
    QTest::newRow("demo") << QStringList{"--demo"} << true << true << QStringList{};
    QTest::newRow("two ports") << QStringList{"--port", "/dev/pts/4", "--port=/tmp/link"} << true << false << QStringList{"/dev/pts/4", "/tmp/link"};
    QTest::newRow("port without a path") << QStringList{"--port"} << false << false << QStringList{};
    QTest::newRow("unknown option") << QStringList{"--verbose"} << false << false << QStringList{};
    QTest::newRow("a stray word") << QStringList{"--demo", "now"} << false << true << QStringList{};
}

void TestWindow::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    KivOptions options;
    const QString usage = kivParseOptions(QStringList{"zor-config"} + arguments, options);
    QCOMPARE(usage.isEmpty(), ok);
    if (!ok) {
        QVERIFY(usage.startsWith(QLatin1String("usage: zor-config")));
        QVERIFY(!usage.contains(QLatin1Char('\n')));
        return;
    }
    QTEST(options.demo, "demo");
    QTEST(options.ports, "ports");
}

void TestWindow::settingsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QString>("restore");
    QTest::newRow("backup") << QStringList{"--backup", "/tmp/a.zor"} << true << "/tmp/a.zor" << "";
    QTest::newRow("restore with port") << QStringList{"--port", "/dev/pts/3", "--restore=/tmp/b.zor"} << true << "" << "/tmp/b.zor";
    QTest::newRow("backup without a file") << QStringList{"--backup"} << false << "" << "";
    QTest::newRow("both") << QStringList{"--backup", "a", "--restore", "b"} << false << "a" << "b";
}

void TestWindow::settingsOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    KivOptions options;
    QCOMPARE(kivParseOptions(QStringList{"zor-config"} + arguments, options).isEmpty(), ok);
    if (!ok)
        return;
    QTEST(options.backupFile, "backup");
    QTEST(options.restoreFile, "restore");
    QVERIFY(options.withoutWindow());
}

void TestWindow::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("version");
    QTest::newRow("--help") << QStringList{"--help"} << true << false;
    QTest::newRow("-h") << QStringList{"-h"} << true << false;
    QTest::newRow("--version") << QStringList{"--version"} << false << true;
    QTest::newRow("with other options") << QStringList{"--demo", "--port", "/tmp/link", "--help"} << true << false;
    QTest::newRow("a port named like an option") << QStringList{"--port", "--help"} << false << false;
}

// Both answer without starting anything; the help names every option the parser takes.
void TestWindow::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    KivOptions options;
    QVERIFY(kivParseOptions(QStringList{"zor-config"} + arguments, options).isEmpty());
    QTEST(options.help, "help");
    QTEST(options.version, "version");

    // The help starts with "Usage:", unlike the lowercase "usage:" of a parse error.
    const QString help = kivHelpText();
    for (const char* option : {"--demo", "--port PATH", "-h, --help", "--version"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    QVERIFY(help.startsWith(QLatin1String("Usage: zor-config")));
    // The version text must be "zor-config" followed by at least two dot-separated numbers and
    // exactly one trailing newline.
    QVERIFY(QRegularExpression(QStringLiteral("^zor-config \\d+\\.\\d+(\\.\\d+)*\n$")).match(kivVersionText()).hasMatch());
}

// QTEST_MAIN creates the QApplication and runs each private slot, using the _data rows where they
// exist.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"

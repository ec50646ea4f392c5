// The whole program against the simulated controller: splash and SKIP, the main window coming up
// on the first answer, the sensor mounting page read, edited and written, flight-log mode, the
// run log, the permission message, and the single-instance lock.

#include "app/appframe.h"
#include "app/program.h"
#include "app/splashscreen.h"
#include "app/startup.h"
#include "link/communicationcontroller.h"
#include "link/portenumerator.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "pages/sensormountingpage.h"
#include "platform/instancelock.h"
#include "protocol/commandids.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/tabmenu.h"
#include "sim/simcontroller.h"
#include "support/programfixture.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace KivCmd;
using TestSupport::App;

namespace {

QMessageBox* visibleMessageBox(const QString& objectName = {})
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w))
            if (box->isVisible() && (objectName.isEmpty() || box->objectName() == objectName))
                return box;
    return nullptr;
}

// Answers the next modal message box with OK, remembering its text (modal boxes run their own
// event loop, so this works from a timer).
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QMessageBox* box = visibleMessageBox()) {
                text = box->text();
                title = box->windowTitle();
                texts << text;
                ++answered;
                box->accept();
            }
        });
        m_timer.start(50);
    }
    QString text;
    QString title;
    QStringList texts; // every box answered, in order
    int answered = 0;

private:
    QTimer m_timer;
};

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TestSupport::verifyNoBadFrames(); }
    void splashSkipAppearsAfterTwoSeconds();
    void mainWindowComesUpOnTheFirstAnswer();
    void sensorMountingReadEditWrite();
    void flightLogModeEndsTheProgram();
    void runLogGetsOneLinePerLogFrame();
    void permissionProblemIsExplained();
    void everyPageFitsItsArea();
    void secondCopyIsRefused();
    void lockIsFreedWhenTheHolderEnds();
};

void TestProgram::splashSkipAppearsAfterTwoSeconds()
{
    QElapsedTimer clock;
    clock.start(); // before the splash exists, so its two seconds lie wholly inside
    App app(false); // no controller: the splash waits
    app.program->start();
    KivSplashScreen* splash = app.program->splash();
    QVERIFY(splash->isVisible());
    QVERIFY(!splash->skipButton()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(splash->skipButton()->isVisible(), 5000);
    QVERIFY2(clock.elapsed() >= 2000, qPrintable(QString::number(clock.elapsed())));

    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100)); // the picture does nothing
    QVERIFY(splash->isVisible());
    QVERIFY(!app.frame()->isVisible());

    QTest::mouseClick(splash->skipButton(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(app.frame()->isVisible());
    QVERIFY(!splash->isVisible());
    QVERIFY(app.model()->view(1) == nullptr);
    QCOMPARE(int(app.model()->mainWindowRequested), 0);
}

void TestProgram::mainWindowComesUpOnTheFirstAnswer()
{
    App app;
    app.program->start();
    QTRY_VERIFY_WITH_TIMEOUT(app.frame()->isVisible(), 10000);
    // The window takes the first answer's request; the splash closes on the next answer.
    QTRY_VERIFY_WITH_TIMEOUT(!app.program->splash()->isVisible(), 5000);
    QVERIFY(app.model()->view(1) == nullptr);
    QTRY_VERIFY(app.mounting()->isCurrent()); // the landing page
}

void TestProgram::sensorMountingReadEditWrite()
{
    App app;
    app.sim.parameters.offset.setImuOrientation(KivSectionOffset::left);
    app.program->start();
    QVERIFY(app.ready());

    // The controller's offsets, metres times 100, and its orientation.
    QCOMPARE(app.box("DSB_IMUx")->value(), 5.0);
    QCOMPARE(app.box("DSB_IMUz")->value(), 2.0);
    QCOMPARE(app.box("DSB_GPSx")->value(), -30.0);
    QCOMPARE(app.box("DSB_GPSz")->value(), 15.0);
    QVERIFY(app.mounting()->content()->findChild<QRadioButton*>(QStringLiteral("RB_LEFT"))->isChecked());

    // An edit that differs from the controller turns bold red.
    QDoubleSpinBox* imuY = app.box("DSB_IMUy");
    QVERIFY(!KivAnimationWidget::isMarkedChanged(imuY));
    imuY->setValue(-999);
    QVERIFY(KivAnimationWidget::isMarkedChanged(imuY));
    QCOMPARE(imuY->palette().color(QPalette::Text), QColor(Qt::red));

    // WRITE sends the offset section; the controller now holds the new value.
    app.sim.clearReceived();
    app.find<KivPushButton>("DPB_WRITE")->click();
    QTRY_COMPARE_WITH_TIMEOUT(app.received(CMDID_OFFSET_WRITE), 1, 5000);
    QCOMPARE(app.sim.parameters.offset.imuY(), -9.99f);
    QCOMPARE(app.sim.parameters.offset.imuOrientation(), qint32(KivSectionOffset::left));
    QCOMPARE(app.sim.parameters.offset.gpsX(), -0.30f);

    // READ asks for the offsets again; the field is back to normal against what was read.
    QVERIFY(app.ready());
    app.sim.clearReceived();
    app.find<KivPushButton>("DPB_READ")->click();
    QTRY_COMPARE_WITH_TIMEOUT(app.received(CMDID_OFFSET_REQUEST), 1, 5000);
    QVERIFY(app.ready());
    QCOMPARE(imuY->value(), -999.0);
    QVERIFY(!KivAnimationWidget::isMarkedChanged(imuY));

    // DEFAULT shows the controller's values again.
    app.sim.parameters.offset.setGpsZ(0.5f);
    app.sim.clearReceived();
    app.mounting()->content()->findChild<QPushButton*>(QStringLiteral("PB_DEFAULT"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(app.box("DSB_GPSz")->value(), 50.0, 5000);
    QCOMPARE(app.received(CMDID_OFFSET_REQUEST), 1);
}

void TestProgram::flightLogModeEndsTheProgram()
{
    App app;
    app.program->start();
    QVERIFY(app.ready());
    QAction* action = nullptr;
    for (QAction* a : app.find<QToolButton>("TB_TOOL")->menu()->actions())
        if (a->text() == QLatin1String("Read Flight-Log"))
            action = a;
    QVERIFY(action);
    BoxAnswerer answer;
    action->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(answer.answered, 1, 10000);
    // The one box is the flight-log message (any other box would be named here).
    QVERIFY2(answer.text.startsWith(QLatin1String("Zor Doredazid will be closed.")), qPrintable(answer.texts.join(" | ")));
    QVERIFY(answer.text.contains(QLatin1String("power cycle")));
    QCOMPARE(app.received(CMDID_FLIGHT_LOG_MODE), 1);
    QVERIFY(!app.frame()->isVisible());
    QVERIFY(!app.manager()->isRunning());
    QVERIFY(app.model()->view(2) == nullptr); // every view detached
}

void TestProgram::runLogGetsOneLinePerLogFrame()
{
    App app;
    app.program->start();
    QVERIFY(app.ready());
    const QString path = app.frame()->runLogPath();
    QFile log(path);
    const qint64 before = QFileInfo(path).size();
    app.sim.sendLog("motor armed\r\n");
    app.sim.sendLog("two\nparts\n\n");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > before + 20, 5000);
    QVERIFY(log.open(QIODevice::ReadOnly));
    log.seek(before);
    QCOMPARE(QString::fromLatin1(log.readAll()), QStringLiteral("motor armed\ntwoparts\n"));
    log.close();
    app.program.reset();
    if (before == 0)
        QFile::remove(path);
}

namespace {

// Refuses one port as the system would for a user outside the dialout group.
class RefusingOpener : public KivPortOpener
{
public:
    explicit RefusingOpener(QString refused) : m_refused(std::move(refused)) {}
    bool open(QSerialPort* port, QSerialPort::SerialPortError& error, QString& reason) override
    {
        if (port->portName() != m_refused && !m_refused.endsWith(port->portName()))
            return KivPortOpener::open(port, error, reason);
        ++refusals;
        error = QSerialPort::PermissionError;
        reason = QStringLiteral("Permission denied");
        return false;
    }
    std::atomic<int> refusals{0};

private:
    QString m_refused;
};

} // namespace

void TestProgram::permissionProblemIsExplained()
{
    App app(false);
    QTemporaryFile port(QDir::tempPath() + QStringLiteral("/ttyACM-test-XXXXXX"));
    QVERIFY(port.open());
    auto opener = std::make_shared<RefusingOpener>(port.fileName());
    app.manager()->setPortOpener(opener);
    app.program->enumerator()->addPort(port.fileName());
    app.program->start();

    QTRY_VERIFY_WITH_TIMEOUT(visibleMessageBox(QStringLiteral("PortPermissionMessage")), 5000);
    QMessageBox* box = visibleMessageBox(QStringLiteral("PortPermissionMessage"));
    QVERIFY(box->text().contains(port.fileName()));
    QVERIFY(box->text().contains(QLatin1String("Permission denied")));
    QVERIFY(box->text().contains(QLatin1String("dialout")));
    QVERIFY(box->text().contains(QLatin1String("log in again")));
    QVERIFY(!box->isModal()); // the program goes on looking for the controller meanwhile
    QVERIFY(app.program->splash()->isVisible());

    // The next scan meets the same port: no second message.
    QTRY_VERIFY_WITH_TIMEOUT(opener->refusals >= 2, 10000);
    int boxes = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("PortPermissionMessage") && w->isVisible())
            ++boxes;
    QCOMPARE(boxes, 1);
    QCOMPARE(app.manager()->portProblems().size(), 1);

    // Closing the main window ends the program, message or not: the program ends when no window
    // of its own (one that belongs to no other window) is left open.
    auto primaryWindowsOpen = [] {
        int open = 0;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isVisible() && !w->transientParent() && w->type() != Qt::ToolTip)
                ++open;
        return open;
    };
    app.frame()->show();
    app.program->splash()->hide();
    QVERIFY(box->isVisible());
    app.frame()->close();
    QTRY_COMPARE_WITH_TIMEOUT(primaryWindowsOpen(), 0, 5000);
    box->close();
}

// Every page's form fits the 370 x 396 page area (nothing clipped or squeezed). With
// ZOR_SCREENSHOT_DIR set, the window is saved there with each menu page shown, for a look.
void TestProgram::everyPageFitsItsArea()
{
    App app;
    app.program->start();
    QVERIFY(app.ready());
    const QString shots = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    const QStringList entries{"Mounting", "Flybarless", "SwashPlate", "Tail Gyro", "Engine", "Tx Cali", "Check", "AutoPilot", "Center CFG", "Gimbal"};
    for (const QString& entry : entries) {
        KivPushButton* button = app.frame()->menu()->findButton(entry);
        QVERIFY(button);
        button->click();
        KivAnimationWidget* page = app.frame()->pageManager()->pageFor(button);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->isCurrent(), 5000);
        const QSize needed = page->content()->layout()->minimumSize();
        QVERIFY2(needed.width() <= 370 && needed.height() <= 396,
                 qPrintable(QStringLiteral("%1 needs %2 x %3").arg(entry).arg(needed.width()).arg(needed.height())));
        if (!shots.isEmpty()) {
            QTest::qWait(800); // let the live values arrive for the picture (the first poll may wait for Read's 500 ms)
            app.frame()->grab().save(QDir(shots).filePath(QString(entry).remove(QLatin1Char(' ')) + QStringLiteral(".png")));
        }
    }
    for (KivAnimationWidget* page : app.frame()->pageManager()->pages()) {
        const QSize needed = page->content()->layout()->minimumSize();
        QVERIFY2(needed.width() <= 370 && needed.height() <= 396, qPrintable(page->content()->objectName()));
        if (!shots.isEmpty()) // every page and wizard step on its own, the steps included
            page->content()->grab().save(QDir(shots).filePath(page->content()->objectName() + QStringLiteral(".png")));
    }
}

void TestProgram::secondCopyIsRefused()
{
    QTemporaryDir dir;
    KivInstanceLock first(QStringLiteral("ZORDOREDAZID"), dir.path());
    QVERIFY(first.acquired());
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    BoxAnswerer answer;
    const int code = kivRun(*qobject_cast<QApplication*>(QCoreApplication::instance()), KivOptions(), dir.path());
    QCOMPARE(code, 0);
    QCOMPARE(answer.answered, 1);
    QCOMPARE(answer.title, QStringLiteral("ZOR Doredazid"));
    QCOMPARE(answer.text, QStringLiteral("You can only start an ZOR Doredazid Software! \nPID: %1").arg(qint64(::getpid())));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<KivAppFrame*>(w) && !qobject_cast<KivSplashScreen*>(w));
    QVERIFY(QApplication::topLevelWidgets().size() <= windowsBefore + 1); // at most the answered box
}

void TestProgram::lockIsFreedWhenTheHolderEnds()
{
    QTemporaryDir dir;
    {
        KivInstanceLock first(QStringLiteral("ZORDOREDAZID"), dir.path());
        QVERIFY(first.acquired());
        KivInstanceLock second(QStringLiteral("ZORDOREDAZID"), dir.path());
        QVERIFY(!second.acquired());
    }
    {
        KivInstanceLock again(QStringLiteral("ZORDOREDAZID"), dir.path());
        QVERIFY(again.acquired()); // the first copy exited
    }

    // A copy that is killed holding the lock: the kernel drops it.
    const QByteArray path = QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("ZORDOREDAZID")));
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
        const char ok = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? 1 : 0;
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &ok, 1);
        for (;;)
            ::pause();
    }
    char ok = 0;
    QCOMPARE(::read(ready[0], &ok, 1), ssize_t(1));
    QCOMPARE(int(ok), 1);
    {
        KivInstanceLock blocked(QStringLiteral("ZORDOREDAZID"), dir.path());
        QVERIFY(!blocked.acquired());
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    KivInstanceLock after(QStringLiteral("ZORDOREDAZID"), dir.path());
    QVERIFY(after.acquired());
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"

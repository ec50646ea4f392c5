// Firmware upgrades end to end against the simulated controller: from a local file through the
// local upgrade dialog, and from a local FTP server through the upgrade page; the loader that
// vanishes, refuses a block or never answers; the upgrade the controller asks for.

#include "app/appframe.h"
#include "app/program.h"
#include "link/communicationcontroller.h"
#include "link/portenumerator.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "shell/toolbutton.h"
#include "support/programfixture.h"
#include "upgrade/formfirmwareupdate.h"
#include "upgrade/forminternalupgrade.h"
#include "fakeecho.h"
#include "ftpserver.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace KivCmd;
using TestSupport::App;

namespace {

// Answers every modal message box with OK, remembering the last title and text.
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    if (box->isVisible()) {
                        texts << box->text();
                        titles << box->windowTitle();
                        box->accept();
                        return;
                    }
        });
        m_timer.start(50);
    }
    QStringList texts;
    QStringList titles;

private:
    QTimer m_timer;
};

QByteArray pattern(int size, int seed = 5)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 13 + seed + i / 256) & 0xFF);
    return b;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& contents)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(contents);
    return path;
}

QAction* toolAction(App& app, const QString& text)
{
    for (QAction* a : app.find<KivToolButton>("TB_TOOL")->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// What the loader keeps: the image, padded with zeros to whole blocks.
QByteArray asLoaded(const QByteArray& image)
{
    const int blocks = int((image.size() + 255) / 256);
    return image + QByteArray(blocks * 256 - image.size(), '\0');
}

// The loader, and the application after a power cycle, come back on a new pseudo-terminal: the
// program's scan must see it, as the system's enumerator sees a new USB port.
void followPorts(App& app)
{
    std::shared_ptr<KivSerialPortEnumerator> enumerator = app.program->enumerator();
    QObject::connect(&app.sim, &KivSimController::portChanged, app.program.get(), [enumerator](const QString& path) {
        if (!path.isEmpty())
            enumerator->addPort(path);
    });
}

// With ZOR_SCREENSHOT_DIR set, saves what the user sees at this point.
void screenshot(QWidget* widget, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

template <typename T> T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

class TestUpgradeFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { TestSupport::verifyNoBadFrames(); }

    void localUpgradeFromTheToolMenu();
    void localUpgradeRefusesAFileBeforeTouchingTheLink_data();
    void localUpgradeRefusesAFileBeforeTouchingTheLink();
    void localUpgradeStopsOnARefusedBlock();
    void localUpgradeSaysSoWhenTheLoaderIsSilent();
    void localUpgradeReportsAnInterruption();

    void demoRunsALocalUpgradeByItself();
    void serverUpgradeEndToEnd();
    void silentServerFailsTheServerCheck();
    void badDescriptionStopsStepOne_data();
    void badDescriptionStopsStepOne();
    void pageRestartsStepOneAfterAnInterruption();
    void pageSilentLoaderLeavesCancelUsable();
    void requiredUpgradeOpensThePageOncePerRun();

private:
    // The page opened from the TOOL menu, its controller check done.
    KivFormFirmwareUpdate* openPage(App& app, bool serverAnswers, quint16 ftpPort = 1);
    // Puts `image` where the page's image download leaves it and starts Step 2.
    void upgradeWith(KivFormFirmwareUpdate* page, const QByteArray& image);
};

void TestUpgradeFlow::localUpgradeFromTheToolMenu()
{
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    QTemporaryDir dir;
    const QByteArray image = pattern(3000);
    const QString path = writeFile(dir, QStringLiteral("zor.bin"), image);

    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    BoxAnswerer answerer;
    QTimer::singleShot(0, dialog, [&] {
        child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
        QVERIFY(child<QPushButton>(dialog, "PB_UPDATE")->isEnabled());
        child<QPushButton>(dialog, "PB_UPDATE")->click();
        QVERIFY(!child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    });
    QTimer::singleShot(120000, dialog, &QDialog::reject); // never hang the suite
    QAction* local = toolAction(app, QStringLiteral("Firmware from file..."));
    QVERIFY(local);
    local->trigger(); // runs the dialog until the transfer ends

    QCOMPARE(answerer.titles, QStringList{QStringLiteral("Update Warnning")});
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("please power cycle Zor one")});
    QVERIFY(app.sim.loader.ended());
    QCOMPARE(app.sim.loader.image(), asLoaded(image));
    QCOMPARE(app.sim.loader.lastChunkFlag(), quint8(0));
    QVERIFY(app.received(CMDID_UPGRADE_ENTRY) >= 1);
    QVERIFY(app.received(CMDID_UPGRADE_PROBE) >= 1);
    QCOMPARE(app.received(CMDID_UPGRADE_END), 1);
    QVERIFY(QFile::exists(dialog->backupPath()));
    QVERIFY(QFileInfo(dialog->backupPath()).size() > 168); // the autopilot record alone is 168 bytes

    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::localUpgradeRefusesAFileBeforeTouchingTheLink_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("says");
    QTest::newRow("empty file") << true << 0 << "empty";
    QTest::newRow("missing file") << false << 0 << "could not be opened";
    QTest::newRow("above 2 MiB") << true << 2 * 1024 * 1024 + 1 << "larger than 2 MiB";
}

void TestUpgradeFlow::localUpgradeRefusesAFileBeforeTouchingTheLink()
{
    QFETCH(bool, exists);
    QFETCH(int, size);
    QFETCH(QString, says);
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    QTemporaryDir dir;
    const QString path = exists ? writeFile(dir, QStringLiteral("zor.bin"), pattern(size)) : dir.filePath(QStringLiteral("none.bin"));

    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    dialog->show();
    KivState* before = app.manager()->state();
    BoxAnswerer answerer;
    child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
    child<QPushButton>(dialog, "PB_UPDATE")->click();
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY2(answerer.texts.first().contains(says), qPrintable(answerer.texts.first()));
    QCOMPARE(app.manager()->state(), before);
    QVERIFY(!dialog->writer()->isRunning());
    QVERIFY(child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    child<QPushButton>(dialog, "PB_CLOSE")->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(app.ready());
    QCOMPARE(app.received(CMDID_UPGRADE_ENTRY), 0);
}

void TestUpgradeFlow::localUpgradeStopsOnARefusedBlock()
{
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    app.sim.loader.failingBlock = 2;
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("zor.bin"), pattern(2000));
    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    dialog->show();
    BoxAnswerer answerer;
    child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
    child<QPushButton>(dialog, "PB_UPDATE")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QVERIFY2(answerer.texts.first().contains(QStringLiteral("refused")), qPrintable(answerer.texts.first()));
    QCOMPARE(app.received(CMDID_UPGRADE_END), 0);
    QVERIFY(!app.sim.loader.ended());
    // Nothing after the refused block went out.
    QCOMPARE(app.sim.receivedIds().count(CMDID_UPGRADE_DATA), 3);
    QVERIFY(child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    child<QPushButton>(dialog, "PB_CLOSE")->click();
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::localUpgradeSaysSoWhenTheLoaderIsSilent()
{
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    app.sim.setLoaderSilent(true);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("zor.bin"), pattern(600));
    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    dialog->writer()->setLoaderWait(7000); // beyond the restart delay, so the loader is asked
    dialog->show();
    child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
    child<QPushButton>(dialog, "PB_UPDATE")->click();
    QVERIFY(!child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    auto* warning = child<QLabel>(dialog, "Warnning");
    QTRY_VERIFY_WITH_TIMEOUT(warning->text().startsWith(QStringLiteral("Wait for Synchronous..")), 10000);
    screenshot(dialog, "local-upgrade-waiting");
    QTRY_VERIFY_WITH_TIMEOUT(warning->text().contains(QStringLiteral("Power-cycle")), 60000);
    screenshot(dialog, "local-upgrade-silent-loader");
    QVERIFY(app.received(CMDID_UPGRADE_PROBE) >= 1); // the loader was asked, and asked again
    QVERIFY(child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    child<QPushButton>(dialog, "PB_CLOSE")->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(app.manager()->state() != KivUpgradeState::instance());
    app.sim.setLoaderSilent(false);
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::localUpgradeReportsAnInterruption()
{
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    int blocks = 0;
    connect(&app.sim, &KivSimController::frameReceived, this, [&](quint16 id) {
        if (id == CMDID_UPGRADE_DATA && ++blocks == 20)
            QTimer::singleShot(0, &app.sim, [&] { app.sim.powerCycle(); });
    });
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("zor.bin"), pattern(64 * 1024));
    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    dialog->show();
    BoxAnswerer answerer;
    child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
    child<QPushButton>(dialog, "PB_UPDATE")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("update Interrupt."));
    QCOMPARE(answerer.titles.first(), QStringLiteral("Error"));
    QCOMPARE(child<QLabel>(dialog, "Warnning")->text(), QStringLiteral("update Interrupt."));
    QVERIFY(child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    child<QPushButton>(dialog, "PB_CLOSE")->click();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::demoRunsALocalUpgradeByItself()
{
    KivOptions options;
    options.demo = true;
    KivProgram program(options, false);
    program.start();
    KivAppFrame* frame = program.frame();
    QVERIFY(QTest::qWaitFor([&] { return frame->isVisible() && !program.model()->notYetRead
                                         && program.controller()->serialManager()->state() == KivReadState::instance(); }, 20000));
    QTemporaryDir dir;
    const QByteArray image = pattern(1500, 3);
    const QString path = writeFile(dir, QStringLiteral("demo.bin"), image);
    KivFormInternalUpgrade* dialog = frame->localUpgradeDialog();
    BoxAnswerer answerer;
    QTimer::singleShot(0, dialog, [&] {
        child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
        child<QPushButton>(dialog, "PB_UPDATE")->click();
    });
    QTimer::singleShot(120000, dialog, &QDialog::reject);
    QAction* local = nullptr;
    for (QAction* a : frame->findChild<KivToolButton*>(QStringLiteral("TB_TOOL"))->menu()->actions())
        if (a->text() == QStringLiteral("Firmware from file..."))
            local = a;
    QVERIFY(local);
    local->trigger();
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("please power cycle Zor one")});
    QCOMPARE(program.demo()->loader.image(), asLoaded(image));
    // The demo's controller restarts by itself, and the program reads it again.
    QVERIFY(QTest::qWaitFor([&] { return program.demo()->mode() == KivSimController::Mode::Application
                                         && !program.model()->notYetRead && program.model()->connected
                                         && program.controller()->serialManager()->state() == KivReadState::instance(); }, 30000));
}

KivFormFirmwareUpdate* TestUpgradeFlow::openPage(App& app, bool serverAnswers, quint16 ftpPort)
{
    KivFormFirmwareUpdate* page = app.frame()->firmwarePage();
    KivFirmwareServer server;
    server.ftp = {QStringLiteral("127.0.0.1"), ftpPort, QString::fromLatin1(TestSupport::FtpServer::user),
                  QString::fromLatin1(TestSupport::FtpServer::password)};
    server.echo = TestSupport::fakeSockets(serverAnswers, std::make_shared<TestSupport::FakeEchoSocket::Log>());
    page->setServer(server);
    toolAction(app, QStringLiteral("Firmware upgrade"))->trigger();
    if (!QTest::qWaitFor([&] { return page->isCurrent() && child<QPushButton>(page->content(), "PB_REFRESH")->isEnabled(); }, 20000))
        return nullptr;
    return page;
}

void TestUpgradeFlow::upgradeWith(KivFormFirmwareUpdate* page, const QByteArray& image)
{
    QBuffer* buffer = page->imageDownload()->buffer();
    buffer->close();
    buffer->setData(image);
    buffer->open(QIODevice::ReadOnly);
    page->handleUpgrade();
}

void TestUpgradeFlow::serverUpgradeEndToEnd()
{
    TestSupport::FtpServer ftp;
    ZOR_REQUIRE_FTP(ftp);
    const QByteArray image = pattern(5000, 9);
    ftp.addFile(QStringLiteral("Firmware/hexinfo201167.xml"), TestSupport::releaseDescription("2", "0", "17", "Firmware/v2", "zor2017.bin"));
    ftp.addFile(QStringLiteral("Firmware/v2/zor2017.bin"), image);

    App app;
    followPorts(app);
    app.sim.status.versionMajor = 1;
    app.sim.status.versionMinor = 4;
    app.sim.status.versionBuild = 300;
    app.program->start();
    QVERIFY(app.ready());
    KivFormFirmwareUpdate* page = openPage(app, true, ftp.port());
    QVERIFY(page);
    QWidget* form = page->content();
    QVERIFY(app.model()->upgradeMode);
    QVERIFY(!app.find<QWidget>("DPB_WRITE")->isEnabled());
    QVERIFY(!app.find<QWidget>("CloseBTN")->isEnabled());
    auto* upgrade = child<QPushButton>(form, "PB_UPGRADE");
    QTRY_VERIFY_WITH_TIMEOUT(upgrade->isEnabled(), 30000);
    for (const char* name : {"CB_CONNECT_CHECK", "CB_CURRENT_CHECK", "CB_SERVER_CHECK", "CB_LASTEST_CHECK", "CB_FIRMWARE_CHECK"})
        QVERIFY2(child<QCheckBox>(form, name)->checkState() == Qt::Checked, name);
    QCOMPARE(child<QLabel>(form, "localVersion")->text(), QStringLiteral("1.4.300"));
    QCOMPARE(child<QLabel>(form, "serverVersion")->text(), QStringLiteral("2.0.17"));
    QCOMPARE(child<QCheckBox>(form, "CB_SYNC_CHECK")->checkState(), Qt::Unchecked);
    screenshot(app.frame(), "firmware-page-ready");

    BoxAnswerer answerer;
    upgrade->click();
    QVERIFY(QFile::exists(page->backupPath()));
    QVERIFY(child<QLabel>(form, "LB_MESSAGE")->text().contains(QDir::toNativeSeparators(page->backupPath())));
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.titles.first(), QStringLiteral("Update Warnning"));
    QCOMPARE(answerer.texts.first(), QStringLiteral("please power cycle Zor one"));
    QCOMPARE(child<QCheckBox>(form, "CB_SYNC_CHECK")->checkState(), Qt::Checked);
    QCOMPARE(child<QCheckBox>(form, "CB_FINISH")->checkState(), Qt::Checked);
    QCOMPARE(app.sim.loader.image(), asLoaded(image));
    QCOMPARE(app.sim.loader.lastChunkFlag(), quint8(1));
    QVERIFY(!app.model()->upgradeMode);

    app.sim.powerCycle();
    QVERIFY(app.ready()); // back on the mounting page, read again
    QVERIFY(app.find<QWidget>("CloseBTN")->isEnabled());
}

void TestUpgradeFlow::silentServerFailsTheServerCheck()
{
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    KivFormFirmwareUpdate* page = openPage(app, false);
    QVERIFY(page);
    QWidget* form = page->content();
    QTRY_COMPARE_WITH_TIMEOUT(child<QCheckBox>(form, "CB_SERVER_CHECK")->checkState(), Qt::PartiallyChecked, 20000);
    QCOMPARE(child<QCheckBox>(form, "CB_CONNECT_CHECK")->checkState(), Qt::Checked);
    QVERIFY(!child<QPushButton>(form, "PB_UPGRADE")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!child<QProgressBar>(form, "progressBar")->isVisible(), 20000); // the batch ended
    QCOMPARE(child<QCheckBox>(form, "CB_LASTEST_CHECK")->checkState(), Qt::Unchecked);
    auto* cancel = child<QPushButton>(form, "PB_CANCEL");
    QVERIFY(cancel->isEnabled());
    cancel->click();
    QVERIFY(!app.model()->upgradeMode);
    QVERIFY(app.ready());
}

void TestUpgradeFlow::badDescriptionStopsStepOne_data()
{
    QTest::addColumn<QByteArray>("description"); // empty: none on the server
    QTest::addColumn<int>("latest");
    QTest::addColumn<QString>("box");
    QTest::newRow("no description") << QByteArray() << int(Qt::Unchecked) << QString();
    QTest::newRow("not well-formed") << QByteArray("<hexinfo><release><majorversion>1</release>") << int(Qt::PartiallyChecked)
                                     << "UpgradeManager";
    QTest::newRow("filename missing")
        << QByteArray("<h><r><majorversion>1</majorversion><minorversion>2</minorversion><buildversion>3</buildversion>"
                      "<host>127.0.0.1</host><directory>Firmware</directory></r></h>")
        << int(Qt::PartiallyChecked) << QString();
}

void TestUpgradeFlow::badDescriptionStopsStepOne()
{
    QFETCH(QByteArray, description);
    QFETCH(int, latest);
    QFETCH(QString, box);
    TestSupport::FtpServer ftp;
    ZOR_REQUIRE_FTP(ftp);
    if (!description.isEmpty())
        ftp.addFile(QStringLiteral("Firmware/hexinfo201167.xml"), description);
    ftp.addFile(QStringLiteral("Firmware/a.bin"), pattern(100));

    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    BoxAnswerer answerer;
    KivFormFirmwareUpdate* page = openPage(app, true, ftp.port());
    QVERIFY(page);
    QWidget* form = page->content();
    QTRY_COMPARE_WITH_TIMEOUT(child<QCheckBox>(form, "CB_SERVER_CHECK")->checkState(), Qt::Checked, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!child<QProgressBar>(form, "progressBar")->isVisible(), 30000); // the download ended
    QCOMPARE(int(child<QCheckBox>(form, "CB_LASTEST_CHECK")->checkState()), latest);
    QCOMPARE(int(child<QCheckBox>(form, "CB_FIRMWARE_CHECK")->checkState()), latest);
    QCOMPARE(child<QLabel>(form, "serverVersion")->text(), QStringLiteral("-.-.-"));
    QVERIFY(!child<QPushButton>(form, "PB_UPGRADE")->isEnabled());
    QCOMPARE(answerer.titles, box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty())
        QVERIFY(answerer.texts.first().startsWith(QStringLiteral("Parse error at line 1, column")));
    child<QPushButton>(form, "PB_CANCEL")->click();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::pageRestartsStepOneAfterAnInterruption()
{
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    KivFormFirmwareUpdate* page = openPage(app, true);
    QVERIFY(page);
    int blocks = 0;
    connect(&app.sim, &KivSimController::frameReceived, this, [&](quint16 id) {
        if (id == CMDID_UPGRADE_DATA && ++blocks == 10)
            QTimer::singleShot(0, &app.sim, [&] { app.sim.powerCycle(); });
    });
    BoxAnswerer answerer;
    upgradeWith(page, pattern(64 * 1024));
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("update Interrupt."));
    QWidget* form = page->content();
    // Step 1 again: the checks start over and the controller is found once more.
    QTRY_COMPARE_WITH_TIMEOUT(child<QCheckBox>(form, "CB_CONNECT_CHECK")->checkState(), Qt::Checked, 30000);
    QVERIFY(app.model()->upgradeMode);
    child<QPushButton>(form, "PB_CANCEL")->click();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::pageSilentLoaderLeavesCancelUsable()
{
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    KivFormFirmwareUpdate* page = openPage(app, true);
    QVERIFY(page);
    app.sim.setLoaderSilent(true);
    page->writer()->setLoaderWait(2000);
    upgradeWith(page, pattern(700));
    QWidget* form = page->content();
    auto* cancel = child<QPushButton>(form, "PB_CANCEL");
    QVERIFY(!cancel->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(form, "LB_MESSAGE")->text().contains(QStringLiteral("Power-cycle")), 60000);
    screenshot(app.frame(), "firmware-page-silent-loader");
    QVERIFY(cancel->isEnabled());
    cancel->click();
    QVERIFY(!app.model()->upgradeMode);
    QVERIFY(app.manager()->state() != KivUpgradeState::instance());
    app.sim.setLoaderSilent(false);
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::requiredUpgradeOpensThePageOncePerRun()
{
    App app;
    followPorts(app);
    app.sim.setScanResult(254);
    KivFormFirmwareUpdate* page = app.frame()->firmwarePage();
    page->setServer({{QStringLiteral("127.0.0.1"), 1, {}, {}},
                     TestSupport::fakeSockets(false, std::make_shared<TestSupport::FakeEchoSocket::Log>())});
    app.program->start();
    QTRY_VERIFY_WITH_TIMEOUT(page->isCurrent(), 20000);
    QVERIFY(app.model()->upgradeMode);
    auto* cancel = child<QPushButton>(page->content(), "PB_CANCEL");
    QTRY_VERIFY_WITH_TIMEOUT(cancel->isEnabled(), 20000);
    cancel->click();
    QVERIFY(!app.model()->upgradeMode);
    QTRY_VERIFY_WITH_TIMEOUT(app.mounting()->isCurrent(), 10000);
    // The controller keeps asking; the page is not forced on the user a second time.
    QVERIFY(app.model()->upgradeRequired);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_SCAN) >= 3, 10000);
    app.model()->updateView(2);
    QCoreApplication::processEvents();
    QVERIFY(app.mounting()->isCurrent());
    QVERIFY(!app.model()->upgradeMode);
}

QTEST_MAIN(TestUpgradeFlow)
#include "tst_upgradeflow.moc"

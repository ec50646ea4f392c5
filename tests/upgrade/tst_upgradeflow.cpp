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
#include "upgrade/settingsbackup.h"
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

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace KivCmd;
using TestSupport::App;

namespace {

// Answers every modal message box with OK, remembering the last title and text.
class BoxAnswerer : public QObject
{
public:
    // Polls every 50 ms because a message box opened with exec runs its own event loop; this timer
    // still fires inside that loop, so the box is accepted from within the very call that opened
    // it. At most one box is accepted per tick.
    BoxAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    if (box->isVisible()) {
                        // Title and text are stored before accepting, so both lists keep the order
                        // in which the boxes appeared.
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

// Block k of 256 bytes is block 0 with k added to each byte, since 256 * 13 is a multiple of 256;
// so within the first 256 blocks (64 KiB) no two blocks are alike, and a swapped or repeated block
// shows in the loaded image. For i = 256 and seed 5: (3328 + 5 + 1) & 0xFF = 6.
QByteArray pattern(int size, int seed = 5)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 13 + seed + i / 256) & 0xFF);
    return b;
}

// Writes contents to name inside dir and returns the full path; the file is removed along with
// dir.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& contents)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(contents);
    return path;
}

// Searches the TOOL button's menu by the action's visible text; returns nullptr when no action has
// that text.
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
    // Rounds up to whole 256-byte blocks: 3000 bytes make (3000 + 255) / 256 = 12 blocks, so 72
    // zero bytes follow the image to reach 3072.
    const int blocks = int((image.size() + 255) / 256);
    return image + QByteArray(blocks * 256 - image.size(), '\0');
}

// The block indexes a loader must have received for `image`: each once, in order.
QList<quint16> everyBlockOnce(const QByteArray& image)
{
    // For 3000 bytes this is 0 to 11; since the loader's received order must equal this list, a
    // block sent twice, skipped or out of order fails the comparison.
    QList<quint16> order;
    for (int i = 0; i < (image.size() + 255) / 256; ++i)
        order << quint16(i);
    return order;
}

// What the user does on the splash screen when no controller answers: SKIP to the main window.
void skipSplash(App& app)
{
    // Each caller starts the simulated controller in its loader, where no scan finds an
    // application and the splash screen would otherwise stay up.
    app.program->controller()->requestMainWindow();
    app.model()->notify({1, 2});
}

// A listener on another loopback address: tells whether anything connected to it.
class OtherHost
{
public:
    OtherHost(const char* address, quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &at.sin_addr);
        const int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // True only when the socket, the bind and the listen each succeeded.
        m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(m_fd, 4) == 0;
    }
    ~OtherHost()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isListening() const { return m_listening; }
    // With a non-blocking socket accept returns at once: a pending connection means something
    // connected since construction, and with none it fails and the answer is false. Each call
    // takes one pending connection off the queue.
    bool wasContacted()
    {
        const int client = ::accept(m_fd, nullptr, nullptr);
        if (client < 0)
            return false;
        ::close(client);
        return true;
    }

private:
    int m_fd = -1;
    bool m_listening = false;
};

// The loader, and the application after a power cycle, come back on a new pseudo-terminal: the
// program's scan must see it, as the system's enumerator sees a new USB port.
void followPorts(App& app)
{
    // On each restart the simulator emits portChanged with its new pseudo-terminal; an empty path,
    // the port going away, is ignored, and every other path is added to the program's own
    // enumerator so the next scan lists it. The lambda holds its own shared_ptr, so the enumerator
    // lives as long as the connection.
    std::shared_ptr<KivSerialPortEnumerator> enumerator = app.program->enumerator();
    QObject::connect(&app.sim, &KivSimController::portChanged, app.program.get(), [enumerator](const QString& path) {
        if (!path.isEmpty())
            enumerator->addPort(path);
    });
}

// With ZOR_SCREENSHOT_DIR set, saves what the user sees at this point.
void screenshot(QWidget* widget, const char* name)
{
    // Does nothing unless ZOR_SCREENSHOT_DIR is set; otherwise creates the folder and saves the
    // widget as name.png there.
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

// Searches all descendants by object name, not only direct children; returns nullptr when none has
// that name.
template <typename T> T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// Every function builds its own App with its own simulated controller; only files in the test-mode
// standard paths, such as settings backups, outlast a function.
class TestUpgradeFlow : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at test folders, so backups written by the program never
    // land in the user's own data folder.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt calls cleanup after every test function, so a bad frame fails the function that produced
    // it rather than a later one.
    void cleanup() { TestSupport::verifyNoBadFrames(); }

    void localUpgradeFromTheToolMenu();
    void localUpgradeRefusesAFileBeforeTouchingTheLink_data();
    void localUpgradeRefusesAFileBeforeTouchingTheLink();
    void localUpgradeStopsOnARefusedBlock();
    void localUpgradeSaysSoWhenTheLoaderIsSilent_data();
    void localUpgradeSaysSoWhenTheLoaderIsSilent();
    void localUpgradeReportsAnInterruption();
    void lostPortOrReplyBeforeTheFirstBlockIsAnInterruption_data();
    void lostPortOrReplyBeforeTheFirstBlockIsAnInterruption();
    void localDialogStaysOpenWhileItsTransferRuns();
    void loaderResultDecidesBetweenRefusalAndSuccess_data();
    void loaderResultDecidesBetweenRefusalAndSuccess();
    void localUpgradeOfAControllerInItsLoader_data();
    void localUpgradeOfAControllerInItsLoader();

    void demoRunsALocalUpgradeByItself();
    void serverUpgradeEndToEnd();
    void silentServerFailsTheServerCheck();
    void badDescriptionStopsStepOne_data();
    void badDescriptionStopsStepOne();
    void failedDownloadIsExplainedOnThePage_data();
    void failedDownloadIsExplainedOnThePage();
    void pageRestartsStepOneAfterAnInterruption();
    void earlierBackupStaysNamedAfterAFailedAttempt_data();
    void earlierBackupStaysNamedAfterAFailedAttempt();
    void pageSilentLoaderLeavesCancelUsable();
    void requiredUpgradeOpensThePageOncePerRun();
    void requiredUpgradeMakesNoBackupOfUnreadSettings();
    void pageUpgradesAControllerInItsLoader();
    void loaderHearsNoEntryOrProbeOnceBlocksFlow_data();
    void loaderHearsNoEntryOrProbeOnceBlocksFlow();
    void imageComesOnlyFromTheConfiguredServer_data();
    void imageComesOnlyFromTheConfiguredServer();

private:
    // The page opened from the TOOL menu, its controller check done.
    KivFormFirmwareUpdate* openPage(App& app, bool serverAnswers, quint16 ftpPort = 1,
                                    const QString& password = QString::fromLatin1(TestSupport::FtpServer::password));
    // Puts `image` where the page's image download leaves it and starts Step 2.
    void upgradeWith(KivFormFirmwareUpdate* page, const QByteArray& image);
};

// The dialog runs modally inside trigger, so its steps are queued with singleShot(0) and run once
// its event loop has started; the 120 s reject makes sure trigger returns. A QVERIFY inside the
// lambda records the failure but only leaves the lambda.
void TestUpgradeFlow::localUpgradeFromTheToolMenu()
{
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    QTemporaryDir dir;
    const QByteArray image = pattern(3000);
    const QString path = writeFile(dir, QStringLiteral("zor.bin"), image);
    int probesToTheApplication = 0;
    // Counts probes that reach the controller while it still runs its application; the count must
    // stay 0.
    QObject::connect(&app.sim, &KivSimController::frameReceived, &app.sim, [&](quint16 id) {
        if (id == CMDID_UPGRADE_PROBE && app.sim.mode() == KivSimController::Mode::Application)
            ++probesToTheApplication;
    });

    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    BoxAnswerer answerer;
    QTimer::singleShot(0, dialog, [&] {
        child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
        QVERIFY(child<QPushButton>(dialog, "PB_UPDATE")->isEnabled());
        child<QPushButton>(dialog, "PB_UPDATE")->click();
        // PB_CLOSE is disabled as soon as the transfer starts.
        QVERIFY(!child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    });
    QTimer::singleShot(120000, dialog, &QDialog::reject); // never hang the suite
    QAction* local = toolAction(app, QStringLiteral("Firmware from file..."));
    QVERIFY(local);
    local->trigger(); // runs the dialog until the transfer ends

    // Exactly one box, the success message, and no error box on the way.
    QCOMPARE(answerer.titles, QStringList{QStringLiteral("Update Warnning")});
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("please power cycle Zor one")});
    QVERIFY(app.sim.loader.ended());
    QCOMPARE(app.sim.loader.image(), asLoaded(image));
    QCOMPARE(app.sim.loader.blockOrder(), everyBlockOnce(image));
    QCOMPARE(app.sim.loader.lastChunkFlag(), quint8(0));
    // Entry and probe only have lower bounds, as they may be sent more than once before the loader
    // answers, while the end-of-image frame must go out exactly once.
    QVERIFY(app.received(CMDID_UPGRADE_ENTRY) >= 1);
    QVERIFY(app.received(CMDID_UPGRADE_PROBE) >= 1);
    // A running application acknowledges the entry at once and never sees the loader's probe.
    QCOMPARE(probesToTheApplication, 0);
    QCOMPARE(app.received(CMDID_UPGRADE_END), 1);
    QVERIFY(QFile::exists(dialog->backupPath()));
    QVERIFY(QFileInfo(dialog->backupPath()).size() > 168); // the autopilot record alone is 168 bytes

    // The controller stays in its loader until a power cycle; app.ready then checks that the
    // application was found and read again.
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::localUpgradeRefusesAFileBeforeTouchingTheLink_data()
{
    // Each row names a file the dialog must refuse by its own checks, and a piece of the text of
    // the one box it shows; 2 MiB + 1 is the smallest size above the limit.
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
    // A missing file is a path in the empty temporary folder.
    const QString path = exists ? writeFile(dir, QStringLiteral("zor.bin"), pattern(size)) : dir.filePath(QStringLiteral("none.bin"));

    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    dialog->show();
    // The link's state object before the click; it must be the same one afterwards, showing the
    // refusal came before any change on the link.
    KivState* before = app.manager()->state();
    BoxAnswerer answerer;
    child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
    child<QPushButton>(dialog, "PB_UPDATE")->click();
    // No QTRY is needed: the box is opened and accepted inside click, so it is already counted
    // when click returns.
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY2(answerer.texts.first().contains(says), qPrintable(answerer.texts.first()));
    QCOMPARE(app.manager()->state(), before);
    QVERIFY(!dialog->writer()->isRunning());
    QVERIFY(child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    child<QPushButton>(dialog, "PB_CLOSE")->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(app.ready());
    // No entry command went out, so the controller never left its application.
    QCOMPARE(app.received(CMDID_UPGRADE_ENTRY), 0);
}

void TestUpgradeFlow::localUpgradeStopsOnARefusedBlock()
{
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    // The loader refuses the block with index 2; 2000 bytes make 8 blocks, so blocks 0 to 2 go out
    // and 3 to 7 never do.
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
    // The refusal leaves the controller in its loader; only a power cycle brings the application
    // back.
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::localUpgradeSaysSoWhenTheLoaderIsSilent_data()
{
    // The three ways a user can close the dialog once it asks for a power cycle.
    QTest::addColumn<QString>("closeWith");
    QTest::newRow("CLOSE") << "CLOSE";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("title bar") << "title bar";
}

void TestUpgradeFlow::localUpgradeSaysSoWhenTheLoaderIsSilent()
{
    QFETCH(QString, closeWith);
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    // From here the loader answers nothing, so every probe runs into its time-out.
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
    // First the dialog reports that it waits for the loader; screenshots capture each stage when
    // enabled.
    QTRY_VERIFY_WITH_TIMEOUT(warning->text().startsWith(QStringLiteral("Wait for Synchronous..")), 10000);
    screenshot(dialog, "local-upgrade-waiting");
    // Then it gives up and asks for a power cycle; the 60 s allow for the 7 s wait and the probes
    // repeated within it.
    QTRY_VERIFY_WITH_TIMEOUT(warning->text().contains(QStringLiteral("Power-cycle")), 60000);
    screenshot(dialog, "local-upgrade-silent-loader");
    QVERIFY(app.received(CMDID_UPGRADE_PROBE) >= 1); // the loader was asked, and asked again
    QVERIFY(child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    // However the user closes the dialog now, the link leaves its upgrade state.
    if (closeWith == QStringLiteral("CLOSE"))
        child<QPushButton>(dialog, "PB_CLOSE")->click();
    else if (closeWith == QStringLiteral("Escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        QVERIFY(dialog->close());
    QVERIFY(!dialog->isVisible());
    // Whichever way the dialog closed, the manager has left the upgrade state and no block or
    // end-of-image frame is still queued.
    QVERIFY(app.manager()->state() != KivUpgradeState::instance());
    for (const KivCommand* queued : app.manager()->commandQueue())
        QVERIFY(queued->commandId() != CMDID_UPGRADE_DATA && queued->commandId() != CMDID_UPGRADE_END);
    // Answers are restored before the power cycle so the restart is not met with silence.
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
    // The 20th block triggers a power cycle, queued with singleShot so it runs after the
    // simulator's frame signal returns rather than inside it; 64 KiB is 256 blocks, so the cut
    // comes early in the transfer.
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
    // The dialog's warning label keeps the same text after the box is gone.
    QCOMPARE(child<QLabel>(dialog, "Warnning")->text(), QStringLiteral("update Interrupt."));
    QVERIFY(child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    child<QPushButton>(dialog, "PB_CLOSE")->click();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::demoRunsALocalUpgradeByItself()
{
    // Demo mode runs its own simulated controller inside the program, so this test builds a
    // KivProgram directly instead of an App and reaches the loader through program.demo().
    KivOptions options;
    options.demo = true;
    KivProgram program(options, false);
    program.start();
    KivAppFrame* frame = program.frame();
    // Ready here means the frame shows, the model has been read once and the link has reached its
    // read state.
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
    // No error box came before the success message.
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("please power cycle Zor one")});
    QCOMPARE(program.demo()->loader.image(), asLoaded(image));
    QCOMPARE(program.demo()->loader.blockOrder(), everyBlockOnce(image));
    // The demo's controller restarts by itself, and the program reads it again.
    QVERIFY(QTest::qWaitFor([&] { return program.demo()->mode() == KivSimController::Mode::Application
                                         && !program.model()->notYetRead && program.model()->connected
                                         && program.controller()->serialManager()->state() == KivReadState::instance(); }, 30000));
}

KivFormFirmwareUpdate* TestUpgradeFlow::openPage(App& app, bool serverAnswers, quint16 ftpPort, const QString& password)
{
    KivFormFirmwareUpdate* page = app.frame()->firmwarePage();
    KivFirmwareServer server;
    server.ftp = {QStringLiteral("127.0.0.1"), ftpPort, QString::fromLatin1(TestSupport::FtpServer::user), password};
    server.echo = TestSupport::fakeSockets(serverAnswers, std::make_shared<TestSupport::FakeEchoSocket::Log>());
    page->setServer(server);
    toolAction(app, QStringLiteral("Firmware upgrade"))->trigger();
    if (!QTest::qWaitFor([&] { return page->isCurrent() && child<QPushButton>(page->content(), "PB_REFRESH")->isEnabled(); }, 20000))
        return nullptr;
    return page;
}

// Reuses the image download's own buffer, so Step 2 reads image as if the download had just
// finished, and no server is needed for tests about the transfer itself. QBuffer::setData does
// nothing while the buffer is open, hence the close first.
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
    // The description sits under the fixed name the page asks for; its directory and filename lead
    // to Firmware/v2/zor2017.bin, the second file added.
    ftp.addFile(QStringLiteral("Firmware/hexinfo201167.xml"), TestSupport::releaseDescription("2", "0", "17", "Firmware/v2", "zor2017.bin"));
    ftp.addFile(QStringLiteral("Firmware/v2/zor2017.bin"), image);

    App app;
    followPorts(app);
    // The controller reports 1.4.300, shown on the page against the server's 2.0.17.
    app.sim.status.versionMajor = 1;
    app.sim.status.versionMinor = 4;
    app.sim.status.versionBuild = 300;
    app.program->start();
    QVERIFY(app.ready());
    KivFormFirmwareUpdate* page = openPage(app, true, ftp.port());
    QVERIFY(page);
    QWidget* form = page->content();
    // While the page is open the model is in upgrade mode and the main window's write and close
    // buttons are disabled.
    QVERIFY(app.model()->upgradeMode);
    QVERIFY(!app.find<QWidget>("DPB_WRITE")->isEnabled());
    QVERIFY(!app.find<QWidget>("CloseBTN")->isEnabled());
    auto* upgrade = child<QPushButton>(form, "PB_UPGRADE");
    // 30 s covers the server check and both downloads before the upgrade button is enabled.
    QTRY_VERIFY_WITH_TIMEOUT(upgrade->isEnabled(), 30000);
    for (const char* name : {"CB_CONNECT_CHECK", "CB_CURRENT_CHECK", "CB_SERVER_CHECK", "CB_LASTEST_CHECK", "CB_FIRMWARE_CHECK"})
        QVERIFY2(child<QCheckBox>(form, name)->checkState() == Qt::Checked, name);
    QCOMPARE(child<QLabel>(form, "localVersion")->text(), QStringLiteral("1.4.300"));
    QCOMPARE(child<QLabel>(form, "serverVersion")->text(), QStringLiteral("2.0.17"));
    // Synchronisation stays unchecked until Step 2 has run.
    QCOMPARE(child<QCheckBox>(form, "CB_SYNC_CHECK")->checkState(), Qt::Unchecked);
    screenshot(app.frame(), "firmware-page-ready");

    BoxAnswerer answerer;
    upgrade->click();
    // The backup is already on disk when click returns, and its path appears on the page in native
    // form.
    QVERIFY(QFile::exists(page->backupPath()));
    QVERIFY(child<QLabel>(form, "LB_MESSAGE")->text().contains(QDir::toNativeSeparators(page->backupPath())));
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.titles.first(), QStringLiteral("Update Warnning"));
    QCOMPARE(answerer.texts.first(), QStringLiteral("please power cycle Zor one"));
    QCOMPARE(child<QCheckBox>(form, "CB_SYNC_CHECK")->checkState(), Qt::Checked);
    QCOMPARE(child<QCheckBox>(form, "CB_FINISH")->checkState(), Qt::Checked);
    QCOMPARE(app.sim.loader.image(), asLoaded(image));
    QCOMPARE(app.sim.loader.blockOrder(), everyBlockOnce(image));
    // The page marks the last chunk with 1, while the local dialog in localUpgradeFromTheToolMenu
    // leaves it at 0.
    QCOMPARE(app.sim.loader.lastChunkFlag(), quint8(1));
    // Upgrade mode ends with the transfer; the close button only comes back after the controller
    // has been read again.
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
    // With an echo socket that never answers, the server check ends PartiallyChecked while the
    // controller check still passes.
    KivFormFirmwareUpdate* page = openPage(app, false);
    QVERIFY(page);
    QWidget* form = page->content();
    QTRY_COMPARE_WITH_TIMEOUT(child<QCheckBox>(form, "CB_SERVER_CHECK")->checkState(), Qt::PartiallyChecked, 20000);
    QCOMPARE(child<QCheckBox>(form, "CB_CONNECT_CHECK")->checkState(), Qt::Checked);
    QVERIFY(!child<QPushButton>(form, "PB_UPGRADE")->isEnabled());
    // The progress bar hides once the batch of checks is over; only then is it known that the
    // latest-version check stays unchecked.
    QTRY_VERIFY_WITH_TIMEOUT(!child<QProgressBar>(form, "progressBar")->isVisible(), 20000); // the batch ended
    QCOMPARE(child<QCheckBox>(form, "CB_LASTEST_CHECK")->checkState(), Qt::Unchecked);
    auto* cancel = child<QPushButton>(form, "PB_CANCEL");
    QVERIFY(cancel->isEnabled());
    cancel->click();
    QVERIFY(!app.model()->upgradeMode);
    QVERIFY(app.ready());
}

// A missing description is explained on the page with no box; an ill-formed one brings a parser
// box titled UpgradeManager and no page message; a well-formed one without a filename leaves both
// checks PartiallyChecked and a page message.
void TestUpgradeFlow::badDescriptionStopsStepOne_data()
{
    QTest::addColumn<QByteArray>("description"); // empty: none on the server
    QTest::addColumn<int>("latest");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("says"); // on the page; empty: the box says it
    QTest::newRow("no description") << QByteArray() << int(Qt::Unchecked) << QString()
                                    << "The release description could not be loaded from the firmware server. The file is not on the server.";
    QTest::newRow("not well-formed") << QByteArray("<hexinfo><release><majorversion>1</release>") << int(Qt::PartiallyChecked)
                                     << "UpgradeManager" << QString();
    QTest::newRow("filename missing")
        << QByteArray("<h><r><majorversion>1</majorversion><minorversion>2</minorversion><buildversion>3</buildversion>"
                      "<host>127.0.0.1</host><directory>Firmware</directory></r></h>")
        << int(Qt::PartiallyChecked) << QString() << "The release description on the firmware server is incomplete";
}

void TestUpgradeFlow::badDescriptionStopsStepOne()
{
    QFETCH(QByteArray, description);
    QFETCH(int, latest);
    QFETCH(QString, box);
    QFETCH(QString, says);
    TestSupport::FtpServer ftp;
    ZOR_REQUIRE_FTP(ftp);
    if (!description.isEmpty())
        ftp.addFile(QStringLiteral("Firmware/hexinfo201167.xml"), description);
    // An image is present in every row, so only the description decides the outcome.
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
    // No server version is shown when the description cannot be used.
    QCOMPARE(child<QLabel>(form, "serverVersion")->text(), QStringLiteral("-.-.-"));
    QVERIFY(!child<QPushButton>(form, "PB_UPGRADE")->isEnabled());
    // Either no box at all, or exactly one with the expected title.
    QCOMPARE(answerer.titles, box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty())
        QVERIFY(answerer.texts.first().startsWith(QStringLiteral("Parse error at line 1, column")));
    const QString message = child<QLabel>(form, "LB_MESSAGE")->text();
    if (says.isEmpty())
        QVERIFY2(message.isEmpty(), qPrintable(message));
    else
        QVERIFY2(message.startsWith(says), qPrintable(message));
    child<QPushButton>(form, "PB_CANCEL")->click();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::failedDownloadIsExplainedOnThePage_data()
{
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<int>("descriptionSize"); // 0: a small good one
    QTest::addColumn<int>("imageSize");       // 0: none on the server
    QTest::addColumn<bool>("descriptionLoads");
    QTest::addColumn<QString>("says");
    const int kib = 1024;
    // The server rejects the login before the description loads, so neither download happens.
    QTest::newRow("wrong password") << false << 0 << 900 << false
                                    << "The release description could not be loaded from the firmware server. "
                                       "The server refused the user name or password.";
    QTest::newRow("description above 64 KiB") << true << 64 * kib + 1 << 900 << false
                                              << "The release description could not be loaded from the firmware server. "
                                                 "The file is larger than 65536 bytes. A release description may be at most 64 KiB.";
    QTest::newRow("no image") << true << 0 << 0 << true
                              << "The firmware image could not be loaded from the firmware server. The file is not on the server.";
    QTest::newRow("image above 2 MiB") << true << 0 << 2 * kib * kib + 1 << true
                                       << "The firmware image could not be loaded from the firmware server. "
                                          "The file is larger than 2097152 bytes. A firmware image may be at most 2 MiB.";
}

// A transfer that failed leaves its check unchecked; the page says why, in words the user can act on.
void TestUpgradeFlow::failedDownloadIsExplainedOnThePage()
{
    QFETCH(bool, rightPassword);
    QFETCH(int, descriptionSize);
    QFETCH(int, imageSize);
    QFETCH(bool, descriptionLoads);
    QFETCH(QString, says);
    TestSupport::FtpServer ftp;
    ZOR_REQUIRE_FTP(ftp);
    QByteArray description = TestSupport::releaseDescription("2", "0", "17", "Firmware", "zor.bin");
    // Spaces after the closing tag keep the XML well-formed while the file grows to exactly
    // descriptionSize bytes: 65537, one above 65536.
    if (descriptionSize > 0)
        description.append(QByteArray(descriptionSize - description.size(), ' '));
    ftp.addFile(QStringLiteral("Firmware/hexinfo201167.xml"), description);
    if (imageSize > 0)
        ftp.addFile(QStringLiteral("Firmware/zor.bin"), pattern(imageSize));

    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    KivFormFirmwareUpdate* page =
        openPage(app, true, ftp.port(), rightPassword ? QString::fromLatin1(TestSupport::FtpServer::password) : QStringLiteral("xyz999"));
    QVERIFY(page);
    QWidget* form = page->content();
    auto* message = child<QLabel>(form, "LB_MESSAGE");
    // The message is set when the failing transfer ends, and every such message ends with the same
    // retry hint.
    QTRY_VERIFY_WITH_TIMEOUT(!message->text().isEmpty(), 30000);
    QCOMPARE(message->text(), says + QStringLiteral(" Press Network Refresh to try again."));
    screenshot(app.frame(), "firmware-page-download-failed");
    QVERIFY(!child<QProgressBar>(form, "progressBar")->isVisible());
    // The latest-version check follows the description alone; the image check stays unchecked in
    // all four rows.
    QCOMPARE(child<QCheckBox>(form, "CB_LASTEST_CHECK")->checkState(), descriptionLoads ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(child<QCheckBox>(form, "CB_FIRMWARE_CHECK")->checkState(), Qt::Unchecked);
    QVERIFY(!child<QPushButton>(form, "PB_UPGRADE")->isEnabled());
    QVERIFY(child<QPushButton>(form, "PB_REFRESH")->isEnabled());
    child<QPushButton>(form, "PB_CANCEL")->click();
    QVERIFY(app.ready());
}

// The page is opened with no FTP server; upgradeWith supplies the image, and the power cycle after
// the 10th of 256 blocks must send the page back to Step 1 while upgrade mode stays on.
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

void TestUpgradeFlow::earlierBackupStaysNamedAfterAFailedAttempt_data()
{
    QTest::addColumn<bool>("retryFromPage"); // else from the local dialog, after leaving the page
    QTest::newRow("retry from the page") << true;
    QTest::newRow("retry from the local dialog") << false;
}

// The first attempt saves the settings and fails on a refused block; the controller stays in its
// loader. Step 1 starts over and a retry finds nothing to read: the file of the first attempt is
// still named wherever the retry is made.
void TestUpgradeFlow::earlierBackupStaysNamedAfterAFailedAttempt()
{
    QFETCH(bool, retryFromPage);
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    KivFormFirmwareUpdate* page = openPage(app, true);
    QVERIFY(page);
    QWidget* form = page->content();
    auto* message = child<QLabel>(form, "LB_MESSAGE");
    // Block 2 of the 12 that 3000 bytes make is refused, leaving the controller in its loader with
    // no settings to read.
    app.sim.loader.failingBlock = 2;
    BoxAnswerer answerer;
    upgradeWith(page, pattern(3000, 6));
    // The path of the backup this first attempt made, read right after upgradeWith started it.
    const QString saved = page->backupPath();
    QVERIFY(QFile::exists(saved));
    const QString earlier = QStringLiteral("Settings saved before the last attempt: ") + QDir::toNativeSeparators(saved);
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.titles.first(), QStringLiteral("Error"));

    // Step 1 again: the file is named while the checks run and once the loader is found.
    QTRY_COMPARE_WITH_TIMEOUT(message->text(), earlier, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(child<QCheckBox>(form, "CB_CONNECT_CHECK")->checkState(), Qt::Checked, 30000);
    QCOMPARE(child<QLabel>(form, "localVersion")->text(), QStringLiteral("loader"));
    QVERIFY2(message->text().startsWith(QStringLiteral("The Zor One waits in its loader")), qPrintable(message->text()));
    QVERIFY2(message->text().endsWith(earlier), qPrintable(message->text()));
    screenshot(app.frame(), "firmware-page-earlier-backup");

    // The loader has no settings to give: no new file, and the earlier one is named.
    QVERIFY(app.model()->notYetRead);
    // -1 turns the refusal off, so the retry completes.
    app.sim.loader.failingBlock = -1;
    const QByteArray image = pattern(1500, 2);
    // Either way no new file is made, and the line saying so is put before the earlier file's
    // name.
    if (retryFromPage) {
        upgradeWith(page, image);
        QVERIFY(page->backupPath().isEmpty());
        QCOMPARE(message->text(), QStringLiteral("No new backup was made: the settings were not read from the controller this time.\n") + earlier);
        screenshot(app.frame(), "firmware-page-retry-no-backup");
    } else {
        child<QPushButton>(form, "PB_CANCEL")->click();
        // Cancelling the page while the loader is connected returns to the mounting page.
        QTRY_VERIFY_WITH_TIMEOUT(app.mounting()->isCurrent(), 10000);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("zor.bin"), image);
        KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
        dialog->show();
        auto* backup = child<QLabel>(dialog, "LB_BACKUP");
        // The dialog names the earlier file as soon as it is shown, before any click.
        QCOMPARE(backup->text(), earlier);
        QVERIFY(backup->isVisible());
        child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
        child<QPushButton>(dialog, "PB_UPDATE")->click();
        QVERIFY(dialog->backupPath().isEmpty());
        QCOMPARE(backup->text(), QStringLiteral("No new backup was made: the settings were not read from the controller this time.\n") + earlier);
        // The dialog makes room for every line.
        QTRY_VERIFY_WITH_TIMEOUT(backup->height() >= backup->heightForWidth(backup->width()), 5000);
        screenshot(dialog, "local-upgrade-retry-no-backup");
    }
    // The refusal box came first, the success box second.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 2, 60000);
    QCOMPARE(answerer.texts.last(), QStringLiteral("please power cycle Zor one"));
    QCOMPARE(app.sim.loader.image(), asLoaded(image));
    app.sim.powerCycle();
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
    // A 2 s loader wait makes the page give up sooner than the 7 s the dialog test uses.
    page->writer()->setLoaderWait(2000);
    upgradeWith(page, pattern(700));
    QWidget* form = page->content();
    auto* cancel = child<QPushButton>(form, "PB_CANCEL");
    // Cancel stays disabled while the page waits for the loader and is enabled only once it asks
    // for a power cycle.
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
    // With scan result 254 the simulated controller asks for an upgrade, and the page opens by
    // itself after start; the echo socket never answers.
    app.sim.setScanResult(254);
    KivFormFirmwareUpdate* page = app.frame()->firmwarePage();
    // The server is set before start, since the page opens during the first scan.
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
    // Three scans after Cancel show the controller still asking; a forced update of view 2 with
    // its events processed must still leave the mounting page current.
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_SCAN) >= 3, 10000);
    app.model()->updateView(2);
    QCoreApplication::processEvents();
    QVERIFY(app.mounting()->isCurrent());
    QVERIFY(!app.model()->upgradeMode);
}

void TestUpgradeFlow::lostPortOrReplyBeforeTheFirstBlockIsAnInterruption_data()
{
    // Two ways of losing the first block: the port goes away, or only its reply does.
    QTest::addColumn<bool>("portVanishes"); // else only the reply to the first block is lost
    QTest::newRow("port gone after the loader answered") << true;
    QTest::newRow("reply to the first block lost") << false;
}

void TestUpgradeFlow::lostPortOrReplyBeforeTheFirstBlockIsAnInterruption()
{
    QFETCH(bool, portVanishes);
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    if (portVanishes) {
        // The first block is never answered: the port goes while its reply waits.
        app.sim.setReplyDelay(1000, CMDID_UPGRADE_DATA);
        connect(&app.sim, &KivSimController::frameReceived, this, [&](quint16 id) {
            if (id == CMDID_UPGRADE_DATA && app.sim.loader.blocksReceived() == 0)
                QTimer::singleShot(0, &app.sim, [&] { app.sim.powerCycle(); });
        });
    } else {
        // Silence once, on the first data frame: its reply never comes although the port stays.
        app.sim.setFault(KivSimController::Fault::Silence, 1, CMDID_UPGRADE_DATA);
    }
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("zor.bin"), pattern(2000));
    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    dialog->show();
    BoxAnswerer answerer;
    child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
    child<QPushButton>(dialog, "PB_UPDATE")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.titles.first(), QStringLiteral("Error"));
    QCOMPARE(answerer.texts.first(), QStringLiteral("update Interrupt."));
    // The first block went out once and nothing followed it: no image was pieced together.
    QCOMPARE(app.sim.loader.blockOrder(), QList<quint16>{0});
    QCOMPARE(app.received(CMDID_UPGRADE_END), 0);
    QVERIFY(!dialog->writer()->isRunning());
    // After the interruption the dialog is ready for another attempt.
    QVERIFY(child<QPushButton>(dialog, "PB_UPDATE")->isEnabled());
    QVERIFY(child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    child<QPushButton>(dialog, "PB_CLOSE")->click();
    QVERIFY(!dialog->isVisible());
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::localDialogStaysOpenWhileItsTransferRuns()
{
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    QTemporaryDir dir;
    const QByteArray image = pattern(64 * 1024, 11);
    const QString path = writeFile(dir, QStringLiteral("zor.bin"), image);
    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    dialog->show();
    BoxAnswerer answerer;
    auto* update = child<QPushButton>(dialog, "PB_UPDATE");
    child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
    update->click();
    // At least three blocks through means the 256-block transfer is well under way.
    QTRY_VERIFY_WITH_TIMEOUT(app.sim.loader.blocksReceived() >= 3, 60000);

    // Escape and the title bar's close are both refused while the writer runs; close returns false
    // because the close event was ignored.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->close()); // the title bar's close button
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->writer()->isRunning());
    QVERIFY(!update->isEnabled());
    // Shown again after the program hid it: still no second start, and the transfer goes on.
    dialog->hide();
    dialog->show();
    QVERIFY(!update->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
    child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path + QStringLiteral(".other"));
    QVERIFY(!update->isEnabled());

    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 120000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("please power cycle Zor one"));
    // On success the dialog closes itself.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(app.sim.loader.blockOrder(), everyBlockOnce(image));
    QCOMPARE(app.sim.loader.image(), asLoaded(image));
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::loaderResultDecidesBetweenRefusalAndSuccess_data()
{
    QTest::addColumn<int>("reply");  // the request whose reply carries the result
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("completes");
    // A block is refused only with 1; the loader's other codes are its own business.
    QTest::newRow("block, result 1") << int(CMDID_UPGRADE_DATA) << 1 << false;
    QTest::newRow("block, result 2") << int(CMDID_UPGRADE_DATA) << 2 << true;
    // The end-of-image reply ends the transfer whatever it carries.
    QTest::newRow("end of image, result 1") << int(CMDID_UPGRADE_END) << 1 << true;
    QTest::newRow("end of image, result 9") << int(CMDID_UPGRADE_END) << 9 << true;
}

void TestUpgradeFlow::loaderResultDecidesBetweenRefusalAndSuccess()
{
    QFETCH(int, reply);
    QFETCH(int, result);
    QFETCH(bool, completes);
    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    // The forced result replaces the simulator's own in one reply, the first to the chosen
    // request.
    app.sim.setForcedResult(quint8(result));
    app.sim.setFault(KivSimController::Fault::ForcedResult, 1, quint16(reply));
    QTemporaryDir dir;
    const QByteArray image = pattern(2000);
    const QString path = writeFile(dir, QStringLiteral("zor.bin"), image);
    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    dialog->show();
    BoxAnswerer answerer;
    child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
    child<QPushButton>(dialog, "PB_UPDATE")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    // Pending events run once more so a second box, if one were opened, is counted before the
    // check that only one came.
    QCoreApplication::processEvents();
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY(!dialog->writer()->isRunning());
    if (completes) {
        QCOMPARE(answerer.titles.first(), QStringLiteral("Update Warnning"));
        QCOMPARE(answerer.texts.first(), QStringLiteral("please power cycle Zor one"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(app.sim.loader.blockOrder(), everyBlockOnce(image));
        QCOMPARE(app.sim.loader.image(), asLoaded(image));
        QCOMPARE(app.received(CMDID_UPGRADE_END), 1);
    } else {
        QCOMPARE(answerer.titles.first(), QStringLiteral("Error"));
        QVERIFY2(answerer.texts.first().contains(QStringLiteral("refused a block")), qPrintable(answerer.texts.first()));
        // Nothing went out after the refused block.
        QCOMPARE(app.sim.receivedIds().count(CMDID_UPGRADE_DATA), 1);
        QCOMPARE(app.received(CMDID_UPGRADE_END), 0);
        QVERIFY(child<QPushButton>(dialog, "PB_CLOSE")->isEnabled());
        child<QPushButton>(dialog, "PB_CLOSE")->click();
    }
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::localUpgradeOfAControllerInItsLoader_data()
{
    QTest::addColumn<bool>("pageFirst");
    QTest::newRow("never found by the link") << false;
    QTest::newRow("found by the upgrade page, which was left") << true;
}

void TestUpgradeFlow::localUpgradeOfAControllerInItsLoader()
{
    QFETCH(bool, pageFirst);
    App app;
    followPorts(app);
    app.sim.startInLoader();
    // The backup folder's listing before start, compared at the end to show no file was added.
    const QStringList backupsBefore = QDir(KivSettingsBackup::folder()).entryList(QDir::Files);
    app.program->start();
    skipSplash(app);
    QTRY_VERIFY_WITH_TIMEOUT(app.frame()->isVisible(), 10000);
    if (pageFirst) {
        KivFormFirmwareUpdate* page = openPage(app, false);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(child<QCheckBox>(page->content(), "CB_CONNECT_CHECK")->checkState(), Qt::Checked, 20000);
        child<QPushButton>(page->content(), "PB_CANCEL")->click();
        // The loader is not kept as a controller to be read: the link looks for one again.
        QVERIFY(!app.manager()->hasCorrectPort());
        QVERIFY(!app.model()->connected);
        QTRY_VERIFY_WITH_TIMEOUT(app.mounting()->isCurrent(), 10000);
    }
    QTemporaryDir dir;
    const QByteArray image = pattern(1800, 7);
    const QString path = writeFile(dir, QStringLiteral("zor.bin"), image);
    KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
    dialog->show();
    BoxAnswerer answerer;
    child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
    child<QPushButton>(dialog, "PB_UPDATE")->click();
    // Nothing read, nothing to keep: said so, and the upgrade goes on.
    QVERIFY(dialog->backupPath().isEmpty());
    // The dialog says no backup was made and still starts the transfer.
    QVERIFY(child<QLabel>(dialog, "LB_BACKUP")->text().startsWith(QStringLiteral("No backup of the settings was made")));
    screenshot(dialog, "local-upgrade-no-backup");
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("please power cycle Zor one"));
    QCOMPARE(app.sim.loader.image(), asLoaded(image));
    QCOMPARE(app.sim.loader.blockOrder(), everyBlockOnce(image));
    QCOMPARE(app.received(CMDID_UPGRADE_END), 1);
    QCOMPARE(QDir(KivSettingsBackup::folder()).entryList(QDir::Files), backupsBefore);
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

// The page opens before any settings were read, so there is nothing to back up.
void TestUpgradeFlow::requiredUpgradeMakesNoBackupOfUnreadSettings()
{
    App app;
    followPorts(app);
    app.sim.setScanResult(254);
    KivFormFirmwareUpdate* page = app.frame()->firmwarePage();
    page->setServer({{QStringLiteral("127.0.0.1"), 1, {}, {}},
                     TestSupport::fakeSockets(false, std::make_shared<TestSupport::FakeEchoSocket::Log>())});
    const QStringList backupsBefore = QDir(KivSettingsBackup::folder()).entryList(QDir::Files);
    app.program->start();
    QTRY_VERIFY_WITH_TIMEOUT(page->isCurrent(), 20000);
    QWidget* form = page->content();
    QTRY_COMPARE_WITH_TIMEOUT(child<QCheckBox>(form, "CB_CONNECT_CHECK")->checkState(), Qt::Checked, 20000);
    QVERIFY(app.model()->notYetRead);
    BoxAnswerer answerer;
    const QByteArray image = pattern(1200, 4);
    upgradeWith(page, image);
    QVERIFY(page->backupPath().isEmpty());
    QVERIFY(child<QLabel>(form, "LB_MESSAGE")->text().startsWith(QStringLiteral("No backup of the settings was made")));
    // The transfer runs straight after upgradeWith: the missing backup did not hold it back.
    QVERIFY(page->writer()->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("please power cycle Zor one"));
    QCOMPARE(app.sim.loader.blockOrder(), everyBlockOnce(image));
    QCOMPARE(QDir(KivSettingsBackup::folder()).entryList(QDir::Files), backupsBefore);
}

void TestUpgradeFlow::pageUpgradesAControllerInItsLoader()
{
    App app;
    followPorts(app);
    app.sim.startInLoader();
    app.program->start();
    skipSplash(app);
    QTRY_VERIFY_WITH_TIMEOUT(app.frame()->isVisible(), 10000);
    KivFormFirmwareUpdate* page = openPage(app, true);
    QVERIFY(page);
    QWidget* form = page->content();
    // No scan finds a loader; Step 1 asks for one and counts it as the controller.
    QTRY_COMPARE_WITH_TIMEOUT(child<QCheckBox>(form, "CB_CONNECT_CHECK")->checkState(), Qt::Checked, 20000);
    // The page shows the word loader in place of a version.
    QCOMPARE(child<QLabel>(form, "localVersion")->text(), QStringLiteral("loader"));
    screenshot(app.frame(), "firmware-page-loader-found");
    BoxAnswerer answerer;
    const QByteArray image = pattern(2600, 8);
    upgradeWith(page, image);
    QVERIFY(page->backupPath().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("please power cycle Zor one"));
    QCOMPARE(child<QCheckBox>(form, "CB_SYNC_CHECK")->checkState(), Qt::Checked);
    QCOMPARE(app.sim.loader.image(), asLoaded(image));
    QCOMPARE(app.sim.loader.blockOrder(), everyBlockOnce(image));
    QCOMPARE(app.sim.loader.lastChunkFlag(), quint8(1));
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::loaderHearsNoEntryOrProbeOnceBlocksFlow_data()
{
    QTest::addColumn<bool>("fromPage"); // else from the local dialog
    QTest::newRow("local dialog") << false;
    QTest::newRow("upgrade page") << true;
}

// A controller that waits in its loader answers the probe without an entry acknowledgement. A
// transfer long enough to outlast many entry-timer periods shows whether the entry command or the
// probe still goes out between the blocks: a probe takes the place of the block awaiting its
// reply, and that block would go out twice.
void TestUpgradeFlow::loaderHearsNoEntryOrProbeOnceBlocksFlow()
{
    QFETCH(bool, fromPage);
    App app;
    followPorts(app);
    app.sim.startInLoader();
    QList<quint16> afterFirstBlock;
    bool blocksFlow = false;
    // Only frames seen in the loader count: after the first data frame every id other than data is
    // collected, and the only one allowed is the end of image.
    connect(&app.sim, &KivSimController::frameReceived, this, [&](quint16 id) {
        if (app.sim.mode() != KivSimController::Mode::Loader)
            return;
        if (id == CMDID_UPGRADE_DATA)
            blocksFlow = true;
        else if (blocksFlow)
            afterFirstBlock << id;
    });
    app.program->start();
    skipSplash(app);
    QTRY_VERIFY_WITH_TIMEOUT(app.frame()->isVisible(), 10000);
    // 64 KiB is 256 blocks, long enough to span many entry-timer periods.
    const QByteArray image = pattern(64 * 1024, 12);
    BoxAnswerer answerer;
    if (fromPage) {
        KivFormFirmwareUpdate* page = openPage(app, true);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(child<QCheckBox>(page->content(), "CB_CONNECT_CHECK")->checkState(), Qt::Checked, 20000);
        upgradeWith(page, image);
    } else {
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("zor.bin"), image);
        KivFormInternalUpgrade* dialog = app.frame()->localUpgradeDialog();
        dialog->show();
        child<QLineEdit>(dialog, "LE_LOCALDIRECTORY")->setText(path);
        child<QPushButton>(dialog, "PB_UPDATE")->click();
    }
    // 180 s cover Step 1 on the page path and a 256-block transfer from the loader.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 180000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("please power cycle Zor one"));
    QCOMPARE(app.sim.loader.blockOrder(), everyBlockOnce(image));
    QCOMPARE(app.sim.loader.image(), asLoaded(image));
    QCOMPARE(afterFirstBlock, QList<quint16>{CMDID_UPGRADE_END});
    app.sim.powerCycle();
    QVERIFY(app.ready());
}

void TestUpgradeFlow::imageComesOnlyFromTheConfiguredServer_data()
{
    // An empty host leaves the description's host element empty.
    QTest::addColumn<QByteArray>("host"); // as the release description names it
    QTest::addColumn<bool>("loads");
    QTest::newRow("another host") << QByteArray("127.0.0.2") << false;
    QTest::newRow("no host named") << QByteArray() << true;
}

void TestUpgradeFlow::imageComesOnlyFromTheConfiguredServer()
{
    QFETCH(QByteArray, host);
    QFETCH(bool, loads);
    TestSupport::FtpServer ftp;
    ZOR_REQUIRE_FTP(ftp);
    // The other host listens on the same port: had the account gone there, it would have come in.
    OtherHost other("127.0.0.2", ftp.port());
    QVERIFY(other.isListening());
    ftp.addFile(QStringLiteral("Firmware/hexinfo201167.xml"), TestSupport::releaseDescription("2", "1", "5", "Firmware", "zor.bin", host));
    ftp.addFile(QStringLiteral("Firmware/zor.bin"), pattern(900));

    App app;
    followPorts(app);
    app.program->start();
    QVERIFY(app.ready());
    KivFormFirmwareUpdate* page = openPage(app, true, ftp.port());
    QVERIFY(page);
    QWidget* form = page->content();
    // PartiallyChecked marks the refused image; the description itself still loads in both rows.
    const Qt::CheckState image = loads ? Qt::Checked : Qt::PartiallyChecked;
    QTRY_COMPARE_WITH_TIMEOUT(child<QCheckBox>(form, "CB_FIRMWARE_CHECK")->checkState(), image, 30000);
    QCOMPARE(child<QCheckBox>(form, "CB_LASTEST_CHECK")->checkState(), Qt::Checked);
    QCOMPARE(child<QLabel>(form, "serverVersion")->text(), QStringLiteral("2.1.5"));
    QCOMPARE(child<QPushButton>(form, "PB_UPGRADE")->isEnabled(), loads);
    if (!loads) {
        QCOMPARE(child<QLabel>(form, "LB_MESSAGE")->text(),
                 QStringLiteral("The release description places the firmware on 127.0.0.2, not on the firmware server "
                                "127.0.0.1: the image is not loaded from there."));
        // The download buffer stays empty: no image was taken from anywhere.
        QCOMPARE(page->imageDownload()->buffer()->size(), 0);
        screenshot(app.frame(), "firmware-page-other-host");
    }
    // Checked last, after both downloads had their chance to reach the other host.
    QVERIFY(!other.wasContacted());
    child<QPushButton>(form, "PB_CANCEL")->click();
    QVERIFY(app.ready());
}

// Creates the QApplication the widgets need and runs the private slots in declaration order.
QTEST_MAIN(TestUpgradeFlow)
#include "tst_upgradeflow.moc"

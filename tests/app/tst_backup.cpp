// Backup and restore without a window, against the simulated controller: in process through
// KivBackup, and once through the real program with --port.

#include "app/backup.h"
#include "model/appmodel.h"
#include "platform/instancelock.h"
#include "protocol/commandids.h"
#include "sections/settingsfile.h"
#include "sim/simcontroller.h"
#include "support/badframes.h"
#include "support/settingsfixture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace KivCmd;

namespace {

// Streams the eleven records the settings file holds, in a fixed order and without the centre-set
// record, so that two controllers can be compared byte for byte. The order must match the index
// list in knownRecordsInOrder().
QByteArray recordsOf(KivSimParameters& p)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (KivCommand* r : std::initializer_list<KivCommand*>{&p.autoPilot, &p.notchSet, &p.engine, &p.headlock, &p.offset,
                                                            &p.servoType, &p.swashplate, &p.flybarless, &p.gimbal,
                                                            &p.servoscof, &p.gv1cof})
        out << *r;
    return bytes;
}

// The known file without the empty centre-set record, in the order recordsOf() writes.
QByteArray knownRecordsInOrder()
{
    const QList<QByteArray> r = TestSupport::knownRecords();
    QByteArray bytes;
    // Index 8 is skipped, leaving eleven records. Each index must line up with the same position
    // in recordsOf(), or the byte comparison fails even when the values agree.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11})
        bytes += r[i];
    return bytes;
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void backupThenRestoreGivesBackEveryField();
    void restoreWhoseReadBackDiffersFails();
    void restoreRefusesABadFileBeforeConnecting();
    void aLostReplyFails();
    void aControllerThatAsksForAnUpgradeIsNamed_data();
    void aControllerThatAsksForAnUpgradeIsNamed();
    void restoreOfAFileWithoutTablesKeepsTheControllers();
    void anotherCopyIsRefused();
    void noControllerWithinTenSeconds();
    void theProgramBacksUpWithoutAWindow();

private:
    // The run may use only the simulator's port, with system ports off. It keeps its
    // single-instance lock in this test's own lock directory, which anotherCopyIsRefused takes
    // beforehand.
    KivBackup::Settings settings() const
    {
        KivBackup::Settings s;
        s.ports << m_sim->portPath();
        s.systemPorts = false;
        s.lockDirectory = m_lockDir.path();
        return s;
    }

    // Made anew in init() for each test. The two temporary directories, by contrast, last for the
    // whole test object, so files in them persist across tests and data rows.
    std::unique_ptr<KivSimController> m_sim;
    QTemporaryDir m_dir;
    QTemporaryDir m_lockDir;
    // Progress lines the KivBackup callbacks collect. Tests check how many there are and whether
    // the last one repeats failure().
    QStringList m_lines;
};

void TestBackup::init()
{
    m_sim = std::make_unique<KivSimController>();
    QVERIFY(m_sim->start());
    m_lines.clear();
}

void TestBackup::cleanup()
{
    // Bad frames are gathered while the simulator still exists; resetting it first would lose
    // them.
    TestSupport::BadFrames::collect(*m_sim);
    m_sim.reset();
    TestSupport::verifyNoBadFrames();
}

void TestBackup::backupThenRestoreGivesBackEveryField()
{
    TestSupport::setKnownValues(m_sim->parameters);
    const QString path = m_dir.filePath(QStringLiteral("backup.zor"));
    {
        // The block ends this run before a second KivBackup is made for the restore below.
        KivBackup run(settings(), [this](const QString& line) { m_lines << line; });
        QCOMPARE(run.backup(path), int(KivBackup::Success));
    }
    QVERIFY(m_lines.size() >= 3);
    QCOMPARE(KivSettingsFile::load(path).toHex(), TestSupport::knownFile().toHex());

    // Another set-up on the controller; the restore brings back every field of the file.
    {
        const KivSimParameters fresh;
        KivSimParameters& p = m_sim->parameters;
        p.autoPilot = fresh.autoPilot;
        p.notchSet = fresh.notchSet;
        p.engine = fresh.engine;
        p.headlock = fresh.headlock;
        p.offset = fresh.offset;
        p.servoType = fresh.servoType;
        p.swashplate = fresh.swashplate;
        p.flybarless = fresh.flybarless;
        p.gimbal = fresh.gimbal;
        p.servoscof = fresh.servoscof;
        p.gv1cof = fresh.gv1cof;
    }
    QVERIFY(recordsOf(m_sim->parameters) != knownRecordsInOrder());
    // Saved to show that the restore does not touch centerSet, since the file has no record for
    // it.
    const qint16 centreAileron = m_sim->parameters.centerSet.centreAileron();
    m_sim->clearReceived();
    m_lines.clear();
    KivBackup run(settings(), [this](const QString& line) { m_lines << line; });
    QCOMPARE(run.restore(path), int(KivBackup::Success));
    QCOMPARE(recordsOf(m_sim->parameters).toHex(), knownRecordsInOrder().toHex());
    QCOMPARE(m_sim->parameters.centerSet.centreAileron(), centreAileron); // not in the file: left alone
    // The write-all order without the centre positions, then the two coefficient tables.
    const QList<quint16> order{CMDID_AUTOPILOT_WRITE, CMDID_HEADLOCK_WRITE, CMDID_SWASHPLATE_WRITE, CMDID_OFFSET_WRITE,
                               CMDID_SERVOTYPE_WRITE, CMDID_ENGINE_WRITE, CMDID_FLYBARLESS_WRITE, CMDID_GIMBAL_WRITE,
                               CMDID_NOTCHSET_WRITE, CMDID_SERVOSCOF_WRITE, CMDID_GV1COF_WRITE};
    QList<quint16> writes;
    // Centre-set writes pass the filter too, so a stray one would break the comparison with the
    // expected order.
    for (quint16 id : m_sim->receivedIds())
        if (order.contains(id) || id == CMDID_CENTERSET_WRITE)
            writes << id;
    QCOMPARE(writes, order);
    QVERIFY(m_lines.size() >= 4);
}

void TestBackup::restoreWhoseReadBackDiffersFails()
{
    const QString path = m_dir.filePath(QStringLiteral("file.zor"));
    QVERIFY(KivSettingsFile::save(path, TestSupport::knownFile()));
    // This controller keeps a governor value of its own, whatever it is sent.
    connect(m_sim.get(), &KivSimController::replySent, this, [this](quint16 id) {
        // Each time the governor table's write is acknowledged, the simulator overwrites one word.
        // The read-back then differs in that table only, and the failure must name it alone, on
        // one line.
        if (id == KivSimParameters::acknowledgementFor(CMDID_GV1COF_WRITE))
            m_sim->parameters.gv1cof.setGovernorWord3(7);
    });
    KivBackup run(settings(), [this](const QString& line) { m_lines << line; });
    QCOMPARE(run.restore(path), int(KivBackup::ReadBackDiffers));
    QVERIFY(run.failure().contains(QStringLiteral("governor coefficients")));
    QVERIFY(!run.failure().contains(QStringLiteral("swashplate")));
    QVERIFY(!run.failure().contains(QLatin1Char('\n')));
}

void TestBackup::restoreRefusesABadFileBeforeConnecting()
{
    const QString path = m_dir.filePath(QStringLiteral("short.zor"));
    // 541 bytes, one short of the 542 the message requires.
    QVERIFY(KivSettingsFile::save(path, TestSupport::knownFile().left(541)));
    KivBackup run(settings(), [this](const QString& line) { m_lines << line; });
    QCOMPARE(run.restore(path), int(KivBackup::BadFile));
    QCOMPARE(run.failure(), QStringLiteral("%1 is not a settings file: it holds 541 bytes, but a settings file holds exactly 542 bytes")
                                .arg(QDir::toNativeSeparators(path)));
    // No frame reached the simulator, so the length check came before any connection.
    QVERIFY(m_sim->receivedIds().isEmpty());
}

void TestBackup::aLostReplyFails()
{
    // The controller falls silent in the middle of the first read of all parameters.
    connect(m_sim.get(), &KivSimController::frameReceived, this, [this](quint16 id) {
        // The simulator goes silent once the gimbal request arrives, partway through the read.
        if (id == CMDID_GIMBAL_REQUEST)
            m_sim->setFault(KivSimController::Fault::Silence);
    });
    KivBackup::Settings s = settings();
    // A shorter batch timeout keeps the lost-reply wait to 5 s.
    s.batchTimeoutMs = 5000;
    KivBackup run(s, [this](const QString& line) { m_lines << line; });
    const QString path = m_dir.filePath(QStringLiteral("lost.zor"));
    QCOMPARE(run.backup(path), int(KivBackup::ReplyLost));
    // A failed backup leaves no file behind.
    QVERIFY(!QFile::exists(path));
    QVERIFY(m_lines.last().contains(run.failure()));
}

// Such a controller answers the scan and nothing else: the reason is the firmware, not a lost
// reply, and it is known as soon as the controller is found.
void TestBackup::aControllerThatAsksForAnUpgradeIsNamed_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("backup") << false;
    QTest::newRow("restore") << true;
}

void TestBackup::aControllerThatAsksForAnUpgradeIsNamed()
{
    QFETCH(bool, restore);
    // With this scan answer the simulator replies to nothing else, and the test expects
    // UpgradeRequired from it.
    m_sim->setScanResult(254);
    const QString path = m_dir.filePath(QStringLiteral("upgrade.zor"));
    // m_dir is shared between the two data rows, so an earlier file is removed. This way the
    // backup row can show that nothing was written.
    QFile::remove(path);
    if (restore)
        QVERIFY(KivSettingsFile::save(path, TestSupport::knownFile()));
    KivBackup run(settings(), [this](const QString& line) { m_lines << line; });
    QCOMPARE(restore ? run.restore(path) : run.backup(path), int(KivBackup::UpgradeRequired));
    // Pins the numeric value of UpgradeRequired.
    QCOMPARE(int(KivBackup::UpgradeRequired), 9);
    QCOMPARE(run.failure(), QStringLiteral("the controller asks for a firmware upgrade; upgrade its firmware first"));
    QVERIFY(m_lines.last().contains(run.failure()));
    // A restore leaves its input file in place; a backup writes none.
    QCOMPARE(QFile::exists(path), restore);
    for (quint16 id : m_sim->receivedIds())
        QCOMPARE(id, quint16(CMDID_SCAN));
}

// A file saved before any read holds zero coefficient tables: the rest is restored, the
// controller keeps its own tables, and the read-back does not count them as differing.
void TestBackup::restoreOfAFileWithoutTablesKeepsTheControllers()
{
    QByteArray bytes = TestSupport::knownFile();
    // Zeroes the 109 bytes from offset 433 up to the file's 542-byte end, which this test treats
    // as the coefficient tables.
    bytes.replace(433, 109, QByteArray(109, 0));
    const QString path = m_dir.filePath(QStringLiteral("tableless.zor"));
    QVERIFY(KivSettingsFile::save(path, bytes));
    // Tables of the controller's own, unlike the file's zeros.
    m_sim->parameters.servoscof.coefficientCount = 10;
    m_sim->parameters.servoscof.coefficientsA.fill(3);
    m_sim->parameters.gv1cof.setGovernorWord5(5);
    // The controller's own tables, taken from the same offset 433 of the streamed records. After
    // the restore they must come back unchanged.
    const QByteArray kept = recordsOf(m_sim->parameters).mid(433);
    KivBackup run(settings(), [this](const QString& line) { m_lines << line; });
    QCOMPARE(run.restore(path), int(KivBackup::Success));
    QVERIFY(m_lines.join(QLatin1Char('\n')).contains(QStringLiteral("the file holds no coefficient tables")));
    const QList<quint16> ids = m_sim->receivedIds();
    QVERIFY(ids.contains(CMDID_GIMBAL_WRITE));
    QVERIFY(!ids.contains(CMDID_SERVOSCOF_WRITE));
    QVERIFY(!ids.contains(CMDID_GV1COF_WRITE));
    // Everything before the tables matches the file; the tables remain the controller's own.
    QCOMPARE(recordsOf(m_sim->parameters).left(433).toHex(), knownRecordsInOrder().left(433).toHex());
    QCOMPARE(recordsOf(m_sim->parameters).mid(433).toHex(), kept.toHex());
}

void TestBackup::anotherCopyIsRefused()
{
    // Takes the lock in the same directory settings() gives the run, so the run finds it already
    // held. It then neither sends a frame nor writes a file.
    KivInstanceLock running(QStringLiteral("ZORDOREDAZID"), m_lockDir.path());
    QVERIFY(running.acquired());
    KivBackup run(settings(), [this](const QString& line) { m_lines << line; });
    QCOMPARE(run.backup(m_dir.filePath(QStringLiteral("x.zor"))), int(KivBackup::OtherCopyRunning));
    QVERIFY(m_sim->receivedIds().isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.zor"))));
}

void TestBackup::noControllerWithinTenSeconds()
{
    m_sim->setFault(KivSimController::Fault::Silence);
    KivBackup::Settings s = settings();
    // The default connect timeout is 10 s.
    QCOMPARE(s.connectTimeoutMs, 10000);
    KivBackup run(s, [this](const QString& line) { m_lines << line; });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(run.backup(m_dir.filePath(QStringLiteral("y.zor"))), int(KivBackup::NoController));
    // Checks against 9 s rather than 10 s, leaving room for timer slack.
    QVERIFY(clock.elapsed() >= 9000);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("y.zor"))));
}

void TestBackup::theProgramBacksUpWithoutAWindow()
{
    TestSupport::setKnownValues(m_sim->parameters);
    // Passed in as XDG_RUNTIME_DIR below.
    QTemporaryDir runtime; // the program's own single-instance lock, away from other runs
    const QString path = m_dir.filePath(QStringLiteral("program.zor"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Removing DISPLAY and QT_QPA_PLATFORM means the program must run its backup without a
    // display.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(env);
    QSignalSpy finished(&program, &QProcess::finished);
    // ZOR_CONFIG_BINARY is the program's path, given at build time. --port points it at the
    // simulator alone.
    program.start(QStringLiteral(ZOR_CONFIG_BINARY), {QStringLiteral("--port"), m_sim->portPath(), QStringLiteral("--backup"), path});
    // The spy's wait runs this process's event loop, which the in-process simulator needs in order
    // to answer. Without it the child would get no replies.
    QVERIFY(finished.wait(60000)); // the simulator answers from this event loop
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // Shows the program's stderr if the exit code is nonzero.
    QVERIFY2(program.exitCode() == 0, qPrintable(err));
    // The program reports its progress as at least three lines on stderr.
    QVERIFY(err.count(QLatin1Char('\n')) >= 3);
    QCOMPARE(KivSettingsFile::load(path).toHex(), TestSupport::knownFile().toHex());
}

// A GUI-less main suffices, since no test here opens a window.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"

/*
 * Drives a backup or a restore without any window. Each run takes the single-instance lock, then
 * connectAndRead builds a fresh model, controller and port enumerator (and the simulated
 * controller when asked for) and waits until the controller has been read in full. A backup writes
 * that model to the file. A restore first parses the file into a second model, queues one write
 * per section, sends them with runBatch, reads everything back with a second batch, and compares
 * each record byte for byte. All waiting goes through wait, which runs a local event loop so the
 * link's signals and timers keep working; every failure passes through fail, which records the
 * reason and yields the exit code.
 */
#include "app/backup.h"

#include "link/communicationcontroller.h"
#include "link/portenumerator.h"
#include "link/serialmon.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "platform/instancelock.h"
#include "protocol/ver4factory.h"
#include "sections/settingsfile.h"
#include "sim/simcontroller.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

// The records a restore compares, by name, with the section of each model.
struct Record
{
    // Used as the record's label in the failure message that lists the sections which differ.
    const char* name;
    // Picks the same section out of any model, so one table serves both the file's model and the
    // controller's.
    KivCommand& (*section)(KivAppModel&);
    // True for the two coefficient tables, which are compared only when the file holds them.
    bool coefficients = false;
};

// Captureless lambdas convert to plain function pointers; the table order is also the order of the
// names in the failure message.
const Record comparedRecords[] = {
    {"autopilot", [](KivAppModel& m) -> KivCommand& { return m.autoPilot; }},
    {"notch set", [](KivAppModel& m) -> KivCommand& { return m.notchSet; }},
    {"engine", [](KivAppModel& m) -> KivCommand& { return m.engine; }},
    {"head lock", [](KivAppModel& m) -> KivCommand& { return m.headlock; }},
    {"offset", [](KivAppModel& m) -> KivCommand& { return m.offset; }},
    {"servo type", [](KivAppModel& m) -> KivCommand& { return m.servoType; }},
    {"swashplate", [](KivAppModel& m) -> KivCommand& { return m.swashplate; }},
    {"flybarless", [](KivAppModel& m) -> KivCommand& { return m.flybarless; }},
    {"gimbal", [](KivAppModel& m) -> KivCommand& { return m.gimbal; }},
    {"servo coefficients", [](KivAppModel& m) -> KivCommand& { return m.servoscof; }, true},
    {"governor coefficients", [](KivAppModel& m) -> KivCommand& { return m.gv1cof; }, true},
};

// Two sections count as equal exactly when their streamed bytes are equal, so every field the
// stream operator writes takes part in the comparison.
QByteArray recordBytes(KivCommand& section)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << section;
    return bytes;
}

} // namespace

// Only stores the settings and the progress callback; nothing connects until backup or restore is
// called.
KivBackup::KivBackup(Settings settings, std::function<void(const QString&)> progress)
    : m_settings(std::move(settings)), m_progress(std::move(progress))
{
}

// The controller goes first because it was given the model's pointer, and the simulated controller
// goes last; the enumerator is released afterwards, with the other members.
KivBackup::~KivBackup()
{
    m_controller.reset();
    m_model.reset();
    m_demo.reset();
}

// With no callback, each line goes to standard error prefixed with "zor-config: ".
void KivBackup::say(const QString& line)
{
    if (m_progress)
        m_progress(line);
    else
        std::fprintf(stderr, "zor-config: %s\n", qPrintable(line));
}

// Keeps the reason for failure() and returns the code unchanged, so callers can write return
// fail(...).
int KivBackup::fail(int code, const QString& reason)
{
    m_failure = reason;
    say(tr("failed: %1").arg(reason));
    return code;
}

// Blocks the caller but keeps Qt events flowing: the condition is tested before entering the loop,
// on each 20 ms tick, and once more at the end. The loop quits on the first tick after the
// timeout, up to about 20 ms late; with 10000 ms it stops at the first tick after 10 s. The result
// is the final test, so a condition that came true at the last moment still counts.
bool KivBackup::wait(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start();
    // Skipping exec when already done matters because, once inside, only a timer tick would quit
    // the loop.
    if (!done())
        loop.exec();
    return done();
}

bool KivBackup::linkLost() const
{
    // A reply the link gave up on makes it forget the port, and the disconnected state clears this.
    return !m_model->connected;
}

// Every call replaces the model, controller and enumerator with new objects, so no state carries
// over from an earlier attempt.
int KivBackup::connectAndRead()
{
    m_model = std::make_unique<KivAppModel>();
    m_controller = std::make_unique<KivCommunicationController>(m_model.get());
    // When systemPorts is false, only the ports listed with --port are scanned.
    m_enumerator = std::make_shared<KivSerialPortEnumerator>(m_settings.systemPorts);
    for (const QString& port : m_settings.ports)
        m_enumerator->addPort(port);
    // The simulated controller's pseudo-terminal joins the scan like any listed port.
    if (m_settings.demo) {
        m_demo = std::make_unique<KivSimController>();
        if (!m_demo->start())
            return fail(NoController, tr("the simulated controller could not open a pseudo-terminal"));
        m_enumerator->addPort(m_demo->portPath());
    }
    KivSerialManager* manager = m_controller->serialManager();
    manager->setPortEnumerator(m_enumerator);
    // Only the latest problem is kept, and it is reported only if no controller answers in time;
    // an empty reason becomes "permission denied".
    connect(manager, &KivSerialManager::portProblemFound, this, [this](const QString& port, const QString& reason) {
        m_portProblem = tr("%1 could not be opened (%2; serial ports need membership of the group \"dialout\")")
                            .arg(port, reason.isEmpty() ? tr("permission denied") : reason);
    });

    say(tr("looking for the controller"));
    m_controller->start();
    // The seconds shown come from integer division: 10000 ms reads as 10 s, and 2500 ms would read
    // as 2 s.
    if (!wait([this] { return bool(m_model->connected); }, m_settings.connectTimeoutMs))
        return fail(NoController, m_portProblem.isEmpty()
                                      ? tr("no controller answered within %1 s").arg(m_settings.connectTimeoutMs / 1000)
                                      : tr("no controller answered within %1 s; %2").arg(m_settings.connectTimeoutMs / 1000).arg(m_portProblem));
    // Such a controller answers the scan and nothing else until its firmware is replaced.
    if (m_model->upgradeRequired)
        return fail(UpgradeRequired, tr("the controller asks for a firmware upgrade; upgrade its firmware first"));
    // If correctPort is null, the port name in this line is empty.
    say(tr("controller found on %1; reading its parameters")
            .arg(manager->correctPort() ? manager->correctPort()->portName() : QString()));
    // Once connected the link reads every section by itself.
    const bool read = wait([this, manager] {
        // Stops on a lost link, on an upgrade request, or when the first read is complete:
        // notYetRead is cleared, the manager is back in its read state and its queue is empty.
        return linkLost() || m_model->upgradeRequired || (!m_model->notYetRead && manager->state() == KivReadState::instance()
                              && manager->queueLength() == 0);
    }, m_settings.batchTimeoutMs);
    // Checked before the timeout result, because the wait above may have ended on this condition.
    if (m_model->upgradeRequired)
        return fail(UpgradeRequired, tr("the controller asks for a firmware upgrade; upgrade its firmware first"));
    // read is false when the batch timeout ran out.
    if (!read || linkLost())
        return fail(ReplyLost, tr("the controller stopped answering while its parameters were read"));
    return Success;
}

// The progress total is the queue length at the moment sending starts, and the batch counts as
// done once the queue is empty and the manager has returned to its read state.
int KivBackup::runBatch()
{
    KivSerialManager* manager = m_controller->serialManager();
    m_controller->setProgressTotal(manager->queueLength());
    manager->changeState(KivRequestState::instance());
    const bool done = wait([this, manager] {
        return linkLost() || (manager->queueLength() == 0 && manager->state() == KivReadState::instance());
    }, m_settings.batchTimeoutMs);
    if (!done || linkLost())
        return fail(ReplyLost, tr("the controller stopped answering"));
    return Success;
}

// The lock object lives until this function returns, which covers the connection and the file
// write.
int KivBackup::backup(const QString& path)
{
    KivInstanceLock lock(QStringLiteral("ZORDOREDAZID"), m_settings.lockDirectory);
    if (!lock.acquired())
        return fail(OtherCopyRunning, tr("another copy of zor-config is running"));
    // Any non-zero code from connecting is passed straight through as this run's exit code.
    if (const int result = connectAndRead())
        return result;

    say(tr("writing %1").arg(QDir::toNativeSeparators(path)));
    QString reason;
    // Every record as the controller holds it: nothing passes through a page's rounding.
    if (!KivSettingsFile::save(path, KivSettingsFile::build(*m_model, *m_model), &reason))
        return fail(FileNotWritten, tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), reason));
    say(tr("backup complete"));
    return Success;
}

// The file is checked before any connection is made, so a bad file fails with BadFile and leaves
// the controller untouched.
int KivBackup::restore(const QString& path)
{
    KivInstanceLock lock(QStringLiteral("ZORDOREDAZID"), m_settings.lockDirectory);
    if (!lock.acquired())
        return fail(OtherCopyRunning, tr("another copy of zor-config is running"));

    say(tr("reading %1").arg(QDir::toNativeSeparators(path)));
    QString reason;
    const QByteArray bytes = KivSettingsFile::load(path, &reason);
    if (bytes.isEmpty())
        return fail(BadFile, tr("%1 is not a settings file: %2").arg(QDir::toNativeSeparators(path), reason));
    // A file saved before the controller's tables were read holds zeros there: never write those.
    const bool tables = KivSettingsFile::holdsCoefficientTables(bytes);
    // A model separate from m_model, which will hold the controller's values after each read.
    KivAppModel file;
    {
        // Page records are read first and coefficient records after them, the order in which the
        // file holds them.
        QDataStream in(bytes);
        KivSettingsFile::readPageRecords(in, file);
        KivSettingsFile::readCoefficientRecords(in, file);
    }

    // After this, m_model holds the controller's current values, including the tables that are
    // kept when the file has none.
    if (const int result = connectAndRead())
        return result;

    say(tr("writing the settings to the controller"));
    KivSerialManager* manager = m_controller->serialManager();
    KivVer4Factory* factory = manager->factory();
    // Anything still queued is dropped, so the batch holds only the file's writes.
    manager->clearQueue();
    // The write-all order. The file carries no centre positions, so the controller keeps its own.
    manager->enqueue(factory->createAutoPilot(file.autoPilot));
    manager->enqueue(factory->createHeadlock(file.headlock));
    manager->enqueue(factory->createSwashplate(file.swashplate));
    manager->enqueue(factory->createOffset(file.offset));
    manager->enqueue(factory->createServoType(file.servoType));
    manager->enqueue(factory->createEngine(file.engine));
    manager->enqueue(factory->createFlybarless(file.flybarless));
    manager->enqueue(factory->createGimbal(file.gimbal));
    manager->enqueue(factory->createNotchSet(file.notchSet));
    if (tables) {
        manager->enqueue(factory->createServoscof(file.servoscof));
        manager->enqueue(factory->createGv1COF(file.gv1cof));
    } else {
        say(tr("the file holds no coefficient tables; the controller keeps its own"));
    }
    // First batch: the writes.
    if (const int result = runBatch())
        return result;

    say(tr("reading the settings back"));
    // Queues a read of every section; the second batch refreshes m_model with what the controller
    // now holds.
    manager->readAll();
    if (const int result = runBatch())
        return result;

    // A file without tables is compared on 9 of the 11 records, since the two coefficient records
    // are skipped.
    QStringList differing;
    for (const Record& r : comparedRecords)
        if ((tables || !r.coefficients) && recordBytes(r.section(file)) != recordBytes(r.section(*m_model)))
            differing << QString::fromLatin1(r.name);
    // The names are joined with ", " in table order, for example "engine, gimbal".
    if (!differing.isEmpty())
        return fail(ReadBackDiffers, tr("the controller holds other values than the file in: %1").arg(differing.join(QStringLiteral(", "))));
    say(tr("restore complete: the controller holds the file's settings"));
    return Success;
}

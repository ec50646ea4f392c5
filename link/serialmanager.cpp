#include "link/serialmanager.h"

#include "link/communicationcontroller.h"
#include "link/linklog.h"
#include "link/portenumerator.h"
#include "link/serialmon.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/sectionheader.h"
#include "protocol/ver4factory.h"
#include "protocol/ver4parser.h"

#include <QTimer>

#include <utility>

Q_LOGGING_CATEGORY(lcLink, "zor.link", QtInfoMsg)

using namespace KivCmd;

namespace {

bool isLoaderCommand(quint16 id)
{
    return id == CMDID_UPGRADE_PROBE || id == CMDID_UPGRADE_DATA || id == CMDID_UPGRADE_END;
}

} // namespace

KivSerialManager::KivSerialManager(KivCommunicationController* controller)
    : m_controller(controller),
      m_parser(std::make_unique<KivVer4Parser>()),
      m_factory(std::make_unique<KivVer4Factory>()),
      m_enumerator(std::make_shared<KivSerialPortEnumerator>())
{
    m_parser->setFactory(m_factory.get());
    connect(&m_monitorTimer, &QTimer::timeout, this, &KivSerialManager::slotMonitor);
    connect(&m_commandTimer, &QTimer::timeout, this, &KivSerialManager::slotCommand);
    connect(&m_scanThread, &QThread::finished, this, &KivSerialManager::handleSerialScanThreadFinished);
    connect(&m_ioThread, &QThread::finished, this, &KivSerialManager::handleIOthreadFinished);

    m_states = {new KivDisconnectState(this), new KivReadState(this), new KivWaitState(this),
                new KivRequestState(this), new KivRemoteState(this), new KivEngineState(this),
                new KivVoltageState(this), new KivCenterSetState(this), new KivServoPlaceState(this),
                new KivUpgradeState(this)};
    changeState(KivDisconnectState::instance());
}

KivSerialManager::~KivSerialManager()
{
    sleep();
    // The threads hold port objects only while they run: let them finish first.
    m_scanThread.wait();
    m_ioThread.wait();
    disconnect(&m_scanThread, nullptr, this, nullptr);
    disconnect(&m_ioThread, nullptr, this, nullptr);
    clearQueue();
    closeAllPorts();
    delete m_correctPort;
    m_correctPort = nullptr;
    qDeleteAll(m_states);
}

// --- timers ---

void KivSerialManager::run()
{
    qCDebug(lcLink) << "\t\t\tSerial manager run...";
    m_monitorTimer.start(100);
    m_commandTimer.start(100);
}

void KivSerialManager::sleep()
{
    qCDebug(lcLink) << "\t\t\tSerial manager sleep...";
    m_monitorTimer.stop();
    m_commandTimer.stop();
}

void KivSerialManager::delayRun(int ms)
{
    qCDebug(lcLink) << "\t\t\tSerial manager Delay run...";
    QTimer::singleShot(ms, this, &KivSerialManager::handleDelayRun);
}

void KivSerialManager::handleDelayRun()
{
    qCDebug(lcLink) << "<<<<< Delay Run started >>>>>";
    run();
}

void KivSerialManager::slotMonitor()
{
    if (!m_state)
        return;
    m_monitorTimer.start(m_state->monitorTick());
}

void KivSerialManager::slotCommand()
{
    if (!m_state)
        return;
    int interval = 100;
    if (m_state->commandTick(interval)) {
        if (m_correctPort)
            m_correctPort->armTimeout();
        m_commandTimer.start(interval);
    }
}

// --- states ---

void KivSerialManager::changeState(KivState* next)
{
    if (!next || next == m_state)
        return;
    if (next->isLive())
        m_lastLiveState = next;
    if (m_state && !m_state->canChangeTo(next))
        return;
    if (m_state)
        m_state->exit();
    if (next == KivUpgradeState::instance())
        forgetLateAnswers();
    m_state = next;
    m_state->enter();
    emit stateChanged(m_state);
}

void KivSerialManager::resumeState(KivState* fallback)
{
    changeState(m_lastLiveState ? m_lastLiveState : fallback);
}

// --- command queue ---

void KivSerialManager::enqueue(KivCommand* command)
{
    if (!command)
        return;
    m_commandQueue.append(command);
    emit commandQueued(command);
}

void KivSerialManager::clearQueue()
{
    m_awaitingReply = nullptr;
    // The command that timed out is gone: its late answer may still come.
    if (m_resync == Resync::AfterReply)
        m_resync = Resync::Owed;
    m_timedOutHead = nullptr;
    const QList<KivCommand*> dropped = std::exchange(m_commandQueue, {});
    for (KivCommand* command : dropped) {
        emit commandDropped(command);
        delete command;
    }
}

void KivSerialManager::popCommand()
{
    if (m_commandQueue.isEmpty())
        return;
    if (m_commandQueue.first() == m_awaitingReply)
        m_awaitingReply = nullptr;
    KivCommand* acknowledged = m_commandQueue.takeFirst();
    if (acknowledged == m_timedOutHead)
        m_timedOutHead = nullptr;
    emit commandAcknowledged(acknowledged);
    delete acknowledged;
}

bool KivSerialManager::sendNextQueued(int& interval)
{
    if (m_commandQueue.isEmpty())
        return false;
    KivCommand* head = m_commandQueue.first();
    if (m_resync == Resync::AfterReply && head != m_timedOutHead)
        m_resync = Resync::Owed;
    if (m_resync == Resync::Owed && !isLoaderCommand(head->commandId())) {
        KivSectionHeader* scan = m_factory->createHeader(CMDID_SCAN);
        interval = scan->interval();
        if (sendAndDelete(scan))
            m_resync = Resync::Sent;
        return true;
    }
    interval = head->interval();
    m_awaitingReply = head;
    sendCommand(head);
    return true;
}

void KivSerialManager::sendRequest(quint16 commandId)
{
    changeState(KivRequestState::instance());
    KivSectionHeader* header = m_factory->createHeader(commandId);
    header->setFlags(header->flags() | 0x4000);
    enqueue(header);
    m_controller->setBusy(true);
    m_controller->setProgressTotal(queueLength());
}

void KivSerialManager::readAll()
{
    clearQueue();
    for (quint16 id : {CMDID_AUTOPILOT_REQUEST, CMDID_HEADLOCK_REQUEST, CMDID_OFFSET_REQUEST,
                       CMDID_SWASHPLATE_REQUEST, CMDID_SERVOTYPE_REQUEST, CMDID_VOLTAGE_REQUEST,
                       CMDID_ENGINE_REQUEST, CMDID_CENTERSET_REQUEST, CMDID_FLYBARLESS_REQUEST,
                       CMDID_GIMBAL_REQUEST, CMDID_SERVOSCOF_REQUEST, CMDID_NOTCHSET_REQUEST,
                       CMDID_GV1COF_REQUEST})
        enqueue(m_factory->createHeader(id));
    m_controller->setProgressTotal(queueLength());
}

void KivSerialManager::writeAll(KivAppModel* model)
{
    if (!model)
        return;
    enqueue(m_factory->createAutoPilot(model->autoPilot));
    enqueue(m_factory->createHeadlock(model->headlock));
    enqueue(m_factory->createSwashplate(model->swashplate));
    enqueue(m_factory->createOffset(model->offset));
    enqueue(m_factory->createServoType(model->servoType));
    enqueue(m_factory->createEngine(model->engine));
    enqueue(m_factory->createFlybarless(model->flybarless));
    enqueue(m_factory->createGimbal(model->gimbal));
    enqueue(m_factory->createCenterSet(model->centerSet));
    // The oscillation filters are edited with the autopilot but live in a section of their own.
    enqueue(m_factory->createNotchSet(model->notchSet));
}

// --- sending ---

namespace {

// Encodes `command` and writes the frame to `port`; false when nothing could go out.
bool writeFrame(QSerialPort* port, KivCommand* command)
{
    if (!port || !port->isOpen())
        return false;
    char* buffer = nullptr;
    quint16 length = 0;
    if (command->encode(buffer, length) < 0 || !buffer) {
        delete[] buffer;
        return false;
    }
    const qint64 written = port->write(buffer, length);
    qCDebug(lcLink, "\t\tSent command id:%x, bytes[%lld]", command->commandId(), static_cast<long long>(written));
    delete[] buffer;
    return written == length;
}

} // namespace

bool KivSerialManager::sendCommand(KivCommand* command)
{
    if (!m_correctPort || !command)
        return false;
    const bool sent = writeFrame(m_correctPort->port(), command);
    if (sent) {
        m_replyOutstanding = true;
        m_lastSentId = command->commandId();
    }
    return sent;
}

bool KivSerialManager::sendAndDelete(KivCommand* command)
{
    // A state's own request: the next reply answers it, not the head of the queue.
    m_awaitingReply = nullptr;
    // The Read state's poll serves as the scan owed after a time-out.
    const bool isScan = command && command->commandId() == CMDID_SCAN;
    const bool resyncScan = m_resync == Resync::Owed && isScan;
    // An answer is still on its way: this command's answer comes second.
    const bool overtakes = m_replyOutstanding && !isScan && command && !isLoaderCommand(command->commandId());
    const bool sent = sendCommand(command);
    if (sent && resyncScan)
        m_resync = Resync::Sent;
    else if (sent && (overtakes || (m_resync == Resync::Sent && !isScan)) && m_state != KivUpgradeState::instance())
        m_resync = Resync::Owed;
    delete command;
    return sent;
}

bool KivSerialManager::sendTo(KivSerialMon* monitor, KivCommand* command)
{
    if (!monitor || !command) {
        delete command;
        return false;
    }
    const bool sent = writeFrame(monitor->port(), command);
    delete command;
    return sent;
}

// --- ports ---

void KivSerialManager::setPortEnumerator(std::shared_ptr<KivPortEnumerator> enumerator)
{
    m_enumerator = std::move(enumerator);
}

void KivSerialManager::setPortOpener(std::shared_ptr<KivPortOpener> opener)
{
    m_ioThread.wait();
    m_ioThread.setOpener(std::move(opener));
}

void KivSerialManager::startScan()
{
    if (m_scanPending || !m_candidates.isEmpty() || m_scanThread.isRunning() || m_ioThread.isRunning())
        return;
    m_scanPending = true;
    m_scanThread.setEnumerator(m_enumerator);
    m_scanThread.start();
}

void KivSerialManager::handleSerialScanThreadFinished()
{
    for (const KivPortDescription& description : m_scanThread.ports()) {
        if (QSerialPort* port = openPort(description.portName))
            m_ioThread.addPort(port);
    }
    m_ioThread.start();
}

QSerialPort* KivSerialManager::openPort(const QString& portName)
{
    for (KivSerialMon* candidate : std::as_const(m_candidates))
        if (candidate->portName() == portName)
            return nullptr;
    // The controller's own port is never opened a second time.
    if (m_correctPort && m_correctPort->portName() == portName)
        return nullptr;

    auto* port = new QSerialPort;
    port->setPortName(portName);
    port->setBaudRate(QSerialPort::Baud115200);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::TwoStop);
    port->setFlowControl(QSerialPort::NoFlowControl);

    auto* monitor = new KivSerialMon(port, this);
    monitor->setPortName(portName);
    monitor->setParent(this);
    connect(port, &QSerialPort::readyRead, monitor, &KivSerialMon::receive);
    connect(port, &QSerialPort::bytesWritten, monitor, &KivSerialMon::reportWritten);
    connect(port, &QSerialPort::aboutToClose, monitor, &KivSerialMon::reportClose);
    // Queued: a vanished port is closed and maybe deleted, never inside its own signal.
    connect(port, &QSerialPort::errorOccurred, monitor, &KivSerialMon::reportError, Qt::QueuedConnection);
    connect(monitor, &KivSerialMon::msgParseCommand, this, &KivSerialManager::ParseCommand, Qt::DirectConnection);
    m_candidates.append(monitor);
    return port;
}

void KivSerialManager::handleIOthreadFinished()
{
    for (const KivIOThread::Outcome& outcome : m_ioThread.outcomes()) {
        if (outcome.opened || outcome.error != QSerialPort::PermissionError)
            continue;
        if (!m_portProblems.contains(outcome.portName)) {
            m_portProblems.insert(outcome.portName, {outcome.portName, outcome.errorString});
            emit portProblemFound(outcome.portName, outcome.errorString);
        }
    }
    const QList<KivSerialMon*> probing = m_candidates;
    for (KivSerialMon* monitor : probing) {
        if (!m_candidates.contains(monitor))
            continue;
        if (m_state)
            m_state->scan(monitor);
        monitor->armTimeout();
    }
    m_scanPending = false;
}

void KivSerialManager::storeCorrectPort(KivSerialMon* monitor)
{
    if (!monitor || monitor == m_correctPort)
        return;
    // A second answering port replaces the first, which is closed rather than left open.
    if (m_correctPort) {
        m_correctPort->port()->close();
        dropMonitor(m_correctPort);
    }
    m_correctPort = monitor;
    m_replyOutstanding = false;
    forgetLateAnswers();
    qCDebug(lcLink, "store correct port: %s", qPrintable(monitor->portName()));
    m_candidates.removeAll(monitor);
}

void KivSerialManager::openCorrectPort()
{
    if (!m_correctPort)
        return;
    qCDebug(lcLink, "open Correct Port: %s", qPrintable(m_correctPort->portName()));
    QSerialPort* port = m_correctPort->port();
    if (port->isOpen())
        return;
    if (!port->open(QIODevice::ReadWrite)) {
        dropMonitor(m_correctPort);
        m_correctPort = nullptr;
        changeState(KivDisconnectState::instance());
    }
}

void KivSerialManager::closeCorrectPort()
{
    if (!m_correctPort)
        return;
    qCDebug(lcLink, "Close Correct Port: %s", qPrintable(m_correctPort->portName()));
    m_replyOutstanding = false; // a reply to what went out before is no longer awaited
    m_correctPort->stopTimeout();
    m_correctPort->port()->close();
}

void KivSerialManager::closePort(KivSerialMon*& monitor)
{
    if (!monitor)
        return;
    if (monitor == m_correctPort) {
        closeCorrectPort();
        return;
    }
    qCDebug(lcLink, "Close Port: %s", qPrintable(monitor->portName()));
    m_candidates.removeAll(monitor);
    monitor->port()->close();
    dropMonitor(monitor);
    monitor = nullptr;
}

void KivSerialManager::closeAllPorts()
{
    // Ports being opened belong to the open thread until it finishes.
    m_ioThread.wait();
    closeCorrectPort();
    const QList<KivSerialMon*> candidates = m_candidates;
    for (KivSerialMon* monitor : candidates) {
        KivSerialMon* m = monitor;
        closePort(m);
    }
}

void KivSerialManager::forgetAllPorts()
{
    closeAllPorts();
    if (m_correctPort) {
        dropMonitor(m_correctPort);
        m_correctPort = nullptr;
    }
    m_replyOutstanding = false;
    m_awaitingReply = nullptr;
    forgetLateAnswers();
}

// Another port, or the loader: nothing sent before can still be answered on it.
void KivSerialManager::forgetLateAnswers()
{
    m_resync = Resync::None;
    m_timedOutHead = nullptr;
}

// A monitor may be in the middle of one of its own signals (its reply timer, its port's error):
// it goes once control is back in the event loop.
void KivSerialManager::dropMonitor(KivSerialMon* monitor)
{
    monitor->stopTimeout();
    disconnect(monitor, nullptr, this, nullptr);
    monitor->deleteLater();
}

bool KivSerialManager::isCorrectPortOpen() const
{
    return m_correctPort && m_correctPort->port()->isOpen();
}

bool KivSerialManager::portTimeout(KivSerialMon* monitor)
{
    if (!monitor)
        return false;
    if (monitor != m_correctPort) {
        if (m_candidates.contains(monitor))
            closePort(monitor);
        return false;
    }
    KivAppModel* model = m_controller->appModel();
    if (model->upgradeActive) {
        model->upgradeInterrupted = 1;
        // Both writers: the upgrade page's and the local upgrade dialog's.
        model->notify({9, 10});
    }
    if (m_resync == Resync::Sent) {
        m_resync = Resync::Owed; // the scan itself is sent again first
    } else if (m_resync != Resync::Owed && !isLoaderCommand(m_lastSentId) && m_state != KivUpgradeState::instance()) {
        // The queued command that timed out is sent again; anything else (a state's own poll, a
        // page's direct request) is followed by the scan at once.
        m_timedOutHead = isHeadAwaitingReply() ? m_commandQueue.first() : nullptr;
        m_resync = m_timedOutHead ? Resync::AfterReply : Resync::Owed;
    }
    emit replyTimedOut(m_lastSentId);
    closeCorrectPort();
    return true;
}

// --- receiving ---

void KivSerialManager::ParseCommand(char* buffer, qint64 length)
{
    auto* monitor = qobject_cast<KivSerialMon*>(sender());
    if (length <= 0 || !monitor) {
        delete[] buffer;
        return;
    }
    QByteArray& pending = monitor->pending();
    pending.append(buffer, length);
    delete[] buffer;
    const QList<KivCommand*> sections = m_parser->parseStream(pending);
    if (!sections.isEmpty())
        storeCorrectPort(monitor);
    m_replyAccepted = false;
    for (KivCommand* section : sections) {
        m_controller->applySection(section);
        delete section;
    }
    // Only the reply stops the reply timer: not a log line, nor a late answer to an earlier
    // probe, so that a reply lost after one of them is still noticed and the command sent again.
    if (m_replyAccepted)
        monitor->stopTimeout();
}

// --- acknowledgement ---

void KivSerialManager::update(KivMVC::KivModel* model)
{
    auto* appModel = dynamic_cast<KivAppModel*>(model);
    if (!appModel || !m_state)
        return;
    // A log line is no reply: it acknowledges nothing and must not send the link back to the
    // sender, which would send the unanswered command a second time.
    if (appModel->lastAckText == QLatin1String("CMDID_LOG"))
        return;
    // The Disconnect and Upgrade states probe without waiting for the answer, so a probe's
    // answer can arrive after the link has moved on and sent something else. It answers only its
    // probe: taken for the reply to that other command, it would have it sent a second time (or
    // acknowledge a firmware block that the controller never answered).
    const quint16 probe = appModel->lastReplyId == CMDID_SCAN_ACK           ? quint16(CMDID_SCAN)
                        : appModel->lastReplyId == CMDID_UPGRADE_PROBE_ACK ? quint16(CMDID_UPGRADE_PROBE)
                                                                           : quint16(0);
    if (probe && m_replyOutstanding && m_lastSentId != probe)
        return;
    // Waiting for the scan's answer after a time-out: what comes before it answers something
    // sent earlier.
    if (m_resync == Resync::Sent) {
        if (appModel->lastReplyId != CMDID_SCAN_ACK) {
            qCDebug(lcLink) << "late answer ignored: " << appModel->lastAckText;
            return;
        }
        m_resync = Resync::None;
    }
    if (m_resync == Resync::AfterReply) {
        m_resync = Resync::Owed;
        m_timedOutHead = nullptr;
    }
    m_replyAccepted = true;
    // Only the reply to the queued command that went out acknowledges it: the reply to a poll, or
    // to a command no longer queued, must not drop a newer command that was never sent.
    if (appModel->continueFlag && isHeadAwaitingReply())
        popCommand();
    m_awaitingReply = nullptr;
    m_replyOutstanding = false;
    qCDebug(lcLink) << "receive " << appModel->lastAckText;
    changeState(m_state->returnState());
}

/*
 * Simulates the controller behind the pseudo-terminal. Incoming bytes gather in an inbox and are
 * split into frames, which are recorded and dispatched by mode: application commands, loader
 * commands, or silence while in flight-log mode. Every reply passes through `reply`, where the
 * active fault can drop, alter, precede or split it. Replies then enter an outbox that `pump`
 * writes in order, waiting on a single-shot timer before each delayed piece. `vanish`, `comeBack`
 * and `enterLoader` close and reopen the port, clearing both queues in between.
 */
#include "sim/simcontroller.h"

#include "protocol/commandids.h"
#include "sim/pty.h"

#include <QTimer>

using namespace KivCmd;

namespace {

// A little-endian payload.
class Out
{
public:
    // Each value is appended least significant byte first; for example, quint16(100) gives the
    // bytes 64 00.
    template <typename T> Out& operator()(T v)
    {
        for (size_t i = 0; i < sizeof(T); ++i)
            m_bytes += char((quint64(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace

KivSimController::KivSimController(QObject* parent)
    : QObject(parent), m_pty(new KivSimPty(this)), m_feedbackTimer(new QTimer(this)), m_pumpTimer(new QTimer(this))
{
    connect(m_feedbackTimer, &QTimer::timeout, this, &KivSimController::reportFeedback);
    // The pump timer is single-shot because each pending delay arms it again separately.
    m_pumpTimer->setSingleShot(true);
    connect(m_pumpTimer, &QTimer::timeout, this, &KivSimController::pump);
    connect(m_pty, &KivSimPty::received, this, &KivSimController::onBytes);
}

KivSimController::~KivSimController() = default;

bool KivSimController::start()
{
    if (!m_pty->open())
        return false;
    emit portChanged(m_pty->path());
    return true;
}

QString KivSimController::portPath() const
{
    return m_pty->isOpen() ? m_pty->path() : QString();
}

bool KivSimController::isPortOpen() const
{
    return m_pty->isOpen();
}

void KivSimController::setFault(Fault fault, int count, quint16 onlyFor)
{
    m_fault = fault;
    m_faultCount = count;
    m_faultOnlyFor = onlyFor;
    // A new fault clears the remembered ignored request, so SecondTryOnly starts counting afresh.
    m_ignoredId = -1;
}

// Only the active fault can match, and `onlyFor` is compared with the request being answered. A
// count of -1 never decreases. A count of 2 gives two true results and then sets the fault back to
// None.
bool KivSimController::faultApplies(Fault fault)
{
    if (m_fault != fault || m_faultCount == 0 || (m_faultOnlyFor && m_faultOnlyFor != m_request))
        return false;
    if (m_faultCount > 0 && --m_faultCount == 0)
        m_fault = Fault::None;
    return true;
}

QList<quint16> KivSimController::receivedIds() const
{
    QList<quint16> ids;
    for (const KivSimFrame& f : m_received)
        ids << f.commandId;
    return ids;
}

void KivSimController::setControlMode(quint8 mode)
{
    live.holdControlMode(mode);
    m_modeFollowsSwitch = true;
}

quint8 KivSimController::flightMode() const
{
    return m_modeFollowsSwitch ? live.controlMode() : status.flightMode;
}

void KivSimController::vanish()
{
    m_feedbackTimer->stop();
    // Both queues are emptied, so no queued reply or half-received frame carries over to the next
    // port.
    m_outbox.clear();
    m_pumpTimer->stop();
    m_inbox.clear();
    m_pty->close();
    emit portChanged(QString());
}

bool KivSimController::comeBack()
{
    if (!m_pty->open())
        return false;
    emit portChanged(m_pty->path());
    return true;
}

void KivSimController::powerCycle()
{
    vanish();
    m_mode = Mode::Application;
    comeBack();
}

void KivSimController::sendLog(const QByteArray& text, quint8 code)
{
    // The text is cut to 255 bytes so its length fits the single length byte; a 300-byte text is
    // sent as its first 255.
    const QByteArray line = text.left(255);
    QByteArray payload;
    payload += char(code);
    payload += char(line.size());
    payload += line;
    KivSimStatus now = status;
    now.flightMode = flightMode();
    // Logs go straight to the outbox, so none of the reply faults touch them.
    queueWrite(KivSimFrames::reply(CMDID_LOG, now, 0, payload, false), 0);
    emit replySent(CMDID_LOG);
}

void KivSimController::onBytes(const QByteArray& bytes)
{
    // Bytes gather across calls, and `take` works on the whole accumulated buffer.
    m_inbox += bytes;
    for (const KivSimFrame& frame : KivSimFrames::take(m_inbox)) {
        if (!frame.checksumOk) {
            // A corrupted request is not acted on: the program sends it again after its reply
            // time-out.
            m_badFrames.append(frame);
            emit badFrameReceived(frame.commandId);
            continue;
        }
        // The request is recorded before the LostRequest check so that a fault limited by
        // `onlyFor` can match it.
        m_request = frame.commandId;
        if (faultApplies(Fault::LostRequest))
            continue;
        m_received.append(frame);
        emit frameReceived(frame.commandId);
        handle(frame);
        // A handler or a slot connected to `frameReceived` may have closed the port, and any
        // frames still in the batch are then dropped.
        if (!m_pty->isOpen())
            return;
    }
}

void KivSimController::handle(const KivSimFrame& frame)
{
    m_request = frame.commandId;
    // The first arrival of a request is ignored and only a repeat right after it is handled. In
    // the sequence A, A, the second A is answered. In A, B, A, the B replaces A as the ignored
    // request, so the second A is ignored as well.
    if (m_fault == Fault::SecondTryOnly && m_faultCount != 0 && (!m_faultOnlyFor || m_faultOnlyFor == frame.commandId)) {
        if (m_ignoredId != frame.commandId) {
            m_ignoredId = frame.commandId;
            return;
        }
        m_ignoredId = -1;
        faultApplies(Fault::SecondTryOnly);
    }
    switch (m_mode) {
    case Mode::Application: handleApplication(frame); break;
    case Mode::Loader: handleLoader(frame); break;
    case Mode::FlightLog: break; // the controller shows its log as a drive and stays silent
    }
}

void KivSimController::handleApplication(const KivSimFrame& frame)
{
    const quint16 id = frame.commandId;
    // Parameter reads and writes are tried before the command switch, so any identifier they claim
    // never reaches it.
    if (const auto data = parameters.read(id)) {
        reply(data->commandId, 1, data->payload);
        return;
    }
    if (parameters.write(id, frame.payload)) {
        acknowledge(id);
        return;
    }
    switch (id) {
    case CMDID_SCAN:
        reply(CMDID_SCAN_ACK, m_scanResult);
        break;
    case CMDID_CHANNEL_REQUEST:
        reply(CMDID_CHANNEL_DATA, 1, live.channels());
        break;
    case CMDID_STICK_POSITION_REQUEST:
        reply(CMDID_STICK_POSITION_DATA, m_stickResult, live.stickPositions());
        break;
    case CMDID_SERVOPLACE_REQUEST:
        reply(CMDID_SERVOPLACE_DATA, 1, live.servoPlaces());
        break;
    case CMDID_ENGINEMAG_REQUEST:
        reply(CMDID_ENGINEMAG_DATA, 1, live.engineSensor(parameters.engine.engineMode()));
        break;
    case CMDID_CNTVOLTAGE_REQUEST:
        reply(CMDID_CNTVOLTAGE_DATA, 1, live.voltages());
        break;
    case CMDID_CHANNEL_WRITE:
        if (frame.payload.size() >= 2)
            live.setChannelReverse(quint8(frame.payload[0]), quint8(frame.payload[1]));
        acknowledge(id);
        break;
    case CMDID_FEEDBACK_WRITE:
        // The channel is read little-endian from the first two bytes: 02 00 gives channel 2. A
        // shorter payload gives channel 0, which does not move.
        startFeedback(frame.payload.size() >= 2 ? quint16(quint8(frame.payload[0]) | quint8(frame.payload[1]) << 8) : 0);
        break;
    case CMDID_IMU_CHECK:
        acknowledge(id);
        // The acknowledgement goes out at once and the check result follows later, but only if the
        // controller is still running its application.
        QTimer::singleShot(m_imuCheckDelay, this, [this] {
            if (m_mode == Mode::Application)
                reply(CMDID_CHECK_ACK, 1);
        });
        break;
    case CMDID_BATTERY_TEST_START:
        live.setBatteryTest(true);
        reply(CMDID_BATTERY_TEST_ACK, 1);
        break;
    case CMDID_CALIBRATION_START:
    case CMDID_CALIBRATION_FINISH:
        live.calibrationCommand(id);
        acknowledge(id);
        break;
    case CMDID_BATTERY_TEST_STOP:
        live.setBatteryTest(false);
        acknowledge(id);
        break;
    case CMDID_FLIGHT_LOG_MODE:
        reply(CMDID_FLIGHT_LOG_ACK, 1);
        // The reply is made before the mode changes. From then on `handle` answers nothing.
        m_mode = Mode::FlightLog;
        break;
    case CMDID_UPGRADE_ENTRY:
        reply(CMDID_UPGRADE_ENTRY_ACK, 1);
        // The reply leaves first; then the controller restarts into its loader.
        QTimer::singleShot(50, this, &KivSimController::enterLoader);
        break;
    default:
        break; // not a command this controller knows
    }
}

// The channel starts moving: the reply says so (progress 0), and the controller reports the
// progress on its own as the channel travels, up to 100.
void KivSimController::startFeedback(quint16 channel)
{
    m_feedbackChannel = channel;
    m_feedbackProgress = 0;
    m_feedbackTimer->stop();
    // Only channels 1 to 4 move. Any other channel is reported finished (100) in the first reply,
    // and the timer is not started.
    const bool moves = channel >= 1 && channel <= 4;
    Out payload;
    payload(channel)(quint16(moves ? 0 : 100));
    reply(CMDID_FEEDBACK_DATA, 1, payload.bytes());
    if (moves)
        m_feedbackTimer->start(qMax(1, m_feedbackStepMs));
}

void KivSimController::reportFeedback()
{
    if (m_mode != Mode::Application || !m_pty->isOpen()) {
        m_feedbackTimer->stop();
        return;
    }
    // Progress climbs by 25 each tick: 25, 50, 75, 100. The fourth report stops the timer.
    m_feedbackProgress = quint16(qMin(100, m_feedbackProgress + 25));
    if (m_feedbackProgress >= 100)
        m_feedbackTimer->stop();
    Out payload;
    payload(m_feedbackChannel)(m_feedbackProgress);
    reply(CMDID_FEEDBACK_DATA, 1, payload.bytes());
}

void KivSimController::enterLoader()
{
    // The port closes first and the loader's state is cleared. The port then reappears after
    // `m_loaderDelay`, now in loader mode.
    vanish();
    m_mode = Mode::Loader;
    loader.reset();
    m_loaderProbes = 0;
    QTimer::singleShot(m_loaderDelay, this, [this] { comeBack(); });
}

void KivSimController::handleLoader(const KivSimFrame& frame)
{
    // A silent loader still records the frames it receives but answers none of them.
    if (m_loaderSilent)
        return;
    switch (frame.commandId) {
    case CMDID_UPGRADE_PROBE:
        ++m_loaderProbes;
        reply(CMDID_UPGRADE_PROBE_ACK, 0);
        break;
    case CMDID_UPGRADE_DATA:
        reply(CMDID_UPGRADE_DATA_ACK, loader.takeBlock(frame.sequence, frame.payload));
        break;
    case CMDID_UPGRADE_END:
        loader.setEnded();
        reply(CMDID_UPGRADE_END_ACK, 0);
        // The timed restart only happens if nothing else has left loader mode in the meantime.
        if (m_restartAfterImage >= 0)
            QTimer::singleShot(m_restartAfterImage, this, [this] {
                if (m_mode == Mode::Loader)
                    powerCycle();
            });
        break;
    default:
        break; // the loader knows nothing else
    }
}

void KivSimController::reply(quint16 commandId, quint8 result, const QByteArray& payload)
{
    // Each fault check consumes a count only when its own fault is the active one. A Silence fault
    // returns before anything is queued.
    if (faultApplies(Fault::Silence))
        return;
    if (faultApplies(Fault::ForcedResult))
        result = m_forcedResult;
    KivSimStatus now = status;
    now.flightMode = flightMode();
    QByteArray frame = KivSimFrames::reply(commandId, now, result, payload);
    // The sequence number's low byte lies inside the checksummed span and leaves the framing
    // (sync word, length) as it was: the frame arrives whole but fails its trailer.
    if (faultApplies(Fault::CorruptReply))
        frame[7] = char(frame[7] ^ 0x5A);
    if (faultApplies(Fault::GarbageBefore))
        queueWrite(m_garbage, 0);
    if (faultApplies(Fault::SplitFrames)) {
        int from = 0;
        // Offsets that do not increase, or that fall outside the frame, are skipped. For a 40-byte
        // frame with cuts {10, 25}, bytes 0–9 go at once, 10–24 and then 25–39 each wait
        // `m_splitDelay`, and only the last piece signals completion.
        for (int cut : m_splitOffsets) {
            if (cut <= from || cut >= frame.size())
                continue;
            queueWrite(frame.mid(from, cut - from), from == 0 ? 0 : m_splitDelay);
            from = cut;
        }
        queueWrite(frame.mid(from), from == 0 ? 0 : m_splitDelay, commandId);
    } else {
        const bool delayed = m_replyDelay > 0 && (m_replyDelayFor == 0 || m_replyDelayFor == m_request);
        queueWrite(frame, delayed ? m_replyDelay : 0, commandId);
    }
    // This counts replies made; a delayed reply may not have been written yet.
    ++m_repliesSent;
    emit replySent(commandId);
}

void KivSimController::queueWrite(const QByteArray& bytes, int delayMs, quint16 completes)
{
    m_outbox.append({bytes, delayMs, completes});
    // While the timer is running, the new piece waits behind the delayed one, so write order
    // always follows queue order.
    if (!m_pumpTimer->isActive())
        pump();
}

// Writes the queued pieces in order, waiting before each one as long as it asks.
void KivSimController::pump()
{
    while (!m_outbox.isEmpty()) {
        Pending& next = m_outbox.first();
        if (next.delayMs > 0) {
            // The delay is cleared before waiting, so when the timer fires `pump` writes this
            // piece instead of waiting again.
            m_pumpTimer->start(next.delayMs);
            next.delayMs = 0;
            return;
        }
        m_pty->write(next.bytes);
        const quint16 completes = next.completes;
        m_outbox.removeFirst();
        // Only the piece that carries a reply's last bytes reports that reply as written.
        if (completes)
            emit replyWritten(completes);
    }
}

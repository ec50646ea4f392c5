#pragma once

#include "sim/frames.h"
#include "sim/live.h"
#include "sim/loader.h"
#include "sim/parameters.h"

#include <QObject>
#include <QPair>
#include <QString>

class KivSimPty;
class QTimer;

// A simulated Zor One on a pseudo-terminal. It answers the program's frames as the real
// controller does, and lets a test pick what goes wrong.
class KivSimController : public QObject
{
    Q_OBJECT

public:
    enum class Mode { Application, Loader, FlightLog };
    enum class Fault {
        None,
        Silence,        // replies are not sent
        SecondTryOnly,  // a request is answered only when it comes a second time in a row
        GarbageBefore,  // garbage bytes go out before each reply
        SplitFrames,    // each reply is written in pieces, cut at the split offsets
        ForcedResult,   // each reply carries the forced result byte
        LostRequest,    // a request is lost on its way: neither acted on nor answered
        CorruptReply,   // a reply arrives with one byte changed, so its checksum trailer no longer matches
    };

    explicit KivSimController(QObject* parent = nullptr);
    ~KivSimController() override;

    bool start();
    QString portPath() const;
    bool isPortOpen() const;
    Mode mode() const { return m_mode; }

    // A fault applies to the next `count` replies (or requests, for SecondTryOnly); -1: until
    // another fault is set. With `onlyFor`, only replies to that request identifier count.
    void setFault(Fault fault, int count = -1, quint16 onlyFor = 0);
    Fault fault() const { return m_fault; }
    void setSplitOffsets(const QList<int>& offsets) { m_splitOffsets = offsets; }
    void setSplitDelay(int ms) { m_splitDelay = ms; }
    void setForcedResult(quint8 result) { m_forcedResult = result; }
    void setGarbage(const QByteArray& garbage) { m_garbage = garbage; }
    // Replies (to `onlyFor` alone, when given) leave `ms` after their request came in.
    void setReplyDelay(int ms, quint16 onlyFor = 0)
    {
        m_replyDelay = ms;
        m_replyDelayFor = onlyFor;
    }

    void vanish();    // the port disappears
    bool comeBack();  // a new port appears, in the same mode
    void powerCycle(); // the port disappears and comes back running the application
    void setScanResult(quint8 result) { m_scanResult = result; } // 254 asks for new firmware
    // A controller still in its loader (an earlier upgrade that never finished): it starts there
    // and answers only what a loader answers. Call before start().
    void startInLoader() { m_mode = Mode::Loader; }
    void setLoaderDelay(int ms) { m_loaderDelay = ms; }
    // A loader that never answers (a controller whose loader is broken or was never reached).
    void setLoaderSilent(bool silent) { m_loaderSilent = silent; }
    // After the end of an image, restart into the application as a power cycle would, `ms` later
    // (-1: stay in the loader until powerCycle(), as the real controller does). The demo restarts,
    // since its user cannot pull a plug.
    void setRestartAfterImage(int ms) { m_restartAfterImage = ms; }
    // Every frame the loader answered with the same port: tells a test the loader was reached.
    int loaderProbes() const { return m_loaderProbes; }
    void setImuCheckDelay(int ms) { m_imuCheckDelay = ms; }
    // The output check: after 0x239 the named channel moves, and further 0x23A frames report its
    // progress every `ms` until it reaches 100.
    void setFeedbackStep(int ms) { m_feedbackStepMs = ms; }

    // The flight mode in every header: the fixed status.flightMode, or the one the control-mode
    // switch (channel 4) selects.
    void setFlightModeFollowsSwitch(bool follow) { m_modeFollowsSwitch = follow; }
    bool flightModeFollowsSwitch() const { return m_modeFollowsSwitch; }
    // The pilot puts the switch into a mode and leaves it there (0 MANU, 1 AUTO, 2 ATTI, 3 F.S.);
    // the controller reports the mode from then on.
    void setControlMode(quint8 mode);
    // The flight mode reported now.
    quint8 flightMode() const;
    void sendLog(const QByteArray& text, quint8 code = 0);
    // Bytes on the line that belong to no frame (noise, a half frame), sent after any reply
    // still waiting to go out.
    void sendRaw(const QByteArray& bytes) { queueWrite(bytes, 0); }
    // The result byte of the stick-position replies: 0 the positions are usable, 2 or 3 they
    // are not.
    void setStickResult(quint8 result) { m_stickResult = result; }
    quint8 stickResult() const { return m_stickResult; }

    KivSimStatus status;
    KivSimParameters parameters;
    KivSimLive live;
    KivSimLoader loader;

    // Every frame received with a sound checksum trailer, in order.
    const QList<KivSimFrame>& received() const { return m_received; }
    QList<quint16> receivedIds() const;
    void clearReceived() { m_received.clear(); }
    // Frames whose trailer did not match: neither handled nor answered, and kept for the whole
    // run (clearReceived leaves them).
    int badFrames() const { return int(m_badFrames.size()); }
    const QList<KivSimFrame>& rejected() const { return m_badFrames; }
    int repliesSent() const { return m_repliesSent; }

signals:
    void frameReceived(quint16 commandId);
    void badFrameReceived(quint16 commandId);
    void replySent(quint16 commandId);    // a reply was made (it may still wait to be written)
    void replyWritten(quint16 commandId); // ...and its last byte went out on the port
    void portChanged(const QString& path); // empty when the port vanished

private:
    void onBytes(const QByteArray& bytes);
    void handle(const KivSimFrame& frame);
    void handleApplication(const KivSimFrame& frame);
    void handleLoader(const KivSimFrame& frame);
    void reply(quint16 commandId, quint8 result, const QByteArray& payload = {});
    void acknowledge(quint16 commandId) { reply(KivSimParameters::acknowledgementFor(commandId), 1); }
    bool faultApplies(Fault fault);
    void queueWrite(const QByteArray& bytes, int delayMs, quint16 completes = 0);
    void pump();
    void enterLoader();
    void startFeedback(quint16 channel);
    void reportFeedback();

    KivSimPty* m_pty;
    Mode m_mode = Mode::Application;
    QByteArray m_inbox;
    QList<KivSimFrame> m_received;
    QList<KivSimFrame> m_badFrames;
    int m_repliesSent = 0;

    Fault m_fault = Fault::None;
    int m_faultCount = -1;
    quint16 m_faultOnlyFor = 0;
    quint16 m_request = 0; // the request being answered
    QList<int> m_splitOffsets;
    int m_splitDelay = 30;
    quint8 m_forcedResult = 0;
    QByteArray m_garbage = QByteArray::fromHex("00FF55AA55AA0100A5");
    int m_replyDelay = 0;
    quint16 m_replyDelayFor = 0;
    int m_ignoredId = -1;

    quint8 m_scanResult = 1;
    quint8 m_stickResult = 0;
    int m_loaderDelay = 300;
    bool m_loaderSilent = false;
    int m_restartAfterImage = -1;
    int m_loaderProbes = 0;
    int m_imuCheckDelay = 1500;
    int m_feedbackStepMs = 250;
    bool m_modeFollowsSwitch = false;
    quint16 m_feedbackChannel = 0;
    quint16 m_feedbackProgress = 0;
    QTimer* m_feedbackTimer;

    struct Pending
    {
        QByteArray bytes;
        int delayMs;      // before writing them
        quint16 completes; // the reply whose last bytes these are, if any
    };
    QList<Pending> m_outbox;
    QTimer* m_pumpTimer;
};

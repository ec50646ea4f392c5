#pragma once

#include "link/createfileloopthread.h"
#include "link/iothread.h"
#include "model/mvc.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <memory>

class KivAppModel;
class KivCommand;
class KivCommunicationController;
class KivPortEnumerator;
class KivSerialMon;
class KivState;
class KivVer4Factory;
class KivVer4Parser;

// Finds the port behind which the controller answers, keeps it open, sends commands on it and
// hands every received chunk to the parser. As view 0 of the model it learns that a reply has
// been stored, drops the acknowledged command and returns the link to the state that sent it.
class KivSerialManager : public QObject, public KivMVC::KivView
{
    Q_OBJECT

public:
    // A port that was listed but could not be opened for lack of permission.
    struct PortProblem
    {
        QString portName;
        QString reason;
    };

    explicit KivSerialManager(KivCommunicationController* controller);
    ~KivSerialManager() override;

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel*) override {}

    // Timers.
    void run();
    void sleep();
    void delayRun(int ms);
    bool isRunning() const { return m_monitorTimer.isActive() || m_commandTimer.isActive(); }

    // States.
    void changeState(KivState* next);
    void resumeState(KivState* fallback);
    KivState* state() const { return m_state; }
    KivState* lastLiveState() const { return m_lastLiveState; }

    // The command queue.
    KivVer4Factory* factory() const { return m_factory.get(); }
    void enqueue(KivCommand* command);
    void clearQueue();
    void popCommand();
    bool sendNextQueued(int& interval);
    void sendRequest(quint16 commandId);
    void readAll();
    void writeAll(KivAppModel* model);
    const QList<KivCommand*>& commandQueue() const { return m_commandQueue; }
    // Whether a command went out and its reply has not come yet: a sending state that takes over
    // from Wait before the reply (a page changed the state) waits for it before sending again.
    bool isReplyOutstanding() const { return m_replyOutstanding; }
    // Whether the head of the queue has been sent and its reply has not come yet.
    bool isHeadAwaitingReply() const { return m_awaitingReply && !m_commandQueue.isEmpty() && m_commandQueue.first() == m_awaitingReply; }
    int queueLength() const { return int(m_commandQueue.size()); }

    // Sending.
    bool sendCommand(KivCommand* command);
    bool sendAndDelete(KivCommand* command);
    bool sendTo(KivSerialMon* monitor, KivCommand* command);

    // Ports.
    void startScan();
    bool isScanPending() const { return m_scanPending; }
    QThread* scanThread() { return &m_scanThread; }
    QSerialPort* openPort(const QString& portName);
    void storeCorrectPort(KivSerialMon* monitor);
    void openCorrectPort();
    void closeCorrectPort();
    void closePort(KivSerialMon*& monitor);
    void closeAllPorts();
    // Closes every port and forgets them all, the controller's too: after the controller restarts
    // into its loader, the loader's port is found by a new scan.
    void forgetAllPorts();
    bool hasCorrectPort() const { return m_correctPort != nullptr; }
    bool isCorrectPortOpen() const;
    bool portTimeout(KivSerialMon* monitor);
    KivSerialMon* correctPort() const { return m_correctPort; }
    const QList<KivSerialMon*>& candidates() const { return m_candidates; }

    // Where the scan looks for ports (the machine's ports by default).
    void setPortEnumerator(std::shared_ptr<KivPortEnumerator> enumerator);
    std::shared_ptr<KivPortEnumerator> portEnumerator() const { return m_enumerator; }
    // How the open thread opens a port (tests make ports fail through it).
    void setPortOpener(std::shared_ptr<KivPortOpener> opener);

    QList<PortProblem> portProblems() const { return m_portProblems.values(); }

    KivCommunicationController* controller() const { return m_controller; }

signals:
    // A listed port could not be opened for lack of permission (once per port and run).
    void portProblemFound(const QString& portName, const QString& reason);
    // A command's way through the queue: it is queued, then either acknowledged by the
    // controller's reply or dropped unanswered (queue cleared: disconnection, another page's or
    // command's batch). The command is valid only while the signal runs.
    void commandQueued(const KivCommand* command);
    void commandAcknowledged(const KivCommand* command);
    void commandDropped(const KivCommand* command);
    // The link moved to another state.
    void stateChanged(KivState* state);
    // The controller's port gave no reply in time and is closed to be opened again.
    void replyTimedOut(quint16 lastSentId);

public slots:
    void slotMonitor();
    void slotCommand();
    void handleSerialScanThreadFinished();
    void handleIOthreadFinished();
    void handleDelayRun();
    void ParseCommand(char* buffer, qint64 length);

private:
    void dropMonitor(KivSerialMon* monitor);
    void forgetLateAnswers();

    QTimer m_monitorTimer;
    QTimer m_commandTimer;
    KivState* m_state = nullptr;
    // The queued command whose reply is awaited: set when the head of the queue goes out, cleared
    // when a state's own poll goes out instead, when a reply arrives and when the command leaves
    // the queue. Only a reply to this command may drop the head.
    const KivCommand* m_awaitingReply = nullptr;
    // A frame went out on the controller's port and no reply has come since (nor has the port
    // been closed after the reply time-out). The controller takes one command at a time.
    bool m_replyOutstanding = false;
    quint16 m_lastSentId = 0; // the command that went out last on the controller's port
    bool m_replyAccepted = false; // set by update() when a frame is taken as the awaited reply
    // Replies carry nothing that names the command they answer: the link relies on one answer
    // per command. After a reply time-out a slow controller may still answer what timed out, and
    // a command sent while another's reply is on its way leaves two answers in flight; a late
    // answer would then be taken for the answer to a newer command, which could be reported
    // written although the controller never got it. So the link sends the scan request and takes
    // no reply as an answer until the scan's answer (which comes after every earlier answer)
    // arrives. A queued command that timed out is first sent again as it is, since whatever
    // answers next answers it (AfterReply). Not for the loader, which answers no scan request.
    enum class Resync { None, AfterReply, Owed, Sent };
    Resync m_resync = Resync::None;
    const KivCommand* m_timedOutHead = nullptr; // the queued command sent again while AfterReply
    // From the start of a scan until its ports have been probed: a monitor tick in between must
    // not start another scan while the results are still being handled.
    bool m_scanPending = false;
    KivState* m_lastLiveState = nullptr;
    QList<KivCommand*> m_commandQueue;
    QList<KivSerialMon*> m_candidates;
    KivSerialMon* m_correctPort = nullptr;
    KivCommunicationController* m_controller;
    std::unique_ptr<KivVer4Parser> m_parser;
    std::unique_ptr<KivVer4Factory> m_factory;
    KivCreateFileLoopThread m_scanThread;
    KivIOThread m_ioThread;
    std::shared_ptr<KivPortEnumerator> m_enumerator;
    QList<KivState*> m_states; // the ten state singletons, owned
    QMap<QString, PortProblem> m_portProblems;
};

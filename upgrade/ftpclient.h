#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

// A small FTP client for the firmware server: connect, log in, change directory, get a file into
// memory, close. Commands are queued and run together on a worker thread (libcurl); results come
// back as queued signals, so no transfer ever blocks the GUI thread.
class KivFtpClient : public QObject
{
    Q_OBJECT

public:
    enum State { Unconnected, HostLookup, Connecting, Connected, LoggedIn, Closing };
    enum Command { None, ConnectToHost, Login, Cd, Get, Close };

    explicit KivFtpClient(QObject* parent = nullptr);
    ~KivFtpClient() override; // stops a running transfer and waits for its thread

    // Each returns the command's id; the queue starts when control returns to the event loop.
    int connectToHost(const QString& host, quint16 port = 21);
    int login(const QString& user, const QString& password);
    int cd(const QString& directory);
    int get(const QString& file);
    int close();

    // A file larger than this fails the transfer (0: no bound).
    void setMaxSize(qint64 bytes) { m_maxSize = bytes; }
    // Stops a running transfer within a fraction of a second and drops the queued commands.
    void abort();
    void clearPendingCommands();

    QByteArray data() const { return m_data; }
    // Why the last transfer failed, in words a user understands.
    QString errorString() const { return m_error; }
    // Whether it failed because the file was larger than the bound.
    bool isTooLarge() const { return m_tooLarge; }
    bool isRunning() const { return m_running; }

signals:
    void done(bool error);
    void stateChanged(int state);
    void commandStarted(int id);
    void commandFinished(int id, bool error);
    void dataTransferProgress(qint64 done, qint64 total);

private:
    struct Queued
    {
        int id;
        Command command;
        QString argument1;
        QString argument2;
    };
    struct Shared
    {
        std::atomic<bool> abort{false};
    };
    int queue(Command command, const QString& a1 = {}, const QString& a2 = {});
    void startQueue();
    void finishQueue(bool error, const QString& message, const QByteArray& data, bool tooLarge = false);
    static QString reasonFor(int curlCode);
    void setState(State state);

    QList<Queued> m_queue;
    QList<Queued> m_runningCommands;
    int m_nextId = 1;
    quint64 m_transfer = 0; // moved on by abort: a result already on its way is dropped
    bool m_startScheduled = false;
    bool m_running = false;
    State m_state = Unconnected;
    qint64 m_maxSize = 0;
    QByteArray m_data;
    QString m_error;
    bool m_tooLarge = false;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

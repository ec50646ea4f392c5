#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// What the echo test needs of a socket. The real one is an ICMP socket; tests give a fake that
// answers, or never does, without sending anything anywhere.
class KivEchoSocket
{
public:
    virtual ~KivEchoSocket() = default;
    // Empty when the socket is ready, else the failing call ("socket()").
    virtual QString open() = 0;
    // `destination` is an IPv4 address in host byte order.
    virtual bool send(const QByteArray& packet, quint32 destination) = 0;
    // 1 readable, 0 time-out, -1 failure.
    virtual int waitReadable(int ms) = 0;
    // One datagram; empty with `ok` false on failure. `source` gets the sender (host order).
    virtual QByteArray receive(bool* ok, quint32* source) = 0;
    // Whether received datagrams start with the IPv4 header (raw sockets) or with the ICMP
    // message (the unprivileged datagram socket).
    virtual bool includesIpHeader() const = 0;
    virtual bool close() = 0;
};

// An ICMP socket: the unprivileged datagram kind where the system allows it, else a raw one.
class KivIcmpSocket : public KivEchoSocket
{
public:
    ~KivIcmpSocket() override;
    QString open() override;
    bool send(const QByteArray& packet, quint32 destination) override;
    int waitReadable(int ms) override;
    QByteArray receive(bool* ok, quint32* source) override;
    bool includesIpHeader() const override { return m_raw; }
    bool close() override;

private:
    int m_fd = -1;
    bool m_raw = false;
};

// Tests by ICMP echo whether the firmware server can be reached. Batches of echoes run on a
// worker thread; every signal is delivered in the monitor's own thread.
class KivNetworkMonitor : public QObject
{
    Q_OBJECT

public:
    using SocketFactory = std::function<std::unique_ptr<KivEchoSocket>()>;

    static constexpr int echoTimeout = 1000;
    static constexpr int echoPause = 100;
    static constexpr int requestSize = 45;

    // `host` in dotted form (or a name); `factory` makes the socket (an ICMP socket by default).
    explicit KivNetworkMonitor(const QString& host, SocketFactory factory = {}, QObject* parent = nullptr);
    ~KivNetworkMonitor() override;

    // Starts a batch of `count` echoes.
    void ping(int count);
    // Ends a running batch after its current echo; it reports no further answer and no end.
    void stop();
    int consecutiveTimeouts() const;

    // The RFC 1071 Internet checksum: 16-bit little-endian words, an odd last byte as the low
    // byte of a word, carries folded twice, complemented.
    static quint16 internetChecksum(const QByteArray& bytes);
    // The 45-byte echo request with the given identifier, sequence and tick count.
    static QByteArray echoRequest(quint16 identifier, quint16 sequence, quint32 tick);

signals:
    void messageTimeout(int count);
    void messageError(const QString& errMessage);
    void messageConnect(int ms);
    void messagePingFinished();

private:
    void run();
    void runBatch(quint64 batch);
    void echo(int index, quint64 batch);
    bool isCurrent(quint64 batch);
    // Posts to the monitor's thread; answers and ends of a batch that was stopped meanwhile are dropped.
    void post(std::function<void()> f, quint64 batch = 0);

    const QString m_host;
    SocketFactory m_factory;
    std::unique_ptr<KivEchoSocket> m_socket; // the worker's
    quint32 m_destination = 0;
    bool m_ready = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    bool m_request = false;
    bool m_stopped = false;
    int m_count = 0;
    quint64 m_batch = 0;      // which batch is current: a stop or a new ping moves it on
    int m_timeouts = 0;       // consecutive; only a reply resets it
    std::thread m_thread;
};

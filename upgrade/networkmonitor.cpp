/*
 * Pings one host with ICMP echo requests on a worker thread and reports replies, timeouts and
 * errors to the owning object through queued calls. The constructor starts the thread. The thread
 * opens a socket, preferring a datagram ICMP socket and falling back to raw, resolves the host
 * once and then sleeps until ping or stop changes the state shared under the mutex. Each ping or
 * stop advances the batch number. A batch sends up to count echoes a pause apart, and a result
 * tagged with its batch is dropped once the number has moved on. The destructor sets the quit flag
 * and joins the thread.
 */
#include "upgrade/networkmonitor.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcEcho, "zor.echo", QtInfoMsg)

namespace {

quint32 tickCount()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Milliseconds of the monotonic clock, wrapping at 2^32; only differences of two ticks are
    // used, and unsigned subtraction keeps them right across the wrap.
    return quint32(quint64(ts.tv_sec) * 1000 + quint64(ts.tv_nsec) / 1000000);
}

// Little-endian read; the caller checks that at + 3 lies inside b.
quint32 readLe32(const QByteArray& b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
         | quint32(quint8(b[at + 3])) << 24;
}

// The process-wide identifier and sequence counters; only the worker threads use them.
std::atomic<quint32> s_identifier{1};
std::atomic<quint32> s_sequence{1};

} // namespace

// --- the ICMP socket ---

KivIcmpSocket::~KivIcmpSocket()
{
    close();
}

QString KivIcmpSocket::open()
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    m_raw = false;
    if (m_fd < 0) {
        m_fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        m_raw = true;
    }
    // An empty string means success; otherwise the name of the call that failed.
    return m_fd < 0 ? QStringLiteral("socket()") : QString();
}

bool KivIcmpSocket::send(const QByteArray& packet, quint32 destination)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // destination is in host byte order.
    to.sin_addr.s_addr = htonl(destination);
    // Succeeds only when the whole packet went out in one call.
    return ::sendto(m_fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to)
        == packet.size();
}

int KivIcmpSocket::waitReadable(int ms)
{
    pollfd p{m_fd, POLLIN, 0};
    const int n = ::poll(&p, 1, ms);
    // A signal interrupting poll counts as a timeout, so the caller's slice loop simply waits
    // again.
    if (n < 0)
        return errno == EINTR ? 0 : -1;
    return n > 0 ? 1 : 0;
}

QByteArray KivIcmpSocket::receive(bool* ok, quint32* source)
{
    QByteArray buffer(321, 0);
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    // With a datagram socket a reply longer than the buffer is cut to it.
    const ssize_t n = ::recvfrom(m_fd, buffer.data(), size_t(buffer.size()), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    *ok = n >= 0;
    if (n < 0)
        return {};
    *source = ntohl(from.sin_addr.s_addr);
    buffer.truncate(n);
    return buffer;
}

bool KivIcmpSocket::close()
{
    if (m_fd < 0)
        return true;
    const bool closed = ::close(m_fd) == 0;
    // Reset even when close fails, so a second close, as from the destructor, does nothing.
    m_fd = -1;
    return closed;
}

// --- the monitor ---

quint16 KivNetworkMonitor::internetChecksum(const QByteArray& bytes)
{
    quint32 sum = 0;
    const int n = int(bytes.size());
    // One's complement sum of 16-bit words read low byte first, matching the checksum stored low
    // byte first; e.g. the bytes 08 00 sum to 0x0008 and give 0xFFF7.
    for (int i = 0; i + 1 < n; i += 2)
        sum += quint32(quint8(bytes[i])) | quint32(quint8(bytes[i + 1])) << 8;
    if (n % 2)
        sum += quint8(bytes[n - 1]);
    // The first fold can leave a carry in bit 16; the second adds it back, and the cast drops what
    // is left above.
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    return quint16(~sum);
}

QByteArray KivNetworkMonitor::echoRequest(quint16 identifier, quint16 sequence, quint32 tick)
{
    // The checksum field stays zero while the checksum is computed over the packet.
    QByteArray p(requestSize, 0);
    p[0] = 8; // echo request
    p[1] = 0;
    p[4] = char(identifier & 0xFF);
    p[5] = char(identifier >> 8);
    p[6] = char(sequence & 0xFF);
    p[7] = char(sequence >> 8);
    p[8] = 0;
    for (int i = 0; i < 4; ++i)
        p[9 + i] = char((tick >> (8 * i)) & 0xFF);
    for (int i = 0; i < 32; ++i)
        p[13 + i] = char(0x20 + i);
    const quint16 sum = internetChecksum(p);
    p[2] = char(sum & 0xFF);
    p[3] = char(sum >> 8);
    return p;
}

KivNetworkMonitor::KivNetworkMonitor(const QString& host, SocketFactory factory, QObject* parent)
    : QObject(parent), m_host(host), m_factory(std::move(factory))
{
    if (!m_factory)
        m_factory = [] { return std::make_unique<KivIcmpSocket>(); };
    // Started last, so run sees the factory already set.
    m_thread = std::thread([this] { run(); });
}

KivNetworkMonitor::~KivNetworkMonitor()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_quit = true;
        // Moving the batch on drops results already posted; m_quit ends the wait loop, the pause
        // and an echo's reply wait.
        ++m_batch;
    }
    m_wake.notify_all();
    m_thread.join();
}

void KivNetworkMonitor::ping(int count)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = false;
        m_count = count;
        // A new batch ends the running one at its next check; its pending results are dropped.
        ++m_batch;
        m_request = true;
    }
    m_wake.notify_all();
}

void KivNetworkMonitor::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_count = 0;
        m_stopped = true;
        m_request = false;
        ++m_batch;
    }
    m_wake.notify_all();
}

int KivNetworkMonitor::consecutiveTimeouts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timeouts;
}

bool KivNetworkMonitor::isCurrent(quint64 batch)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return batch == m_batch && !m_stopped && !m_quit;
}

void KivNetworkMonitor::post(std::function<void()> f, quint64 batch)
{
    QMetaObject::invokeMethod(this, [this, f = std::move(f), batch] {
        // Batch 0 is always delivered; otherwise the check runs at delivery on the object's
        // thread, so a batch replaced in the meantime is skipped.
        if (batch && !isCurrent(batch))
            return;
        f();
    }, Qt::QueuedConnection);
}

void KivNetworkMonitor::run()
{
    m_socket = m_factory();
    const QString error = m_socket ? m_socket->open() : QStringLiteral("socket()");
    if (!error.isEmpty()) {
        m_socket.reset();
        post([this, error] { emit messageError(error); });
    } else {
        in_addr address{};
        // A dotted address is taken as it is; otherwise the name is looked up, IPv4 only.
        bool resolved = ::inet_pton(AF_INET, m_host.toLatin1().constData(), &address) == 1;
        if (!resolved) {
            addrinfo hints{};
            hints.ai_family = AF_INET;
            addrinfo* found = nullptr;
            if (::getaddrinfo(m_host.toUtf8().constData(), nullptr, &hints, &found) == 0 && found) {
                address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
                resolved = true;
                ::freeaddrinfo(found);
            }
        }
        if (resolved) {
            m_destination = ntohl(address.s_addr);
            m_ready = true;
        } else {
            const QString text = QStringLiteral("Host not found: ") + m_host;
            post([this, text] { emit messageError(text); });
        }
    }

    for (;;) {
        quint64 batch = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || m_request; });
            if (m_quit)
                break;
            // Cleared under the lock with the batch taken at once, so a ping arriving during a
            // batch starts another one afterwards.
            m_request = false;
            batch = m_batch;
        }
        runBatch(batch);
    }
    if (m_socket && !m_socket->close())
        post([this] { emit messageError(QStringLiteral("closesocket()")); });
    m_socket.reset();
}

void KivNetworkMonitor::runBatch(quint64 batch)
{
    // Without a socket the batch still runs and each echo counts as a timeout.
    if (!m_ready)
        post([this] { emit messageError(QStringLiteral("socket()")); });
    for (int i = 0;; ++i) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Checked before each echo, so ping, stop or destruction ends the batch after the
            // current echo.
            if (i >= m_count || batch != m_batch || m_quit)
                break;
        }
        echo(i, batch);
        std::unique_lock<std::mutex> lock(m_mutex);
        // Only quit cuts the pause short; a new ping is noticed once the pause has passed.
        if (m_wake.wait_for(lock, std::chrono::milliseconds(echoPause), [this] { return m_quit; }))
            return;
    }
    // Tied to the batch, so a replaced or stopped batch reports no finish.
    post([this] { emit messagePingFinished(); }, batch);
}

void KivNetworkMonitor::echo(int index, quint64 batch)
{
    auto timedOut = [this] {
        int before = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // before is the count without this timeout: the first timeout after a reply emits 0.
            before = m_timeouts++;
        }
        post([this, before] { emit messageTimeout(before); });
    };
    // Without a socket no echo can go out: each one counts as unanswered, so the server check fails.
    if (!m_ready) {
        timedOut();
        return;
    }
    // Counters shared by all monitors, cut to 16 bits.
    const QByteArray request = echoRequest(quint16(s_identifier++), quint16(s_sequence++), tickCount());
    if (!m_socket->send(request, m_destination))
        post([this] { emit messageError(QStringLiteral("sendto()")); });

    // Waited for in slices, so that destroying the monitor never waits a whole second.
    int waited = 0;
    int readable = 0;
    while (waited < echoTimeout) {
        readable = m_socket->waitReadable(qMin(100, echoTimeout - waited));
        if (readable != 0)
            break;
        // Counts a full slice even when poll returned early after a signal.
        waited += 100;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_quit)
            return;
    }
    if (readable < 0) {
        post([this] { emit messageError(QStringLiteral("select()")); });
        return;
    }
    if (readable == 0) {
        timedOut();
        return;
    }
    bool ok = false;
    quint32 source = 0;
    const QByteArray reply = m_socket->receive(&ok, &source);
    if (!ok) {
        post([this] { emit messageError(QStringLiteral("recvfrom()")); });
        return;
    }
    // With the IP header in front, the echoed tick starts at 29 and the TTL is byte 8 of that
    // header; without it the tick starts at 9 and no TTL is read.
    const int timeAt = m_socket->includesIpHeader() ? 29 : 9;
    const int ttl = m_socket->includesIpHeader() && reply.size() > 8 ? quint8(reply[8]) : 0;
    // A reply too short to hold the tick reports a round trip of 0.
    const int roundTrip = reply.size() >= timeAt + 4 ? int(tickCount() - readLe32(reply, timeAt)) : 0;
    in_addr from{};
    from.s_addr = htonl(source);
    char dotted[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from, dotted, sizeof dotted);
    qCDebug(lcEcho, "Reply[%d] from: %s: bytes=%d time=%dms TTL=%d", index + 1, dotted, 32, roundTrip, ttl);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A reply ends the run of timeouts.
        m_timeouts = 0;
    }
    post([this, roundTrip] { emit messageConnect(roundTrip); }, batch);
}

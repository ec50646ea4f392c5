/*
 * Gives an FTP client with a queued, command-by-command interface on top of libcurl.
 * connectToHost, login, cd, get and close only queue commands and return ids. A zero-delay timer
 * starts the batch, which startQueue folds into one URL, user and password and runs as a single
 * libcurl transfer on a worker thread. The worker posts progress and its result back to the
 * object's thread. finishQueue then emits commandFinished for each command of the batch and done,
 * and starts commands queued meanwhile. A per-transfer abort flag and a transfer counter let abort
 * and the destructor stop the worker and discard results of a transfer that is no longer current.
 */
#include "upgrade/ftpclient.h"

#include <QMetaObject>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

// curl_global_init must run once before any handle and is not thread-safe; call_once lets every
// constructor call this.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on the worker thread's stack and reaches writeData and progress through CURLOPT_WRITEDATA
// and CURLOPT_XFERINFODATA; abort points into the Shared object the worker's lambda keeps alive.
struct Transfer
{
    QByteArray data;
    qint64 maxSize = 0;
    bool tooLarge = false;
    std::atomic<bool>* abort = nullptr;
    QObject* context = nullptr;
    KivFtpClient* client = nullptr;
    qint64 lastReported = -1;
};

size_t writeData(char* ptr, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A maxSize of 0 means no limit. Example: maxSize 2097152 with 2097000 bytes held and a
    // 1000-byte chunk gives 2098000, so tooLarge is set and returning 0 instead of n makes libcurl
    // end the transfer.
    if (t->maxSize > 0 && t->data.size() + qint64(n) > t->maxSize) {
        t->tooLarge = true;
        return 0; // fails the transfer
    }
    t->data.append(ptr, qsizetype(n));
    return n;
}

int progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    // A nonzero return makes libcurl abort the transfer.
    if (t->abort->load())
        return 1;
    // Unchanged counts and the 0 of 0 calls made before anything is known are not posted; the
    // queued invocation emits the signal in the client's thread, not the worker's.
    if (now != t->lastReported && (now > 0 || total > 0)) {
        t->lastReported = now;
        KivFtpClient* client = t->client;
        const qint64 done = now;
        const qint64 all = total;
        QMetaObject::invokeMethod(client, [client, done, all] { emit client->dataTransferProgress(done, all); },
                                  Qt::QueuedConnection);
    }
    return 0;
}

// The path of `file` in `directory` as an FTP URL path: each part percent-encoded, so a name
// cannot smuggle a second command or leave the directory.
QString urlPath(const QString& directory, const QString& file)
{
    // SkipEmptyParts drops doubled and trailing slashes: directory "fw//v2/" with file "a b.bin"
    // gives "/fw/v2/a%20b.bin", and both empty give "/".
    QStringList parts;
    for (const QString& part : directory.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << QString::fromLatin1(QUrl::toPercentEncoding(part));
    QString path = QStringLiteral("/") + parts.join(QLatin1Char('/'));
    if (!parts.isEmpty())
        path += QLatin1Char('/');
    if (!file.isEmpty())
        path += QString::fromLatin1(QUrl::toPercentEncoding(file));
    return path;
}

} // namespace

KivFtpClient::KivFtpClient(QObject* parent) : QObject(parent)
{
    initCurlOnce();
}

KivFtpClient::~KivFtpClient()
{
    // With the flag set the worker leaves its loop within about 50 ms and posts nothing, so the
    // join does not wait for the whole transfer.
    if (m_shared)
        m_shared->abort = true;
    if (m_thread.joinable())
        m_thread.join();
}

int KivFtpClient::queue(Command command, const QString& a1, const QString& a2)
{
    const int id = m_nextId++;
    m_queue.append({id, command, a1, a2});
    // Deferring the start by a zero timer gathers every call made in one event-loop turn into one
    // batch; while a batch runs, new commands wait in m_queue for finishQueue.
    if (!m_startScheduled && !m_running) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &KivFtpClient::startQueue);
    }
    return id;
}

int KivFtpClient::connectToHost(const QString& host, quint16 port)
{
    return queue(ConnectToHost, host, QString::number(port));
}

int KivFtpClient::login(const QString& user, const QString& password)
{
    return queue(Login, user, password);
}

int KivFtpClient::cd(const QString& directory)
{
    return queue(Cd, directory);
}

int KivFtpClient::get(const QString& file)
{
    return queue(Get, file);
}

int KivFtpClient::close()
{
    return queue(Close);
}

void KivFtpClient::clearPendingCommands()
{
    // Only commands not yet started are dropped; a running batch goes on.
    m_queue.clear();
}

void KivFtpClient::abort()
{
    m_queue.clear();
    // Bumping the counter makes any result the old worker already posted fail the transfer ==
    // m_transfer check.
    ++m_transfer;
    if (m_shared)
        m_shared->abort = true;
    // The worker looks at the flag at least every 50 ms.
    if (m_thread.joinable())
        m_thread.join();
    // No commandFinished or done is emitted for the aborted batch; only the state returns to
    // Unconnected.
    if (m_running) {
        m_running = false;
        m_runningCommands.clear();
        setState(Unconnected);
    }
}

void KivFtpClient::setState(State state)
{
    // A repeated state emits nothing.
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void KivFtpClient::startQueue()
{
    m_startScheduled = false;
    if (m_running || m_queue.isEmpty())
        return;
    m_runningCommands = m_queue;
    m_queue.clear();

    QString host;
    int port = 21;
    QString user = QStringLiteral("anonymous");
    QString password;
    QString directory;
    QString file;
    // Later commands win: the last host and login are used, a relative Cd is appended and an
    // absolute one replaces. Example: cd("pub"), cd("fw") give "pub/fw"; a following cd("/x")
    // gives "/x". Without Login the user is anonymous with an empty password.
    for (const Queued& q : std::as_const(m_runningCommands)) {
        switch (q.command) {
        case ConnectToHost: host = q.argument1; port = q.argument2.toInt(); break;
        case Login: user = q.argument1; password = q.argument2; break;
        case Cd: directory = directory.isEmpty() || q.argument1.startsWith(QLatin1Char('/')) ? q.argument1 : directory + QLatin1Char('/') + q.argument1; break;
        case Get: file = q.argument1; break;
        default: break;
        }
    }
    // Going through finishQueue still gives each command its commandFinished.
    if (host.isEmpty()) {
        finishQueue(true, tr("No host to connect to."), {});
        return;
    }

    // The previous worker may still be ending after posting its result; assigning to a joinable
    // std::thread would call std::terminate.
    if (m_thread.joinable())
        m_thread.join();
    m_running = true;
    m_data.clear();
    m_error.clear();
    m_tooLarge = false;
    // Each transfer gets its own Shared, so a flag set for an old worker never stops the new one.
    m_shared = std::make_shared<Shared>();
    setState(Connecting);
    for (const Queued& q : std::as_const(m_runningCommands))
        emit commandStarted(q.id);

    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host);
    url.setPort(port);
    // QUrl supplies only scheme, host and port; the path, already percent-encoded by urlPath, is
    // appended to its text.
    const QByteArray urlText = url.toString(QUrl::FullyEncoded).toUtf8() + urlPath(directory, file).toUtf8();
    const QByteArray userText = user.toUtf8();
    const QByteArray passwordText = password.toUtf8();
    // With no file only the directory is reached, so success proves the login and the folder.
    const bool listOnly = file.isEmpty();
    const qint64 maxSize = m_maxSize;
    std::shared_ptr<Shared> shared = m_shared;
    const quint64 transfer = ++m_transfer;

    m_thread = std::thread([this, shared, transfer, urlText, userText, passwordText, listOnly, maxSize] {
        Transfer t;
        t.maxSize = maxSize;
        t.abort = &shared->abort;
        t.client = this;
        CURL* easy = curl_easy_init();
        QString message;
        bool error = true;
        bool tooLarge = false;
        if (easy) {
            curl_easy_setopt(easy, CURLOPT_URL, urlText.constData());
            curl_easy_setopt(easy, CURLOPT_USERNAME, userText.constData());
            curl_easy_setopt(easy, CURLOPT_PASSWORD, passwordText.constData());
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L); // binary
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
            // Less than 1 byte per second for 30 seconds ends the transfer with a timeout.
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
            // One CWD per path part, matching the parts urlPath encoded.
            curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
            if (listOnly)
                curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
            if (maxSize > 0)
                curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxSize));
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &writeData);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &progress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

            // The multi interface lets the loop look at the abort flag every 50 ms, however
            // long the server keeps a command waiting.
            CURLM* multi = curl_multi_init();
            curl_multi_add_handle(multi, easy);
            int running = 1;
            CURLcode result = CURLE_OK;
            bool finished = false;
            // The loop ends on abort, a failing perform, a DONE message, or no handle left
            // running.
            while (!shared->abort.load()) {
                if (curl_multi_perform(multi, &running) != CURLM_OK)
                    break;
                int queued = 0;
                while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                    if (msg->msg == CURLMSG_DONE) {
                        result = msg->data.result;
                        finished = true;
                    }
                }
                if (finished || running == 0)
                    break;
                curl_multi_poll(multi, nullptr, 0, 50, nullptr);
            }
            // Not finished without an abort means perform failed or the handle stopped without a
            // DONE message.
            if (shared->abort.load())
                message = QObject::tr("Aborted.");
            else if (!finished)
                message = QObject::tr("The transfer stopped.");
            else if ((tooLarge = t.tooLarge || result == CURLE_FILESIZE_EXCEEDED))
                message = QObject::tr("The file is larger than %1 bytes.").arg(maxSize);
            else if (result != CURLE_OK)
                message = reasonFor(int(result));
            else
                error = false;
            curl_multi_remove_handle(multi, easy);
            curl_multi_cleanup(multi);
            curl_easy_cleanup(easy);
        } else {
            message = QObject::tr("The FTP library could not start.");
        }
        // abort() and the destructor have already reset the client's state.
        if (shared->abort.load())
            return; // an aborted transfer reports nothing
        // On error the partial data is dropped, so a caller never receives half a file.
        QByteArray data = error ? QByteArray() : t.data;
        QMetaObject::invokeMethod(this, [this, transfer, error, message, data, tooLarge] {
            // A result from a transfer that abort has superseded is ignored.
            if (transfer == m_transfer)
                finishQueue(error, message, data, tooLarge);
        }, Qt::QueuedConnection);
    });
}

QString KivFtpClient::reasonFor(int curlCode)
{
    // The library's own texts speak of protocols; these are what the user can act on.
    switch (CURLcode(curlCode)) {
    case CURLE_LOGIN_DENIED:
        return tr("The server refused the user name or password.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return tr("The file is not on the server.");
    case CURLE_REMOTE_ACCESS_DENIED:
        return tr("The server has no such folder, or does not let it be read.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return tr("The server's name could not be found.");
    case CURLE_COULDNT_CONNECT:
        return tr("No FTP server answered at that address.");
    case CURLE_OPERATION_TIMEDOUT:
        return tr("The server stopped answering.");
    default:
        return tr("The transfer failed: %1.").arg(QString::fromUtf8(curl_easy_strerror(CURLcode(curlCode))));
    }
}

void KivFtpClient::finishQueue(bool error, const QString& message, const QByteArray& data, bool tooLarge)
{
    // The worker has already posted this call, so the join returns at once.
    m_running = false;
    if (m_thread.joinable())
        m_thread.join();
    m_data = data;
    m_error = message;
    m_tooLarge = tooLarge;
    // Each transfer is its own connection: success passes through LoggedIn and always ends in
    // Unconnected.
    if (!error)
        setState(LoggedIn);
    const QList<Queued> commands = m_runningCommands;
    m_runningCommands.clear();
    for (const Queued& q : commands)
        emit commandFinished(q.id, error);
    setState(Unconnected);
    emit done(error);
    // Commands queued during the transfer start right away instead of waiting for a timer.
    if (!m_queue.isEmpty())
        startQueue();
}

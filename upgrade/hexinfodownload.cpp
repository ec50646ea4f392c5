/*
 * Downloads one file over FTP into an in-memory buffer. start clears the buffer and the last
 * error, creates a fresh client, connects its signals to the slots here and queues connect, login,
 * cd, get and close in that order. The client's done signal ends in ftpDone. On success it moves
 * the received bytes into the buffer and reopens it read-only; on failure it keeps the client's
 * error text and too-large flag and emits the failure signal. Progress reports drive an optional
 * progress bar.
 */
#include "upgrade/hexinfodownload.h"

#include "upgrade/ftpclient.h"

#include <QLoggingCategory>
#include <QProgressBar>

#include <climits>

Q_LOGGING_CATEGORY(lcFtp, "zor.ftp", QtInfoMsg)

KivHexInfoDownload::KivHexInfoDownload(QObject* parent) : QObject(parent)
{
    // The buffer works on m_bytes itself, so whatever is later assigned to m_bytes is what
    // buffer() reads.
    m_buffer.setBuffer(&m_bytes);
}

KivHexInfoDownload::~KivHexInfoDownload() = default;

void KivHexInfoDownload::start()
{
    // Closed before clearing and reopened empty, so a reader never sees bytes left from an earlier
    // transfer.
    m_buffer.close();
    m_bytes.clear();
    m_buffer.open(QIODevice::ReadWrite);
    m_error.clear();
    m_tooLarge = false;

    m_ftp = std::make_unique<KivFtpClient>();
    m_ftp->setMaxSize(m_maxSize);
    connect(m_ftp.get(), &KivFtpClient::done, this, &KivHexInfoDownload::ftpDone);
    connect(m_ftp.get(), &KivFtpClient::stateChanged, this, &KivHexInfoDownload::ftpStateChanged);
    connect(m_ftp.get(), &KivFtpClient::commandStarted, this, &KivHexInfoDownload::ftpCommandStarted);
    connect(m_ftp.get(), &KivFtpClient::commandFinished, this, &KivHexInfoDownload::ftpCommandFinished);
    connect(m_ftp.get(), &KivFtpClient::dataTransferProgress, this, &KivHexInfoDownload::ftpDataTransferProgress);
    m_ftp->connectToHost(m_account.host, m_account.port);
    m_ftp->login(m_account.user, m_account.password);
    m_ftp->cd(m_directory);
    m_ftp->get(m_fileName);
    m_ftp->close();
}

void KivHexInfoDownload::abort()
{
    if (!m_ftp)
        return;
    m_ftp->clearPendingCommands();
    m_ftp->abort();
    m_ftp.reset();
}

bool KivHexInfoDownload::isRunning() const
{
    return m_ftp && m_ftp->isRunning();
}

void KivHexInfoDownload::ftpDone(bool error)
{
    if (error) {
        m_error = m_ftp ? m_ftp->errorString() : QString();
        m_tooLarge = m_ftp && m_ftp->isTooLarge();
        qCDebug(lcFtp, "ftpDone with error: %s", qPrintable(m_error));
        emit ftpDownFailed();
        return;
    }
    m_buffer.close();
    // Assigned while the buffer is closed, then reopened read-only at position 0 for the caller.
    m_bytes = m_ftp->data();
    m_buffer.open(QIODevice::ReadOnly);
    qCDebug(lcFtp, "%s", m_bytes.left(512).constData());
    emit ftpDownSuccess();
    qCDebug(lcFtp, "ftpDone.%d", int(error));
}

void KivHexInfoDownload::ftpStateChanged(int state)
{
    qCDebug(lcFtp, "ftpStateChanged.%d", state);
}

void KivHexInfoDownload::ftpCommandStarted(int id)
{
    qCDebug(lcFtp, "ftpCommandStarted.id:%d", id);
}

void KivHexInfoDownload::ftpCommandFinished(int id, bool)
{
    qCDebug(lcFtp, "ftpCommandFinished. id:%d", id);
}

void KivHexInfoDownload::ftpDataTransferProgress(qint64 done, qint64 total)
{
    if (m_progressBar) {
        m_progressBar->show();
        // QProgressBar takes int, so both values are clamped; a total of 3000000000 shows as
        // 2147483647.
        m_progressBar->setMaximum(int(qMin<qint64>(total, INT_MAX)));
        m_progressBar->setValue(int(qMin<qint64>(done, INT_MAX)));
    }
    qCDebug(lcFtp, "ftpDataTransferProgress.done: %lld, total:%lld", static_cast<long long>(done), static_cast<long long>(total));
}

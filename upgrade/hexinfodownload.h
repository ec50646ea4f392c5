#pragma once

#include <QBuffer>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QString>

#include <memory>

class KivFtpClient;

// Where the firmware server is and how to log in: the build's constants for the program, a local
// server for the tests.
struct KivFtpAccount
{
    QString host;
    quint16 port = 21;
    QString user;
    QString password;
};

// Fetches one file from the firmware server into memory, through a new FTP client per transfer.
class KivHexInfoDownload : public QObject
{
    Q_OBJECT

public:
    explicit KivHexInfoDownload(QObject* parent = nullptr);
    ~KivHexInfoDownload() override;

    void setAccount(const KivFtpAccount& account) { m_account = account; }
    void setHost(const QString& host) { m_account.host = host; }
    void setDirectory(const QString& directory) { m_directory = directory; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    void setProgressBar(QProgressBar* bar) { m_progressBar = bar; }
    // The largest file taken; a larger one fails the transfer.
    void setMaxSize(qint64 bytes) { m_maxSize = bytes; }

    void start();
    void abort();
    bool isRunning() const;
    QBuffer* buffer() { return &m_buffer; }
    // Why the last transfer failed, in plain words; and whether the file was over the bound.
    QString errorString() const { return m_error; }
    bool isTooLarge() const { return m_tooLarge; }

signals:
    void ftpDownSuccess();
    // The transfer failed (refused login, missing file, too large, no server): nothing was loaded.
    void ftpDownFailed();

public slots:
    void ftpDone(bool error);
    void ftpStateChanged(int state);
    void ftpCommandStarted(int id);
    void ftpCommandFinished(int id, bool error);
    void ftpDataTransferProgress(qint64 done, qint64 total);

private:
    KivFtpAccount m_account;
    QString m_directory;
    QString m_fileName;
    qint64 m_maxSize = 0;
    QBuffer m_buffer;
    QByteArray m_bytes;
    QString m_error;
    bool m_tooLarge = false;
    QPointer<QProgressBar> m_progressBar;
    std::unique_ptr<KivFtpClient> m_ftp;
};

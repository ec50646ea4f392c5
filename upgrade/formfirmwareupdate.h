#pragma once

#include "shell/animationwidget.h"
#include "upgrade/hexinfodownload.h"
#include "upgrade/masterwriter.h"
#include "upgrade/networkmonitor.h"
#include "upgrade/releaseinfo.h"

#include <QTimer>

#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The firmware server the program checks and downloads from.
struct KivFirmwareServer
{
    KivFtpAccount ftp;                       // host (also pinged), port, user, password
    KivNetworkMonitor::SocketFactory echo;   // empty: a real ICMP socket
    // The build's constants.
    static KivFirmwareServer builtIn();
};

// The firmware upgrade page. Step 1 checks that the controller answers and shows its version,
// pings the firmware server, downloads the release description and then the image; Step 2
// saves the controller's settings and sends the image to the controller's loader.
class KivFormFirmwareUpdate : public KivAnimationWidget
{
    Q_OBJECT

public:
    static constexpr int connectCheckDelay = 3000;
    static constexpr int echoCount = 8;
    static constexpr qint64 maxImageSize = 2 * 1024 * 1024;

    explicit KivFormFirmwareUpdate(KivCommunicationController* controller,
                                   const KivFirmwareServer& server = KivFirmwareServer::builtIn());
    ~KivFormFirmwareUpdate() override;

    void update(KivMVC::KivModel*) override {}
    void markChanged(KivMVC::KivModel*) override {}

    // Points the page at another server (tests use a local one).
    void setServer(const KivFirmwareServer& server);
    KivMasterWriter* writer() { return &m_writer; }
    KivNetworkMonitor* networkMonitor() const { return m_monitor.get(); }
    KivHexInfoDownload* descriptionDownload() { return &m_descriptionDownload; }
    KivHexInfoDownload* imageDownload() { return &m_imageDownload; }
    const KivReleaseInfo& latestRelease() const { return m_release; }
    QPushButton* cancelButton() const { return m_cancel; }
    QString backupPath() const { return m_backupPath; }

public slots:
    void handleTimeout(int count);
    void handleError(const QString& message);
    void handleConnect(int dwMs);
    void pingFinished();
    void handleConnectCheck();
    void handleExit();
    void handleUpgradeFinished();
    void EnterCheckProgram();
    void handleUpgrade();
    void hexInfoDownloadFinished();
    void hexDownloadFinished();
    void handleUpgradeInterrupt();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void buildForm();
    void connectMonitor();
    void setAllChecks(Qt::CheckState state);
    void transferStopped(const QString& text);
    void hideProgress();
    // Every message on the page goes here: it keeps the last backup's file name in view.
    void showMessage(const QString& text);
    void downloadFailed(const KivHexInfoDownload& download, const QString& what, const QString& bound);
    void enableUpgradeIfReady();
    void lookForLoader();
    void loaderFound();
    void dropLoaderPort();

    KivFirmwareServer m_server;
    std::unique_ptr<KivNetworkMonitor> m_monitor;
    KivHexInfoDownload m_descriptionDownload;
    KivHexInfoDownload m_imageDownload;
    KivReleaseInfo m_release;
    KivMasterWriter m_writer;
    QTimer m_connectCheck;
    QTimer m_loaderProbe; // while Step 1 looks for a controller that waits in its loader
    qreal m_previousOpacity = 0;
    QString m_backupPath;
    bool m_loaderFound = false; // Step 1 found the controller in its loader

    QCheckBox* m_connectBox = nullptr;
    QCheckBox* m_currentBox = nullptr;
    QCheckBox* m_serverBox = nullptr;
    QCheckBox* m_latestBox = nullptr;
    QCheckBox* m_firmwareBox = nullptr;
    QCheckBox* m_syncBox = nullptr;
    QCheckBox* m_finishBox = nullptr;
    QLabel* m_localVersion = nullptr;
    QLabel* m_serverVersion = nullptr;
    QLabel* m_message = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_upgrade = nullptr;
    QPushButton* m_cancel = nullptr;
};

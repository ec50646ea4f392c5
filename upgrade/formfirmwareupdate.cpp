/*
 * Runs the firmware upgrade page: Step 1 reads whether a controller is connected (or waits in its
 * loader), pings the firmware server, downloads the release description and then the image it
 * names, marking each outcome on a tristate check. UPGRADE is enabled only when all five Step 1
 * checks have passed; pressing it saves the controller's settings and hands the downloaded image
 * buffer to the master writer, whose results come back through queued signals. The writer is
 * attached to the model's slot 9 while the page is fully shown and detached when it fades out.
 * EnterCheckProgram restarts Step 1 from scratch and handleExit stops every timer, ping, download
 * and transfer.
 */
#include "upgrade/formfirmwareupdate.h"

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "shell/pageframe.h"
#include "upgrade/settingsbackup.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef ZOR_FIRMWARE_HOST
// Build-time defaults for the firmware server; a definition on the compiler command line replaces
// each of them.
#define ZOR_FIRMWARE_HOST "127.0.0.1"
#endif
#ifndef ZOR_FIRMWARE_PORT
#define ZOR_FIRMWARE_PORT 21
#endif
#ifndef ZOR_FTP_USER
#define ZOR_FTP_USER ""
#endif
#ifndef ZOR_FTP_PASSWORD
#define ZOR_FTP_PASSWORD ""
#endif

namespace {

// Shown in place of a version until one has been read.
const QString noVersion = QStringLiteral("-.-.-");
const QString descriptionDirectory = QStringLiteral("Firmware");
const QString descriptionFile = QStringLiteral("hexinfo201167.xml");

// Checked: the check passed; partially checked: it failed; unchecked: not yet tested.
const QString checkSheet = QStringLiteral(
    "QCheckBox { color: rgb(43, 52, 64); }"
    "QCheckBox::indicator { width: 22px; height: 22px; }"
    "QCheckBox::indicator:unchecked { image: url(:/images/checkbox_unchecked.png); }"
    "QCheckBox::indicator:unchecked:hover { image: url(:/images/checkbox_unchecked_hover.png); }"
    "QCheckBox::indicator:unchecked:pressed { image: url(:/images/checkbox_unchecked_pressed.png); }"
    "QCheckBox::indicator:checked, QCheckBox::indicator:checked:hover, QCheckBox::indicator:checked:pressed"
    " { image: url(:/png/Resources/Engine/true.png); }"
    "QCheckBox::indicator:indeterminate, QCheckBox::indicator:indeterminate:hover,"
    " QCheckBox::indicator:indeterminate:pressed { image: url(:/png/Resources/Engine/false.png); }");

// Makes a tristate check that only the program changes; its three states show the outcomes
// described above the style sheet.
QCheckBox* indicator(const QString& name, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setTristate(true);
    // Set only by the program: the user cannot tick a check.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(checkSheet);
    return box;
}

} // namespace

KivFirmwareServer KivFirmwareServer::builtIn()
{
    KivFirmwareServer server;
    server.ftp.host = QStringLiteral(ZOR_FIRMWARE_HOST);
    server.ftp.port = quint16(ZOR_FIRMWARE_PORT);
    server.ftp.user = QStringLiteral(ZOR_FTP_USER);
    server.ftp.password = QStringLiteral(ZOR_FTP_PASSWORD);
    return server;
}

// buildForm runs before the connects because it creates the buttons they use; setServer runs last
// because it creates the monitor and connects its signals.
KivFormFirmwareUpdate::KivFormFirmwareUpdate(KivCommunicationController* controller, const KivFirmwareServer& server)
    : KivAnimationWidget(controller), m_writer(controller)
{
    buildForm();
    embed();
    // The connection state is read once, connectCheckDelay after EnterCheckProgram starts the
    // serial manager.
    m_connectCheck.setSingleShot(true);
    m_connectCheck.setInterval(connectCheckDelay);
    connect(&m_connectCheck, &QTimer::timeout, this, &KivFormFirmwareUpdate::handleConnectCheck);
    // While a loader is being looked for, it is asked for again every second.
    m_loaderProbe.setInterval(1000);
    connect(&m_loaderProbe, &QTimer::timeout, &m_writer, &KivMasterWriter::probeLoader);
    connect(&m_writer, &KivMasterWriter::loaderFound, this, &KivFormFirmwareUpdate::loaderFound, Qt::QueuedConnection);
    connect(m_refresh, &QPushButton::clicked, this, &KivFormFirmwareUpdate::EnterCheckProgram);
    connect(m_upgrade, &QPushButton::clicked, this, &KivFormFirmwareUpdate::handleUpgrade);
    connect(m_cancel, &QPushButton::clicked, this, &KivFormFirmwareUpdate::handleExit);
    // The writer reports from inside the model's notification: the messages wait for the event loop.
    connect(&m_writer, &KivMasterWriter::upgradeFinished, this, &KivFormFirmwareUpdate::handleUpgradeFinished, Qt::QueuedConnection);
    connect(&m_writer, &KivMasterWriter::upgradeInterrupt, this, &KivFormFirmwareUpdate::handleUpgradeInterrupt, Qt::QueuedConnection);
    connect(&m_writer, &KivMasterWriter::upgradeFailed, this, [this] {
        transferStopped(tr("The controller refused a block of the image; the transfer stopped."));
    }, Qt::QueuedConnection);
    connect(&m_writer, &KivMasterWriter::loaderSilent, this, [this] {
        hideProgress();
        showMessage(tr("The controller's loader did not answer. Power-cycle the Zor One (unplug it and plug "
                              "it in again), then press Network Refresh to start over, or CANCEL."));
        m_cancel->setEnabled(true);
        m_refresh->setEnabled(true);
    }, Qt::QueuedConnection);
    connect(&m_descriptionDownload, &KivHexInfoDownload::ftpDownSuccess, this, &KivFormFirmwareUpdate::hexInfoDownloadFinished);
    connect(&m_imageDownload, &KivHexInfoDownload::ftpDownSuccess, this, &KivFormFirmwareUpdate::hexDownloadFinished);
    // Each download names its own item and size bound in the failure message.
    connect(&m_descriptionDownload, &KivHexInfoDownload::ftpDownFailed, this, [this] {
        downloadFailed(m_descriptionDownload, tr("The release description could not be loaded from the firmware server."),
                       tr("A release description may be at most 64 KiB."));
    });
    connect(&m_imageDownload, &KivHexInfoDownload::ftpDownFailed, this, [this] {
        downloadFailed(m_imageDownload, tr("The firmware image could not be loaded from the firmware server."),
                       tr("A firmware image may be at most 2 MiB."));
    });
    // The bounds here are the limits named in the failure texts of the two handlers above.
    m_descriptionDownload.setMaxSize(KivReleaseInfo::maxSize);
    m_imageDownload.setMaxSize(maxImageSize);
    setServer(server);
}

// Detaches slot 9 only if it still holds this page's writer, so a view attached there by someone
// else is left in place.
KivFormFirmwareUpdate::~KivFormFirmwareUpdate()
{
    if (KivAppModel* model = appModel())
        if (model->view(9) == &m_writer)
            model->detach(9);
}

// Replacing the monitor destroys the old one along with its connections, so a ping in progress is
// dropped; the new monitor must be connected again before it is used.
void KivFormFirmwareUpdate::setServer(const KivFirmwareServer& server)
{
    m_server = server;
    m_monitor = std::make_unique<KivNetworkMonitor>(server.ftp.host, server.echo);
    connectMonitor();
    m_descriptionDownload.setAccount(server.ftp);
    m_imageDownload.setAccount(server.ftp);
}

void KivFormFirmwareUpdate::connectMonitor()
{
    connect(m_monitor.get(), &KivNetworkMonitor::messageTimeout, this, &KivFormFirmwareUpdate::handleTimeout);
    connect(m_monitor.get(), &KivNetworkMonitor::messageError, this, &KivFormFirmwareUpdate::handleError);
    connect(m_monitor.get(), &KivNetworkMonitor::messageConnect, this, &KivFormFirmwareUpdate::handleConnect);
    connect(m_monitor.get(), &KivNetworkMonitor::messagePingFinished, this, &KivFormFirmwareUpdate::pingFinished);
}

// The page frame is a local helper; every widget is parented to the page or its body, so it
// outlives the frame.
void KivFormFirmwareUpdate::buildForm()
{
    QWidget* page = content();
    KivPageFrame frame(page, QStringLiteral("FirmwareUpdatePage"), tr("Firmware Upgrade"));
    page->setWindowTitle(tr("Form"));

    auto* step1 = new QGroupBox(tr("Step 1"), frame.body);
    step1->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(step1);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(2);
    m_connectBox = indicator(QStringLiteral("CB_CONNECT_CHECK"), tr("Zor One to PC connection"), step1);
    m_currentBox = indicator(QStringLiteral("CB_CURRENT_CHECK"), tr("Your current version"), step1);
    m_localVersion = new QLabel(noVersion, step1);
    m_localVersion->setObjectName(QStringLiteral("localVersion"));
    m_serverBox = indicator(QStringLiteral("CB_SERVER_CHECK"), tr("KIV server"), step1);
    m_latestBox = indicator(QStringLiteral("CB_LASTEST_CHECK"), tr("Latest version"), step1);
    m_serverVersion = new QLabel(noVersion, step1);
    m_serverVersion->setObjectName(QStringLiteral("serverVersion"));
    m_firmwareBox = indicator(QStringLiteral("CB_FIRMWARE_CHECK"), tr("Firmware loaded"), step1);
    m_refresh = new QPushButton(tr("Network Refresh"), step1);
    m_refresh->setObjectName(QStringLiteral("PB_REFRESH"));
    grid->addWidget(m_connectBox, 0, 0, 1, 2);
    grid->addWidget(m_currentBox, 1, 0);
    grid->addWidget(m_localVersion, 1, 1, Qt::AlignRight);
    grid->addWidget(m_serverBox, 2, 0, 1, 2);
    grid->addWidget(m_latestBox, 3, 0);
    grid->addWidget(m_serverVersion, 3, 1, Qt::AlignRight);
    grid->addWidget(m_firmwareBox, 4, 0);
    grid->addWidget(m_refresh, 4, 1, Qt::AlignRight);
    frame.bodyLayout->addWidget(step1);

    auto* step2 = new QGroupBox(tr("Step 2"), frame.body);
    step2->setObjectName(QStringLiteral("groupBox_2"));
    auto* column = new QVBoxLayout(step2);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(2);
    m_syncBox = indicator(QStringLiteral("CB_SYNC_CHECK"), tr("Zor One loader prepared"), step2);
    m_finishBox = indicator(QStringLiteral("CB_FINISH"), tr("Firmware upgrade finished"), step2);
    column->addWidget(m_syncBox);
    column->addWidget(m_finishBox);
    frame.bodyLayout->addWidget(step2);

    m_progress = new QProgressBar(frame.body);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setFixedHeight(16);
    frame.bodyLayout->addWidget(m_progress);
    m_message = new QLabel(frame.body);
    m_message->setObjectName(QStringLiteral("LB_MESSAGE"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: rgb(43, 52, 64); font-size: 11px;"));
    frame.bodyLayout->addWidget(m_message, 1);

    m_upgrade = new QPushButton(tr("UPGRADE"), page);
    m_upgrade->setObjectName(QStringLiteral("PB_UPGRADE"));
    m_cancel = new QPushButton(tr("CANCEL"), page);
    m_cancel->setObjectName(QStringLiteral("PB_CANCEL"));
    frame.buttons->addWidget(m_upgrade);
    frame.buttons->addWidget(m_cancel);
}

// Acts on the direction of the opacity animation: rising past 0.9999 runs Step 1 and attaches the
// writer, falling below 0.0001 detaches it. Going from 0.5 to 1.0 enters once; a second 1.0 does
// not, since it is not above the previous value.
QVariant KivFormFirmwareUpdate::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemOpacityChange) {
        const qreal next = value.toDouble();
        if (next > m_previousOpacity && next > 0.9999) {
            EnterCheckProgram();
            if (KivAppModel* model = appModel())
                model->attach(9, &m_writer);
        } else if (next < m_previousOpacity && next < 0.0001) {
            if (KivAppModel* model = appModel())
                if (model->view(9) == &m_writer)
                    model->detach(9);
        }
        m_previousOpacity = next;
    }
    return QGraphicsWidget::itemChange(change, value);
}

void KivFormFirmwareUpdate::setAllChecks(Qt::CheckState state)
{
    // Covers all seven checks, Step 2's included.
    for (QCheckBox* box : {m_connectBox, m_currentBox, m_serverBox, m_latestBox, m_firmwareBox, m_syncBox, m_finishBox})
        box->setCheckState(state);
}

void KivFormFirmwareUpdate::hideProgress()
{
    m_progress->hide();
}

// The check stays unchecked (nothing was tested against a file that never came), so the reason
// must be on the page.
void KivFormFirmwareUpdate::downloadFailed(const KivHexInfoDownload& download, const QString& what, const QString& bound)
{
    // The size bound is added only when the file was too large, and removeAll drops an empty error
    // string so no double space appears.
    hideProgress();
    QStringList text{what, download.errorString()};
    if (download.isTooLarge())
        text << bound;
    text << tr("Press Network Refresh to try again.");
    text.removeAll(QString());
    showMessage(text.join(QLatin1Char(' ')));
}

// The backup line is added unless the text already contains its path, as the "Settings saved to"
// message of handleUpgrade does; an empty text leaves only the backup line.
void KivFormFirmwareUpdate::showMessage(const QString& text)
{
    // A failed or interrupted attempt may leave a controller without its settings: the file that
    // holds them must not vanish from the page with the attempt's messages.
    QStringList lines{text};
    const QString backup = appModel() ? appModel()->lastSettingsBackup : QString();
    if (!backup.isEmpty() && !text.contains(QDir::toNativeSeparators(backup)))
        lines << KivSettingsBackup::earlierText(backup);
    lines.removeAll(QString());
    m_message->setText(lines.join(QLatin1Char('\n')));
}

// Resets Step 1 in order: stops the loader probe, drops a loader port, stops the ping and both
// downloads, puts the bar into its busy state and disables all three buttons until
// handleConnectCheck enables CANCEL and Network Refresh again.
void KivFormFirmwareUpdate::EnterCheckProgram()
{
    m_loaderProbe.stop();
    // Step 1 starts over: a loader it found is looked for again.
    dropLoaderPort();
    m_monitor->stop();
    m_descriptionDownload.abort();
    m_imageDownload.abort();
    // A range of 0 to 0 makes the bar show a busy indicator instead of a value.
    m_progress->setRange(0, 0);
    m_progress->setValue(-1);
    m_progress->show();
    m_localVersion->setText(noVersion);
    m_serverVersion->setText(noVersion);
    showMessage(QString());
    m_upgrade->setEnabled(false);
    m_cancel->setEnabled(false);
    m_refresh->setEnabled(false);
    KivSerialManager* manager = controller()->serialManager();
    // A transfer that stopped waiting for the loader left the link in its upgrade state.
    m_writer.abort();
    manager->changeState(KivReadState::instance());
    // The check timer starts after the serial manager runs in its read state, so
    // handleConnectCheck sees the result of that read.
    manager->run();
    m_connectCheck.start();
    setAllChecks(Qt::Unchecked);
}

void KivFormFirmwareUpdate::handleConnectCheck()
{
    // Clears every check after the first two, which this method sets itself, and starts the ping
    // whether or not a controller answered.
    controller()->serialManager()->sleep();
    for (QCheckBox* box : {m_serverBox, m_latestBox, m_firmwareBox, m_syncBox, m_finishBox})
        box->setCheckState(Qt::Unchecked);
    m_cancel->setEnabled(true);
    const KivAppModel* model = appModel();
    if (model && model->connected) {
        m_connectBox->setCheckState(Qt::Checked);
        m_currentBox->setCheckState(Qt::Checked);
        m_localVersion->setText(QStringLiteral("%1.%2.%3").arg(model->versionMajor).arg(model->versionMinor).arg(model->versionBuild));
    } else {
        m_connectBox->setCheckState(Qt::PartiallyChecked);
        m_currentBox->setCheckState(Qt::PartiallyChecked);
        m_localVersion->setText(noVersion);
        lookForLoader();
    }
    m_monitor->ping(echoCount);
    m_refresh->setEnabled(true);
}

// A controller whose last upgrade did not finish runs only its loader, which answers no scan:
// ask for the loader instead while the rest of Step 1 runs.
void KivFormFirmwareUpdate::lookForLoader()
{
    // Switches the link to its upgrade state, asks once at once, then lets the timer ask every
    // second until loaderFound or a reset stops it.
    KivSerialManager* manager = controller()->serialManager();
    manager->changeState(KivUpgradeState::instance());
    m_writer.probeLoader();
    m_loaderProbe.start();
}

void KivFormFirmwareUpdate::loaderFound()
{
    // An answer arriving after the probe was stopped, by a reset or by the upgrade starting, is
    // ignored.
    if (!m_loaderProbe.isActive())
        return;
    m_loaderProbe.stop();
    m_loaderFound = true;
    m_connectBox->setCheckState(Qt::Checked);
    // There is no firmware to report a version: the loader is what runs.
    m_currentBox->setCheckState(Qt::Checked);
    m_localVersion->setText(tr("loader"));
    showMessage(tr("The Zor One waits in its loader (an earlier upgrade did not finish): load the firmware again."));
    // The upgrade is enabled only once the server, version and firmware checks have passed as
    // well.
    enableUpgradeIfReady();
}

// A loader reads no settings: kept as the controller's port, it would be asked for them over
// and over. The scan finds the controller again once it runs its application.
void KivFormFirmwareUpdate::dropLoaderPort()
{
    // Does nothing unless a loader was found, so a controller found by the scan keeps its port.
    if (!m_loaderFound)
        return;
    m_loaderFound = false;
    controller()->serialManager()->forgetAllPorts();
    controller()->setConnected(false);
}

// The five Step 1 checks must all be fully checked; the two Step 2 checks are not looked at, and
// nothing is disabled here.
void KivFormFirmwareUpdate::enableUpgradeIfReady()
{
    bool allPassed = true;
    for (QCheckBox* box : {m_connectBox, m_currentBox, m_serverBox, m_latestBox, m_firmwareBox})
        allPassed = allPassed && box->checkState() == Qt::Checked;
    if (allPassed) {
        m_upgrade->setEnabled(true);
        m_cancel->setEnabled(true);
    }
}

void KivFormFirmwareUpdate::handleTimeout(int count)
{
    // The count is the number of consecutive time-outs before this one, so 5 marks the sixth in a
    // row as a failure and earlier time-outs change nothing.
    if (count >= 5)
        m_serverBox->setCheckState(Qt::PartiallyChecked);
}

// Errors are not shown: when no socket opens, every echo then times out and handleTimeout marks
// the failure.
void KivFormFirmwareUpdate::handleError(const QString&)
{
}

void KivFormFirmwareUpdate::handleConnect(int)
{
    m_serverBox->setCheckState(Qt::Checked);
}

void KivFormFirmwareUpdate::pingFinished()
{
    // The description is fetched only after the server answered at least one echo; otherwise Step
    // 1 stops here with the bar hidden.
    if (m_serverBox->checkState() != Qt::Checked) {
        hideProgress();
        return;
    }
    m_descriptionDownload.setAccount(m_server.ftp);
    m_descriptionDownload.setDirectory(descriptionDirectory);
    m_descriptionDownload.setFileName(descriptionFile);
    m_descriptionDownload.start();
}

void KivFormFirmwareUpdate::hexInfoDownloadFinished()
{
    // Acts only on the description download's own signal.
    if (sender() != &m_descriptionDownload)
        return;
    QString error;
    const KivReleaseInfo::Result result = m_release.parse(m_descriptionDownload.buffer()->data(), &error);
    if (result == KivReleaseInfo::Result::Ok) {
        m_serverVersion->setText(m_release.versionText());
        m_latestBox->setCheckState(Qt::Checked);
        // The account belongs to the configured server: an image elsewhere is not fetched, so
        // that neither the login nor the firmware can come from a host the build did not name.
        const QString host = m_release.host.trimmed();
        // An empty host is accepted as meaning the configured server; the comparison ignores case
        // and surrounding spaces.
        if (!host.isEmpty() && host.compare(m_server.ftp.host, Qt::CaseInsensitive) != 0) {
            hideProgress();
            m_firmwareBox->setCheckState(Qt::PartiallyChecked);
            showMessage(tr("The release description places the firmware on %1, not on the firmware server %2: "
                                  "the image is not loaded from there.")
                                   .arg(host, m_server.ftp.host));
            return;
        }
        m_imageDownload.setAccount(m_server.ftp);
        m_imageDownload.setDirectory(m_release.directory);
        m_imageDownload.setFileName(m_release.fileName);
        // The bar now takes the image download's byte counts instead of its busy state.
        m_imageDownload.setProgressBar(m_progress);
        m_imageDownload.start();
        return;
    }
    m_serverVersion->setText(noVersion);
    hideProgress();
    m_latestBox->setCheckState(Qt::PartiallyChecked);
    m_firmwareBox->setCheckState(Qt::PartiallyChecked);
    // A document that is not well-formed gets a dialog with the parser's position; an incomplete
    // one and any other failure are explained on the page.
    if (result == KivReleaseInfo::Result::NotWellFormed)
        QMessageBox::information(nullptr, tr("UpgradeManager"), error);
    else if (result == KivReleaseInfo::Result::MissingElement)
        showMessage(tr("The release description on the firmware server is incomplete: it does not say which "
                              "firmware to load."));
    else
        showMessage(tr("A release description may be at most 64 KiB."));
}

void KivFormFirmwareUpdate::hexDownloadFinished()
{
    hideProgress();
    // Only an image with at least one byte counts as loaded; Network Refresh is enabled again in
    // both outcomes.
    if (m_imageDownload.buffer()->size() == 0) {
        // An empty image would leave the controller without firmware.
        m_firmwareBox->setCheckState(Qt::PartiallyChecked);
        showMessage(tr("The server's firmware image is empty; it cannot be loaded."));
        m_refresh->setEnabled(true);
        return;
    }
    m_firmwareBox->setCheckState(Qt::Checked);
    enableUpgradeIfReady();
    m_refresh->setEnabled(true);
}

void KivFormFirmwareUpdate::handleUpgrade()
{
    m_loaderProbe.stop();
    // Nothing goes to the controller until its settings are safe on this computer. Settings
    // that were never read are the program's defaults: a file of them would restore nothing.
    m_backupPath.clear();
    // Settings are saved only when the model holds ones read from the controller; otherwise the
    // page shows the not-read text with the path of the last backup.
    if (KivSettingsBackup::holdsControllerSettings(*appModel())) {
        QString error;
        m_backupPath = KivSettingsBackup::save(*appModel(), &error);
        if (m_backupPath.isEmpty()) {
            showMessage(tr("The controller's settings could not be saved; the upgrade did not start."));
            QMessageBox::warning(nullptr, tr("Firmware Upgrade"),
                                 tr("The controller's settings could not be saved before the upgrade (%1). Nothing was sent.").arg(error));
            return;
        }
        // Stored in the model so that showMessage keeps the path on the page through later
        // messages.
        appModel()->lastSettingsBackup = m_backupPath;
        showMessage(tr("Settings saved to %1").arg(QDir::toNativeSeparators(m_backupPath)));
    } else {
        showMessage(KivSettingsBackup::notReadText(appModel()->lastSettingsBackup));
    }
    m_writer.setImageDevice(m_imageDownload.buffer());
    m_writer.setTransferWidget(nullptr, m_progress);
    m_writer.setStatusLabel(nullptr);
    m_writer.setLoaderCheckBox(m_syncBox);
    m_progress->show();
    // The chunk flag true goes into every block frame; a non-zero result means no image or an
    // empty one, nothing was queued and the buttons stay as they were.
    if (m_writer.start(true) != 0) {
        hideProgress();
        return;
    }
    // All three buttons stay disabled while the transfer runs; the finish and stop handlers either
    // leave the page or restart Step 1.
    m_upgrade->setEnabled(false);
    m_cancel->setEnabled(false);
    m_refresh->setEnabled(false);
    m_loaderFound = false; // the transfer owns the loader's port now
}

// Stops everything Step 1 and the transfer may have running, then drops a loader port before the
// link is put into its disconnect state.
void KivFormFirmwareUpdate::handleExit()
{
    m_connectCheck.stop();
    m_loaderProbe.stop();
    m_monitor->stop();
    m_descriptionDownload.abort();
    m_imageDownload.abort();
    m_writer.abort();
    KivSerialManager* manager = controller()->serialManager();
    dropLoaderPort();
    manager->changeState(KivDisconnectState::instance());
    manager->run();
}

// Marks the finish, disconnects the controller and the link, and shows the power-cycle warning
// before leaving upgrade mode and going to the mounting page.
void KivFormFirmwareUpdate::handleUpgradeFinished()
{
    m_finishBox->setCheckState(Qt::Checked);
    hideProgress();
    controller()->setConnected(false);
    appModel()->updateView(2);
    controller()->serialManager()->changeState(KivDisconnectState::instance());
    QMessageBox::warning(nullptr, tr("Update Warnning"), tr("please power cycle Zor one"));
    controller()->setUpgradeMode(false);
    controller()->EntryMountingPage();
}

// An interrupted transfer is reported in a dialog, then Step 1 starts over.
void KivFormFirmwareUpdate::handleUpgradeInterrupt()
{
    QMessageBox::critical(nullptr, tr("Error"), tr("update Interrupt."));
    EnterCheckProgram();
}

// Reports why the transfer stopped, then restarts Step 1 so the user can check and try again.
void KivFormFirmwareUpdate::transferStopped(const QString& text)
{
    QMessageBox::critical(nullptr, tr("Error"), text);
    EnterCheckProgram();
}

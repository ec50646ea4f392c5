#include "upgrade/forminternalupgrade.h"

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "upgrade/settingsbackup.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

KivFormInternalUpgrade::KivFormInternalUpgrade(KivCommunicationController* controller, QWidget* parent)
    : QDialog(parent), m_controller(controller), m_writer(controller)
{
    setObjectName(QStringLiteral("InternalUpgradeDialog"));
    setWindowTitle(tr("Local Upgrade"));
    setMinimumWidth(420);

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Firmware image file:"), this);
    layout->addWidget(intro);
    auto* row = new QHBoxLayout;
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("LE_LOCALDIRECTORY"));
    m_choose = new QPushButton(QStringLiteral("..."), this);
    m_choose->setObjectName(QStringLiteral("PB_CHOOSEDIRECTORY"));
    m_choose->setFixedWidth(32);
    row->addWidget(m_path);
    row->addWidget(m_choose);
    layout->addLayout(row);

    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("Warnning"));
    m_warning->setWordWrap(true);
    m_warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the longest message, so that the dialog never cuts one off.
    m_warning->setMinimumHeight(m_warning->fontMetrics().lineSpacing() * 4 + 4);
    layout->addWidget(m_warning);
    m_backup = new QLabel(this);
    m_backup->setObjectName(QStringLiteral("LB_BACKUP"));
    m_backup->setWordWrap(true);
    m_backup->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_backup->setMinimumHeight(m_backup->fontMetrics().lineSpacing() * 3 + 4);
    m_backup->hide();
    layout->addWidget(m_backup);
    m_transfer = new QLabel(tr("UPDATE HEX"), this);
    m_transfer->setObjectName(QStringLiteral("label_4"));
    layout->addWidget(m_transfer);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar_2"));
    layout->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_update = new QPushButton(tr("UPDATE"), this);
    m_update->setObjectName(QStringLiteral("PB_UPDATE"));
    m_close = new QPushButton(tr("CLOSE"), this);
    m_close->setObjectName(QStringLiteral("PB_CLOSE"));
    buttons->addWidget(m_update);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_choose, &QPushButton::clicked, this, &KivFormInternalUpgrade::handleFileChoose);
    // The writer reports from inside the model's notification: the messages wait for the event loop.
    connect(&m_writer, &KivMasterWriter::upgradeFinished, this, &KivFormInternalUpgrade::handleUpgradeFinished, Qt::QueuedConnection);
    connect(&m_writer, &KivMasterWriter::upgradeInterrupt, this, [this] { transferStopped(tr("update Interrupt.")); }, Qt::QueuedConnection);
    connect(&m_writer, &KivMasterWriter::upgradeFailed, this, [this] {
        transferStopped(tr("The controller refused a block of the image; the transfer stopped. "
                           "Power-cycle the Zor One and try again."));
    }, Qt::QueuedConnection);
    connect(&m_writer, &KivMasterWriter::loaderSilent, this, [this] {
        m_image.close();
        m_warning->setText(tr("The controller's loader did not answer. Power-cycle the Zor One (unplug it and plug it in "
                              "again), then press UPDATE to try again, or CLOSE."));
        m_update->setEnabled(!m_path->text().isEmpty());
        m_close->setEnabled(true);
    }, Qt::QueuedConnection);
    connect(m_update, &QPushButton::clicked, this, &KivFormInternalUpgrade::SlotUPDATE);
    connect(m_close, &QPushButton::clicked, this, &KivFormInternalUpgrade::SlotCancel);
    connect(m_path, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_writer.isRunning())
            m_update->setEnabled(!text.isEmpty());
    });
}

KivFormInternalUpgrade::~KivFormInternalUpgrade()
{
    KivAppModel* model = m_controller->appModel();
    if (model->view(10) == &m_writer)
        model->detach(10);
}

void KivFormInternalUpgrade::showEvent(QShowEvent* event)
{
    m_controller->appModel()->attach(10, &m_writer);
    // Shown again while its transfer runs (only the program can hide it then): the transfer and
    // its display carry on.
    if (!m_writer.isRunning()) {
        m_controller->serialManager()->sleep();
        m_update->setEnabled(!m_path->text().isEmpty());
        m_close->setEnabled(true);
        m_transfer->hide();
        m_progress->hide();
        m_warning->clear();
        showBackup(QString());
    }
    QDialog::showEvent(event);
}

void KivFormInternalUpgrade::handleFileChoose()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setNameFilter(tr("HEX (*.bin)"));
    if (!dialog.exec())
        return;
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty() && !files.first().isEmpty()) {
        m_path->setText(files.first());
        m_update->setEnabled(!m_writer.isRunning());
    }
}

void KivFormInternalUpgrade::showBackup(const QString& text)
{
    QStringList lines{text};
    const QString backup = m_controller->appModel()->lastSettingsBackup;
    if (!backup.isEmpty() && !text.contains(QDir::toNativeSeparators(backup)))
        lines << KivSettingsBackup::earlierText(backup);
    lines.removeAll(QString());
    m_backup->setText(lines.join(QLatin1Char('\n')));
    m_backup->setVisible(!lines.isEmpty());
    // A long path wraps over more lines than the dialog was opened with: it grows, never cuts.
    if (isVisible() && layout()) {
        // The label asks for the lines its text needs at its present width; the dialog grows
        // until the layout gives it that much.
        m_backup->setMinimumHeight(qMax(m_backup->fontMetrics().lineSpacing() * 3 + 4, m_backup->heightForWidth(m_backup->width())));
        layout()->activate();
        const int needed = qMax(layout()->totalMinimumSize().height(),
                                layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height());
        if (needed > height())
            resize(width(), needed);
    }
}

void KivFormInternalUpgrade::refuse(const QString& text)
{
    m_image.close();
    QMessageBox::warning(this, tr("Local Upgrade"), text);
}

void KivFormInternalUpgrade::reject()
{
    if (m_writer.isRunning())
        return;
    // After a silent loader the link still waits in its upgrade state with the image queued:
    // closing the window must leave as CLOSE does, or the controller is never found again.
    SlotCancel();
}

void KivFormInternalUpgrade::SlotUPDATE()
{
    if (m_writer.isRunning())
        return;
    // Everything that can refuse the image does so before the link is touched, so that a refusal
    // leaves the link as it was.
    m_image.close();
    m_image.setFileName(m_path->text());
    if (m_path->text().isEmpty() || !m_image.open(QIODevice::ReadOnly)) {
        refuse(tr("The file %1 could not be opened: %2").arg(QDir::toNativeSeparators(m_path->text()), m_image.errorString()));
        return;
    }
    if (m_image.size() == 0) {
        refuse(tr("The file %1 is empty: it holds no firmware.").arg(QDir::toNativeSeparators(m_path->text())));
        return;
    }
    if (m_image.size() > maxImageSize) {
        refuse(tr("The file %1 is larger than 2 MiB: it is no firmware image of the Zor One.").arg(QDir::toNativeSeparators(m_path->text())));
        return;
    }
    // Settings never read are the program's defaults, not the controller's: nothing to keep.
    // A controller that waits in its loader cannot give them, and must still be upgraded.
    m_backupPath.clear();
    if (KivSettingsBackup::holdsControllerSettings(*m_controller->appModel())) {
        QString error;
        m_backupPath = KivSettingsBackup::save(*m_controller->appModel(), &error);
        if (m_backupPath.isEmpty()) {
            refuse(tr("The controller's settings could not be saved before the upgrade (%1). Nothing was sent.").arg(error));
            return;
        }
        m_controller->appModel()->lastSettingsBackup = m_backupPath;
        showBackup(tr("Settings saved to %1").arg(QDir::toNativeSeparators(m_backupPath)));
    } else {
        showBackup(KivSettingsBackup::notReadText(m_controller->appModel()->lastSettingsBackup));
    }

    KivSerialManager* manager = m_controller->serialManager();
    manager->clearQueue();
    // A live state cannot hand over to the upgrade state directly; Read can.
    if (!manager->state()->canChangeTo(KivUpgradeState::instance()))
        manager->changeState(KivReadState::instance());
    manager->changeState(KivUpgradeState::instance());

    m_writer.setImageDevice(&m_image);
    m_writer.setTransferWidget(m_transfer, m_progress);
    m_writer.setStatusLabel(m_warning);
    m_writer.setLoaderCheckBox(nullptr);
    m_progress->show();
    if (m_writer.start(false) == 0) {
        m_update->setEnabled(false);
        m_close->setEnabled(false);
    }
}

void KivFormInternalUpgrade::transferStopped(const QString& text)
{
    m_image.close();
    m_warning->setText(text);
    m_update->setEnabled(!m_path->text().isEmpty());
    m_close->setEnabled(true);
    QMessageBox::critical(this, tr("Error"), text);
}

void KivFormInternalUpgrade::SlotCancel()
{
    m_writer.abort(); // also takes the link out of its upgrade state after a silent loader
    m_image.close();
    QDialog::reject();
    m_controller->EntryMountingPage();
    m_controller->serialManager()->run();
}

void KivFormInternalUpgrade::handleUpgradeFinished()
{
    m_image.close();
    KivAppModel* model = m_controller->appModel();
    m_controller->setConnected(false);
    model->updateView(2);
    m_controller->serialManager()->changeState(KivDisconnectState::instance());
    QMessageBox::warning(this, tr("Update Warnning"), tr("please power cycle Zor one"));
    QDialog::reject();
    m_controller->EntryMountingPage();
}

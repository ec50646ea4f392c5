#pragma once

#include "model/mvc.h"
#include "upgrade/masterwriter.h"

#include <QDialog>
#include <QFile>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class KivCommunicationController;

// Sends a firmware image from a file on this computer straight to the controller's loader,
// without the server checks of the upgrade page.
class KivFormInternalUpgrade : public QDialog, public KivMVC::KivView
{
    Q_OBJECT

public:
    // The largest image taken: the loader's memory, with room to spare.
    static constexpr qint64 maxImageSize = 2 * 1024 * 1024;

    explicit KivFormInternalUpgrade(KivCommunicationController* controller, QWidget* parent = nullptr);
    ~KivFormInternalUpgrade() override;

    void update(KivMVC::KivModel*) override {}
    void markChanged(KivMVC::KivModel*) override {}

    KivMasterWriter* writer() { return &m_writer; }
    // Where the settings were saved before the last transfer.
    QString backupPath() const { return m_backupPath; }

public slots:
    void SlotUPDATE();
    void SlotCancel();
    void handleUpgradeFinished();
    void handleFileChoose();

    // Escape and the title bar's close button end here: ignored while a transfer runs, since a
    // dialog opened again would start the image over; otherwise the same as CLOSE.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refuse(const QString& text);
    // Shows `text` on the backup line, with the file an earlier attempt saved.
    void showBackup(const QString& text);
    void transferStopped(const QString& text);

    KivCommunicationController* m_controller;
    KivMasterWriter m_writer;
    QFile m_image;
    QString m_backupPath;
    QLineEdit* m_path;
    QPushButton* m_choose;
    QPushButton* m_update;
    QPushButton* m_close;
    QLabel* m_warning;
    QLabel* m_backup;
    QLabel* m_transfer;
    QProgressBar* m_progress;
};

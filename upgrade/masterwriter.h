#pragma once

#include "model/mvc.h"

#include <QCheckBox>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

class QIODevice;
class KivCommunicationController;

// Sends a firmware image to the controller's loader: asks the controller to enter its loader,
// waits until the loader answers, then queues the image as 256-byte blocks and an end-of-image
// command, which the ordinary request cycle sends one at a time. As a model view (9 for the
// upgrade page, 10 for the local upgrade dialog) it follows the loader's replies.
class KivMasterWriter : public QObject, public KivMVC::KivView
{
    Q_OBJECT

public:
    static constexpr int chunkSize = 256;
    // How long the loader may stay silent after the controller acknowledged the entry (or, before
    // that, after the start) until the user is told to power-cycle and try again.
    static constexpr int defaultLoaderWait = 30000;
    // After the controller acknowledged the entry it restarts: polling resumes this much later.
    static constexpr int restartDelay = 5000;

    explicit KivMasterWriter(KivCommunicationController* controller, QObject* parent = nullptr);
    ~KivMasterWriter() override;

    void setImageDevice(QIODevice* device) { m_image = device; }
    void setTransferWidget(QWidget* widget, QProgressBar* progressBar);
    void setStatusLabel(QLabel* label) { m_statusLabel = label; }
    void setLoaderCheckBox(QCheckBox* checkBox) { m_loaderCheck = checkBox; }
    void setLoaderWait(int ms) { m_loaderWaitTimer.setInterval(ms); }

    // 0 started, -1 no image device, -2 an empty image (nothing to send).
    int start(bool chunkFlag);
    // Ends a transfer that is waiting for the loader: timers stop, the queue is emptied and the
    // link leaves its upgrade state, so the user can go back.
    void abort();
    bool isRunning() const { return m_active; }
    // Asks for a loader that is already there: on the current port (opened again if it was
    // closed), or, with none, through a scan whose probe is the loader's.
    void probeLoader();
    int countdown() const { return m_countdown; }

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel*) override {}

    // The frames that carry `image`: one 0x235 block per 256 bytes (the last padded with zeros),
    // sequence numbers from 0, then 0x240. The caller owns them.
    static QList<class KivCommand*> imageFrames(class KivVer4Factory* factory, QIODevice* image, bool chunkFlag);

signals:
    void upgradeFinished();
    void upgradeInterrupt();
    // The loader refused a block: the transfer stopped and the link was disconnected.
    void upgradeFailed();
    // Neither the entry acknowledgement nor the loader came within the wait.
    void loaderSilent();
    // A loader answered while this writer was not sending: the controller is in its loader.
    void loaderFound();

public slots:
    void handleEntryCommandSend();
    void handleTipShow();

private:
    void stopTimers();
    void showTransfer(bool active);

    KivCommunicationController* m_controller;
    QIODevice* m_image = nullptr;
    QPointer<QWidget> m_transferWidget;
    QPointer<QLabel> m_statusLabel;
    QPointer<QCheckBox> m_loaderCheck;
    QPointer<QProgressBar> m_progressBar;
    QTimer m_entryTimer;
    QTimer m_tipTimer;
    QTimer m_loaderWaitTimer;
    int m_countdown = 30;
    // Entry commands sent since start(); the loader probe joins them after the first few.
    int m_entrySends = 0;
    static constexpr int entrySendsBeforeProbe = 3;
    bool m_active = false; // from start until the end, a failure or an abort
};

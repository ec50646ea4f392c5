#pragma once

#include "link/serialmanager.h"
#include "model/controller.h"

class KivCommand;

// What the rest of the program holds to reach the link: owns the serial manager and offers the
// model operations the connection states and pages use.
class KivCommunicationController : public KivController
{
    Q_OBJECT

public:
    explicit KivCommunicationController(KivAppModel* model, QObject* parent = nullptr);
    ~KivCommunicationController() override;

    void start() override;

    KivSerialManager* serialManager() { return &m_serialManager; }
    KivAppModel* appModel() const { return model(); }

    void applySection(KivCommand* section);

    void setBusy(bool on);
    bool isIdle() const { return m_idle; }
    void setProgressTotal(qint64 n);
    void setProgressRemaining(qint64 n);
    void setConnected(bool on);
    void setTransferActive(bool on);
    void setKeepNavigation(bool on);
    void setUpgradeMode(bool on);
    void setWizardMode(bool on);
    void setCheckRunning(bool on);
    void requestMainWindow();
    // Marks the widgets that differ from the model: of one page, or of every view.
    void markChanges(KivMVC::KivView* page = nullptr);

public slots:
    // The link handed back by the firmware pages: show the mounting page, leave the wizard,
    // and read every parameter again.
    void EntryMountingPage();

signals:
    void SignalWizardExit();
    // The navigation menu (which lives with the windows) is asked to show the mounting page.
    void SignalShowMountingPage();

private:
    bool m_idle = true; // before the manager: its first state writes it
    KivSerialManager m_serialManager{this};
};

#pragma once

#include "pages/remoteforms.h"
#include "shell/animationwidget.h"

#include <memory>

class QLabel;
class QPushButton;
class KivWizard;

// The pages that watch the pilot's transmitter live: the transmitter page (view 8) with the
// control-mode switch and the stick monitor, the wizard's TX MONITOR step (view 25) and its
// CONTROL MODE step (view 20). Fully shown, they keep the link in its Remote state, whose
// channel replies refresh them. They only display: nothing on them is written or marked.
class KivRemotePage : public KivAnimationWidget
{
    Q_OBJECT

public:
    enum class Kind { Transmitter, MonitorStep, ModeStep };

    // The wizard steps' BACK and NEXT drive `wizard` when one is given.
    KivRemotePage(KivCommunicationController* controller, Kind kind, KivWizard* wizard = nullptr);
    ~KivRemotePage() override;

    Kind kind() const { return m_kind; }

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel*) override {}

    // The forms the page carries; null for the one it has not.
    KivRemoteIForm* sticks() const { return m_sticks.get(); }
    KivRemoteIIForm* modeSwitch() const { return m_modeSwitch.get(); }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }

public slots:
    // The calibration button: pressed in, the controller starts the command-stick calibration;
    // released, it finishes it.
    void SlotCalibration(bool checked);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    Kind m_kind;
    std::unique_ptr<KivRemoteIForm> m_sticks;
    std::unique_ptr<KivRemoteIIForm> m_modeSwitch;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
};

class KivFormTxCalibration : public KivRemotePage
{
    Q_OBJECT
public:
    explicit KivFormTxCalibration(KivCommunicationController* c) : KivRemotePage(c, Kind::Transmitter) {}
};

// Wizard step 7: the stick monitor.
class KivFormStep8 : public KivRemotePage
{
    Q_OBJECT
public:
    explicit KivFormStep8(KivCommunicationController* c, KivWizard* wizard = nullptr)
        : KivRemotePage(c, Kind::MonitorStep, wizard)
    {
    }
};

// Wizard step 2: the control-mode switch.
class KivFormStep3 : public KivRemotePage
{
    Q_OBJECT
public:
    explicit KivFormStep3(KivCommunicationController* c, KivWizard* wizard = nullptr)
        : KivRemotePage(c, Kind::ModeStep, wizard)
    {
    }
};

#pragma once

#include "check/systemcheck.h"
#include "shell/animationwidget.h"

#include <memory>

class QLabel;
class QPushButton;

// The system check (view 12) and the wizard's last step (view 26): each carries its own check
// form and its own handle, so the two keep separate test states; the step acts on the model only
// in wizard mode, the page only outside it. Fully shown, either starts in the Read state and asks
// for the channels at once, whose reverse flags it shows. While a test runs, the step's BACK and
// FINISH are disabled.
class KivCheckPage : public KivAnimationWidget
{
    Q_OBJECT

public:
    enum class Kind { Main, Step };

    KivCheckPage(KivCommunicationController* controller, Kind kind);
    ~KivCheckPage() override;

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel*) override {}

    Kind kind() const { return m_kind; }
    KivSystemCheckForm* form() const { return m_form.get(); }
    KivSystemCheckHandle* handle() const { return m_handle.get(); }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    // The wizard step's buttons; null on the page.
    QPushButton* backButton() const { return m_back; }
    QPushButton* finishButton() const { return m_finish; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    Kind m_kind;
    std::unique_ptr<KivSystemCheckForm> m_form;
    std::unique_ptr<KivSystemCheckHandle> m_handle;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_finish = nullptr;
};

class KivFormCheck : public KivCheckPage
{
    Q_OBJECT
public:
    explicit KivFormCheck(KivCommunicationController* c) : KivCheckPage(c, Kind::Main) {}
};

#pragma once

#include "shell/animationwidget.h"

class QPushButton;
class QTextEdit;
class KivWizard;

// The wizard's introduction (view 18): what has to be done before the set-up starts. It shows
// nothing of the model; NEXT takes the user to the first numbered step.
class KivFormStep1 : public KivAnimationWidget
{
    Q_OBJECT

public:
    explicit KivFormStep1(KivCommunicationController* controller, KivWizard* wizard = nullptr);

    void update(KivMVC::KivModel*) override {}
    void markChanged(KivMVC::KivModel*) override {}

    QTextEdit* text() const { return m_text; }
    QPushButton* nextButton() const { return m_next; }

private:
    QTextEdit* m_text;
    QPushButton* m_next;
};

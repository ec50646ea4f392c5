#include "pages/wizardintropage.h"

#include "shell/pageframe.h"
#include "shell/wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

KivFormStep1::KivFormStep1(KivCommunicationController* controller, KivWizard* wizard) : KivAnimationWidget(controller)
{
    KivPageFrame frame(content(), QStringLiteral("Step1Page"), tr("WIZARD"));
    content()->setWindowTitle(QStringLiteral("Form"));

    m_text = new QTextEdit(frame.body);
    m_text->setObjectName(QStringLiteral("textEdit"));
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setStyleSheet(QStringLiteral("QTextEdit#textEdit { background: transparent; color: rgb(43, 52, 64); }"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    m_text->setFont(font);
    m_text->setHtml(QStringLiteral("<p style=\"margin-bottom: 12px;\">%1</p><p>%2</p>")
                        .arg(tr("You have to get your helicopter prepared,and finished the mounting, connection and "
                                "wiring of Zor One before using this software.")
                                 .toHtmlEscaped(),
                             tr("Please read the [Zor One User Manual],and setup every steps carefully.").toHtmlEscaped()));
    frame.bodyLayout->addWidget(m_text, 1);

    m_next = new QPushButton(tr("NEXT"), content());
    m_next->setObjectName(QStringLiteral("PB_NEXT"));
    frame.buttons->addWidget(m_next);
    if (wizard)
        connect(m_next, &QPushButton::clicked, wizard, &KivWizard::SLOTWizardNext);
    embed();
}

/*
 * Builds the wizard's introduction page: read-only text about preparing the helicopter, a grid
 * listing the eight steps, and a NEXT button. It shows no model data. Its only link outward is
 * NEXT, which calls the wizard's next slot when a wizard is given.
 */
#include "pages/wizardintropage.h"

#include "shell/pageframe.h"
#include "shell/wizard.h"

#include <QGridLayout>
#include <QGroupBox>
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
    // The transparent background lets the text sit on the page itself instead of looking like an
    // edit box.
    m_text->setStyleSheet(QStringLiteral("QTextEdit#textEdit { background: transparent; color: rgb(43, 52, 64); }"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    m_text->setFont(font);
    // Each translated sentence is HTML-escaped before it goes into the markup, so a < or & in a
    // translation shows as plain text.
    m_text->setHtml(QStringLiteral("<p style=\"margin-bottom: 12px;\">%1</p><p>%2</p>")
                        .arg(tr("You have to get your helicopter prepared,and finished the mounting, connection and "
                                "wiring of Zor One before using this software.")
                                 .toHtmlEscaped(),
                             tr("Please read the [Zor One User Manual],and setup every steps carefully.").toHtmlEscaped()));
    frame.bodyLayout->addWidget(m_text, 1);

    // What lies ahead, so the user knows how long the set-up takes and where it ends.
    const QStringList steps{tr("Sensor mounting"), tr("Control mode"), tr("Flybarless"), tr("Swashplate"),
                            tr("Tail gyro"),       tr("Engine"),       tr("Tx monitor"), tr("System check")};
    auto* overview = new QGroupBox(tr("The set-up in eight steps"), frame.body);
    overview->setObjectName(QStringLiteral("GB_STEPS"));
    auto* grid = new QGridLayout(overview);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < steps.size(); ++i) {
        auto* label = new QLabel(QStringLiteral("%1/8  %2").arg(i + 1).arg(steps[i]), overview);
        label->setStyleSheet(QStringLiteral("color: rgb(43, 52, 64); font-size: 12px;"));
        // Placing each step at row i % 4 and column i / 4 fills two columns from top to bottom.
        // For example, step 5 (i = 4) lands in row 0, column 1.
        grid->addWidget(label, i % 4, i / 4);
    }
    frame.bodyLayout->addWidget(overview);

    m_next = new QPushButton(tr("NEXT"), content());
    m_next->setObjectName(QStringLiteral("PB_NEXT"));
    frame.buttons->addWidget(m_next);
    // Without a wizard, NEXT is left unconnected.
    if (wizard)
        connect(m_next, &QPushButton::clicked, wizard, &KivWizard::SLOTWizardNext);
    embed();
}

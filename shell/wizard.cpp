#include "shell/wizard.h"

#include "link/communicationcontroller.h"
#include "shell/animationwidget.h"
#include "shell/tabmenu.h"

#include <QAbstractButton>

KivWizardItem::KivWizardItem(KivTabMenu* menu, QObject* parent) : QObject(parent), m_menu(menu)
{
    connect(&m_trigger, &QPushButton::clicked, this, &KivWizardItem::SlotHookButton);
}

// The menu's entry for the step: the introduction (index 0) highlights nothing and leaves the
// menu page where it is.
void KivWizardItem::SlotHookButton()
{
    if (m_menu)
        m_menu->selectPage(m_index);
}

KivWizard::KivWizard(KivCommunicationController* controller, QObject* parent) : QObject(parent), m_controller(controller)
{
    if (m_controller)
        connect(this, &KivWizard::SignalFinished, m_controller, &KivCommunicationController::EntryMountingPage);
}

void KivWizard::addItem(KivWizardItem* item)
{
    if (!item)
        return;
    m_items.append(item);
    item->setIndex(int(m_items.size()) - 1);
}

void KivWizard::start()
{
    m_currentIndex = 0;
    showItem(0);
}

void KivWizard::connectStep(QAbstractButton* back, QAbstractButton* next)
{
    if (back)
        connect(back, &QAbstractButton::clicked, this, &KivWizard::SLOTWizardBack);
    if (next)
        connect(next, &QAbstractButton::clicked, this, &KivWizard::SLOTWizardNext);
}

void KivWizard::showItem(int index)
{
    if (index >= 0 && index < m_items.size())
        m_items[index]->show();
}

// The page being left still shows its buttons while it fades out, and the next one shows its own
// while it fades in: a quick second press on either would move the wizard a second time (skip a
// step, or finish without the last one ever shown). Calls that come from no button go through.
bool KivWizard::pressedOnShownStep() const
{
    const auto* button = qobject_cast<const QWidget*>(sender());
    const KivWizardItem* item = m_items.value(m_currentIndex);
    const KivAnimationWidget* page = item ? item->page() : nullptr;
    if (!button || !page)
        return true;
    return page->isCurrent() && page->content()->isAncestorOf(button);
}

// On the last step NEXT is FINISH: the index stays there until the next start.
void KivWizard::SLOTWizardNext()
{
    if (!pressedOnShownStep())
        return;
    if (m_currentIndex < m_items.size() - 1)
        showItem(++m_currentIndex);
    else
        emit SignalFinished();
}

// The introduction has no BACK; a stray one there does nothing.
void KivWizard::SLOTWizardBack()
{
    if (!pressedOnShownStep())
        return;
    if (m_currentIndex != 0)
        showItem(--m_currentIndex);
}

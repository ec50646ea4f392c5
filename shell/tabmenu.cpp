/*
 * Lays a list of menu buttons out in pages of pageSize and moves between pages with a state
 * machine. addButton collects the buttons, then build must run once to put them into the scene and
 * create one child state per page, each state assigning every button's geometry. Each page also
 * gets a hidden trigger button whose click fires the animated transition into that page's state.
 * show, selectPage and the scroll slots all change the page by clicking a trigger.
 */
#include "shell/tabmenu.h"

#include "shell/formmenubutton.h"
#include "shell/pushbutton.h"

#include <QGraphicsScene>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalTransition>

KivTabMenu::KivTabMenu(QObject* parent) : QObject(parent) {}

KivTabMenu::~KivTabMenu()
{
    // The triggers were created without a parent, so this object frees them; the machine is
    // stopped first so no transition is still running on them.
    m_machine.stop();
    qDeleteAll(m_triggers);
}

void KivTabMenu::addButton(KivFormMenuButton* button)
{
    m_buttons.append(button);
}

void KivTabMenu::build()
{
    for (KivFormMenuButton* button : std::as_const(m_buttons))
        if (m_scene && !button->scene())
            m_scene->addItem(button);

    auto* group = new QState(&m_machine);
    group->setObjectName(QStringLiteral("group"));
    // One page is made for each started group of pageSize buttons: 13 buttons give pages 0, 1 and
    // 2.
    for (int page = 0; pageSize * page < m_buttons.size(); ++page) {
        auto* state = new QState(group);
        auto* trigger = new QPushButton; // never shown: clicking it scrolls to this menu page
        for (int i = 0; i < m_buttons.size(); ++i) {
            KivFormMenuButton* button = m_buttons[i];
            const int j = i - pageSize * page;
            // Button i sits on page i / pageSize in slot j, stacked downward by its content
            // height; buttons of other pages are parked off to the left.
            if (j >= 0 && j < pageSize)
                state->assignProperty(button, "geometry", QRectF(-8, -10 + j * button->content()->geometry().height(), 85, 62));
            else
                state->assignProperty(button, "geometry", QRectF(-100, 186, 85, 62));
        }
        m_states.append(state);
        // The transition starts from the parent group, so the trigger works from whichever page is
        // active.
        QSignalTransition* transition = group->addTransition(trigger, &QPushButton::clicked, state);
        for (KivFormMenuButton* button : std::as_const(m_buttons))
            transition->addAnimation(new QPropertyAnimation(button, "geometry", state));
        m_triggers.append(trigger);
    }
    if (!m_states.isEmpty())
        group->setInitialState(m_states.first());
    m_machine.setInitialState(group);
    m_machine.start();
}

KivPushButton* KivTabMenu::findButton(const QString& caption) const
{
    for (KivFormMenuButton* button : m_buttons)
        if (button->caption() == caption)
            return button->button();
    return nullptr;
}

void KivTabMenu::show(int menuPage)
{
    if (menuPage >= 0 && menuPage < m_triggers.size())
        m_triggers[menuPage]->click();
}

int KivTabMenu::shownMenuPage() const
{
    for (int i = 0; i < m_states.size(); ++i)
        if (m_machine.configuration().contains(m_states[i]))
            return i;
    return -1;
}

void KivTabMenu::selectPage(int step)
{
    for (KivFormMenuButton* button : std::as_const(m_buttons))
        button->unhighlight();
    // Maps a wizard step to a pair of menu page and button index to highlight; step 8 shows page 1
    // and lights button 6, the first button of that page. A step missing from the table, such as
    // 0, leaves every button unhighlighted and the page unchanged.
    static const QMap<int, QPair<int, int>> table{{1, {0, 0}}, {2, {0, 5}}, {3, {0, 1}}, {4, {0, 2}},
                                                  {5, {0, 3}}, {6, {0, 4}}, {7, {0, 5}}, {8, {1, 6}}};
    const auto it = table.constFind(step);
    if (it == table.cend())
        return;
    show(it->first);
    if (it->second < m_buttons.size())
        m_buttons[it->second]->highlight();
}

void KivTabMenu::SlotMenuScrollDown()
{
    // Only these two slots change m_currentMenuPage; the show call in selectPage moves the visible
    // page without updating it. With a single page neither slot does anything.
    if (m_triggers.size() > 1 && m_currentMenuPage + 1 <= m_triggers.size() - 1)
        show(++m_currentMenuPage);
}

void KivTabMenu::SlotMenuScrollUp()
{
    if (m_triggers.size() > 1 && m_currentMenuPage - 1 >= 0)
        show(--m_currentMenuPage);
}

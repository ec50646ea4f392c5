/*
 * Runs the page cross-fade with a QStateMachine. Every page starts at opacity 0, and clicking a
 * page's trigger moves the machine to a state that sets that page's opacity to 1. addPage must be
 * called for every page before setUp, which builds the states once and starts the machine.
 * updatePages, updatePage and requestCurrent pass their call on to the pages.
 */
#include "shell/pagemanager.h"

#include "model/appmodel.h"
#include "shell/animationwidget.h"

#include <QAbstractButton>
#include <QGraphicsScene>
#include <QPropertyAnimation>
#include <QSignalTransition>

KivPageManager::KivPageManager(QGraphicsScene* scene, QObject* parent) : QObject(parent), m_scene(scene)
{
    // When the machine leaves a shown state, its page goes back to the opacity it had before,
    // which is 0 as set in setUp, so the old page fades out while the new one fades in.
    m_machine.setGlobalRestorePolicy(QState::RestoreProperties);
}

void KivPageManager::addPage(QAbstractButton* trigger, KivAnimationWidget* page)
{
    m_pages.insert(trigger, page);
}

void KivPageManager::setUp()
{
    for (KivAnimationWidget* page : std::as_const(m_pages))
        page->setOpacity(0.0);

    auto* group = new QState(&m_machine);
    group->setObjectName(QStringLiteral("group"));
    // The initial state assigns nothing, so every page stays transparent until the first trigger
    // click.
    auto* initial = new QState(group);
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        auto* shown = new QState(group);
        shown->assignProperty(it.value(), "opacity", 1.0);
        // The transitions sit on the parent group, so a click works from whichever page state is
        // active.
        group->addTransition(it.key(), &QAbstractButton::clicked, shown);
    }
    group->setInitialState(initial);
    m_machine.setInitialState(group);

    for (KivAnimationWidget* page : std::as_const(m_pages)) {
        // The default animation runs for both the assigned opacity and the restored one, which
        // makes both halves of the cross-fade animate; the machine owns it.
        m_machine.addDefaultAnimation(new QPropertyAnimation(page, "opacity", &m_machine));
        if (!page->scene())
            m_scene->addItem(page);
    }
    m_machine.start();
}

void KivPageManager::updatePages(KivAppModel* model)
{
    for (KivAnimationWidget* page : std::as_const(m_pages))
        static_cast<KivMVC::KivView*>(page)->update(model);
}

void KivPageManager::updatePage(KivAppModel* model, const QString& objectName)
{
    for (KivAnimationWidget* page : std::as_const(m_pages))
        if (page->content()->objectName() == objectName)
            static_cast<KivMVC::KivView*>(page)->update(model);
}

void KivPageManager::requestCurrent()
{
    for (KivAnimationWidget* page : std::as_const(m_pages))
        page->requestIfCurrent();
}

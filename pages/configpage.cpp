/*
 * Implements the frame shared by the configuration pages and their wizard steps: the constructor
 * builds it with DEFAULT on every page and BACK and NEXT only on a step. WRITE and NEXT both go
 * through storeQueueAndMark, which fills the application model from the widgets, queues the page's
 * writes and marks differing widgets, in that order. READ queues a header for each id in
 * readRequests, while DEFAULT sends the same ids as direct requests.
 */
#include "pages/configpage.h"

#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "protocol/ver4factory.h"
#include "shell/pageframe.h"
#include "shell/wizard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

KivConfigPage::KivConfigPage(KivCommunicationController* controller, Kind kind, const QString& objectName,
                             const QString& title, const QString& stepSubtitle, const QString& defaultName)
    : KivAnimationWidget(controller), m_kind(kind)
{
    // The step subtitle is dropped on main pages.
    KivPageFrame frame(content(), objectName, title, kind == Kind::Step ? stepSubtitle : QString());
    m_body = frame.body;
    m_bodyLayout = frame.bodyLayout;
    if (kind == Kind::Step) {
        m_back = new QPushButton(tr("BACK"), content());
        m_back->setObjectName(QStringLiteral("PB_BACK"));
        // Inserted at index 0 so BACK sits left of DEFAULT, with NEXT appended after it.
        frame.buttons->insertWidget(0, m_back);
    }
    m_default = new QPushButton(tr("DEFAULT"), content());
    m_default->setObjectName(kind == Kind::Step ? QStringLiteral("PB_RESET") : defaultName);
    m_default->setToolTip(tr("Show the controller's current values again"));
    frame.buttons->addWidget(m_default);
    connect(m_default, &QPushButton::clicked, this, &KivConfigPage::handleDefault);
    if (kind == Kind::Step) {
        m_next = new QPushButton(tr("NEXT"), content());
        m_next->setObjectName(QStringLiteral("PB_NEXT"));
        frame.buttons->addWidget(m_next);
        connect(m_next, &QPushButton::clicked, this, &KivConfigPage::handleNextClicked);
    }
}

KivSerialManager* KivConfigPage::manager() const
{
    return controller() ? controller()->serialManager() : nullptr;
}

void KivConfigPage::joinWizard(KivWizard* wizard)
{
    if (!wizard || !isStep())
        return;
    // Qt calls slots in the order they were connected: the page's own handler goes behind the wizard.
    disconnect(m_next, &QPushButton::clicked, this, &KivConfigPage::handleNextClicked);
    wizard->connectStep(m_back, m_next);
    connect(m_next, &QPushButton::clicked, this, &KivConfigPage::handleNextClicked);
}

void KivConfigPage::markAgainstModel()
{
    if (KivAppModel* model = appModel())
        markChanged(model);
}

void KivConfigPage::storeQueueAndMark(bool forStep)
{
    KivAppModel* model = appModel();
    if (!model)
        return;
    // The model is filled before queueWrites, which builds its messages from the model, and
    // marking comes last so the widgets compare against what was just stored.
    storeToModel(model);
    queueWrites(manager(), model, forStep);
    markChanged(model);
}

void KivConfigPage::writeIfCurrent()
{
    if (isCurrent()) // a page still fading in (0.9999 or less) writes nothing
        storeQueueAndMark(false);
    else
        markAgainstModel();
}

void KivConfigPage::handleNextClicked()
{
    storeQueueAndMark(true);
}

void KivConfigPage::requestSections(KivSerialManager* manager)
{
    // Queued in the order readRequests lists them.
    for (quint16 id : readRequests())
        manager->enqueue(manager->factory()->createHeader(id));
}

void KivConfigPage::handleDefault()
{
    // DEFAULT uses sendRequest instead of the queue; without a serial manager nothing happens.
    if (KivSerialManager* m = manager())
        for (quint16 id : readRequests())
            m->sendRequest(id);
}

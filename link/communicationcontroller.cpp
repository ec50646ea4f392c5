/*
 * Carries the link's results into the shared application model. The serial manager is attached as
 * the model's view 0 for the controller's lifetime, and sections decoded from the link are applied
 * to the model. The setters write the flags and progress counters that pages and connection states
 * read.
 */
#include "link/communicationcontroller.h"

#include "model/appmodel.h"
#include "protocol/command.h"

KivCommunicationController::KivCommunicationController(KivAppModel* model, QObject* parent)
    : KivController(model, parent)
{
    // Slot 0 belongs to the manager; the destructor frees it only if nothing has taken the slot
    // since.
    model->attach(0, &m_serialManager);
}

KivCommunicationController::~KivCommunicationController()
{
    if (model()->view(0) == &m_serialManager)
        model()->detach(0);
}

void KivCommunicationController::start()
{
    m_serialManager.run();
}

void KivCommunicationController::applySection(KivCommand* section)
{
    if (section)
        section->apply(model());
}

void KivCommunicationController::setBusy(bool on)
{
    model()->busy = on;
    m_idle = !on;
}

void KivCommunicationController::setProgressTotal(qint64 n)
{
    // A negative total is kept as 0, and each new total restarts the count done.
    model()->progressTotal = quint64(qMax<qint64>(n, 0));
    model()->progressDone = 0;
}

void KivCommunicationController::setProgressRemaining(qint64 n)
{
    const quint64 total = model()->progressTotal;
    const quint64 remaining = quint64(qMax<qint64>(n, 0));
    // Done is counted back from the total: a total of 100 with 30 remaining gives 70. A remaining
    // count above the total gives 0 instead of wrapping the unsigned value.
    model()->progressDone = remaining > total ? 0 : total - remaining;
}

void KivCommunicationController::setConnected(bool on)
{
    model()->connected = on;
    if (!on)
        model()->ack23a = 0;
}

void KivCommunicationController::setTransferActive(bool on)
{
    model()->transferActive = on;
}

void KivCommunicationController::setKeepNavigation(bool on)
{
    model()->keepNavigation = on;
}

void KivCommunicationController::setUpgradeMode(bool on)
{
    model()->upgradeMode = on;
}

void KivCommunicationController::setWizardMode(bool on)
{
    model()->wizardMode = on;
}

void KivCommunicationController::setCheckRunning(bool on)
{
    model()->checkRunning = on;
}

void KivCommunicationController::requestMainWindow()
{
    model()->mainWindowRequested = 1;
}

void KivCommunicationController::markChanges(KivMVC::KivView* page)
{
    if (page)
        model()->markView(page);
    else
        model()->markViews();
}

void KivCommunicationController::EntryMountingPage()
{
    emit SignalShowMountingPage();
    emit SignalWizardExit();
    m_serialManager.run();
    m_serialManager.readAll();
}

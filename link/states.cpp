#include "link/states.h"

#include "link/communicationcontroller.h"
#include "link/linklog.h"
#include "link/serialmanager.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/sectionheader.h"
#include "protocol/ver4factory.h"

#include <memory>

using namespace KivCmd;

KivCommunicationController* KivState::controller() const
{
    return m_manager->controller();
}

bool KivState::isLive() const
{
    switch (kind()) {
    case Remote:
    case Engine:
    case ServoPlace:
    case Voltage:
    case Read:
    case CenterSet:
        return true;
    default:
        return false;
    }
}

bool KivState::canChangeTo(const KivState* next) const
{
    if (!next)
        return false;
    const Kind to = next->kind();
    auto oneOf = [to](std::initializer_list<Kind> allowed) {
        return std::find(allowed.begin(), allowed.end(), to) != allowed.end();
    };
    switch (kind()) {
    case Disconnect: return oneOf({Request, Read, Wait, Upgrade});
    case Read:
    case Wait:
    case Request:
    case CenterSet: return true;
    case Remote: return oneOf({Read, Voltage, ServoPlace, Wait});
    case Engine: return oneOf({Read, Voltage, Remote, ServoPlace, Wait});
    case Voltage: return oneOf({Read, Wait, Remote, Upgrade, Disconnect});
    case ServoPlace: return oneOf({Read, Engine, Remote, Wait});
    case Upgrade: return oneOf({Request});
    }
    return false;
}

namespace {

// A sending state that took over while a reply was still on its way (a page changed the state
// from Wait) waits for that reply first: the controller answers one command at a time, and the
// reply would otherwise be taken for the answer to what this state sends.
bool waitForOutstandingReply(KivSerialManager* manager)
{
    if (!manager->isReplyOutstanding())
        return false;
    KivWaitState::instance()->setReturnState(manager->state());
    manager->changeState(KivWaitState::instance());
    return true;
}

// Builds the state's own request and sends it at once; the header is not kept.
bool request(KivSerialManager* manager, quint16 commandId)
{
    return manager->sendAndDelete(manager->factory()->createHeader(commandId));
}

} // namespace

// --- Disconnect ---

void KivDisconnectState::enter()
{
    qCDebug(lcLink) << "\t\t\t\tEnter Disconnect State";
    controller()->appModel()->notYetRead = 1;
    controller()->setBusy(false);
    controller()->setKeepNavigation(false);
    manager()->clearQueue();
}

void KivDisconnectState::exit()
{
    qCDebug(lcLink) << "\t\t\t\tExit Disconnect State";
}

int KivDisconnectState::monitorTick()
{
    KivAppModel* model = controller()->appModel();
    if (manager()->hasCorrectPort() && model->connected) {
        if (model->notYetRead && !model->upgradeRequired) {
            manager()->readAll();
            manager()->changeState(KivRequestState::instance());
        } else {
            manager()->changeState(KivReadState::instance());
        }
    } else {
        manager()->startScan();
        controller()->setConnected(false);
        model->notify({2, 12, 26});
    }
    return 100;
}

bool KivDisconnectState::scan(KivSerialMon* monitor)
{
    return manager()->sendTo(monitor, manager()->factory()->createHeader(CMDID_SCAN));
}

bool KivDisconnectState::commandTick(int& interval)
{
    KivSectionHeader* scan = manager()->factory()->createHeader(CMDID_SCAN);
    interval = scan->interval();
    return manager()->sendAndDelete(scan);
}

// --- Read ---

void KivReadState::enter()
{
    qCDebug(lcLink) << "\t\t\t\tEnter Read State";
    controller()->setBusy(false);
    controller()->setTransferActive(controller()->appModel()->upgradeMode);
    controller()->setKeepNavigation(false);
    KivWaitState::instance()->setReturnState(this);
}

bool KivReadState::commandTick(int& interval)
{
    if (waitForOutstandingReply(manager()))
        return false;
    bool sent = manager()->sendNextQueued(interval);
    if (!sent) {
        interval = 500;
        sent = request(manager(), CMDID_SCAN);
    }
    manager()->changeState(KivWaitState::instance());
    return sent;
}

// --- Wait ---

void KivWaitState::enter()
{
    qCDebug(lcLink) << "\t\t\t\tEnter Wait State";
}

int KivWaitState::monitorTick()
{
    // A sender's monitor tick only shows its progress and transfer flags; the link spends most of
    // a live poll in Wait, and a tick of the same period can keep falling here, so the sender's
    // display (an emptied queue clearing the transfer mark) is kept current from here too.
    if (returnState() && manager()->isCorrectPortOpen())
        returnState()->monitorTick();
    if (!manager()->hasCorrectPort()) {
        manager()->changeState(KivDisconnectState::instance());
    } else if (!manager()->isCorrectPortOpen()) {
        manager()->openCorrectPort();
        // A port that could not be reopened has been forgotten and the link is in Disconnect.
        // A request batch (the read-all after connecting among them) carries on where its reply
        // was lost, so that it completes as if the reply had come the first time; otherwise the
        // link resumes its last live state.
        if (manager()->isCorrectPortOpen()) {
            if (returnState() == KivRequestState::instance())
                manager()->changeState(KivRequestState::instance());
            else
                manager()->resumeState(KivReadState::instance());
        }
    }
    return 100;
}

bool KivWaitState::commandTick(int& interval)
{
    interval = 10;
    return false;
}

// --- Request ---

void KivRequestState::enter()
{
    qCDebug(lcLink) << "\t\t\t\tEnter Request State";
    KivWaitState::instance()->setReturnState(this);
    controller()->setBusy(true);
    controller()->setKeepNavigation(false);
    setReturnState(nullptr);
}

int KivRequestState::monitorTick()
{
    controller()->setProgressRemaining(manager()->queueLength());
    controller()->setTransferActive(true);
    controller()->appModel()->updateView(2);
    return 30;
}

bool KivRequestState::commandTick(int& interval)
{
    if (manager()->queueLength() == 0) {
        controller()->setBusy(false);
        controller()->markChanges();
        manager()->resumeState(KivReadState::instance());
        controller()->appModel()->notYetRead = 0;
        return false;
    }
    if (waitForOutstandingReply(manager()))
        return false;
    manager()->sendNextQueued(interval);
    manager()->changeState(KivWaitState::instance());
    return true;
}

// --- the live states ---

void KivLiveState::enterLive(const char* line, bool busy, bool clearKeepNavigation)
{
    qCDebug(lcLink) << line;
    KivWaitState::instance()->setReturnState(this);
    if (busy)
        controller()->setBusy(true);
    if (clearKeepNavigation)
        controller()->setKeepNavigation(false);
}

bool KivLiveState::commandTick(int& interval)
{
    if (waitForOutstandingReply(manager()))
        return false;
    bool sent = manager()->sendNextQueued(interval);
    if (!sent)
        sent = request(manager(), m_request);
    interval = m_interval;
    manager()->changeState(KivWaitState::instance());
    return sent;
}

void KivLiveState::showQueueProgress(bool emptyMeansIdle)
{
    const int queued = manager()->queueLength();
    if (queued == 0) {
        if (emptyMeansIdle)
            controller()->setBusy(false);
        else
            controller()->setProgressRemaining(1);
        controller()->setTransferActive(false);
    } else {
        controller()->setProgressRemaining(queued);
        controller()->setTransferActive(true);
    }
    controller()->appModel()->updateView(2);
    controller()->markChanges();
}

void KivRemoteState::enter()
{
    enterLive("\t\t\t\tEnter Remote State", true, false);
}

int KivRemoteState::monitorTick()
{
    controller()->setTransferActive(true);
    controller()->setKeepNavigation(true);
    controller()->setProgressRemaining(1);
    controller()->appModel()->updateView(2);
    return 100;
}

void KivEngineState::enter()
{
    enterLive("\t\t\t\tEnter Engine State", true, true);
}

int KivEngineState::monitorTick()
{
    showQueueProgress(false);
    return 30;
}

void KivVoltageState::enter()
{
    enterLive("\t\t\t\tEnter Voltage State", true, true);
}

int KivVoltageState::monitorTick()
{
    const int queued = manager()->queueLength();
    controller()->setProgressRemaining(queued == 0 ? 1 : queued);
    controller()->markChanges();
    return 30;
}

void KivCenterSetState::enter()
{
    enterLive("\t\t\t\tEnter Center Setting State", true, true);
}

int KivCenterSetState::monitorTick()
{
    showQueueProgress(false);
    return 30;
}

void KivServoPlaceState::enter()
{
    enterLive("\t\t\t\tEnter ServoPlace State", false, false);
}

int KivServoPlaceState::monitorTick()
{
    showQueueProgress(true);
    return 30;
}

// --- Upgrade ---

void KivUpgradeState::enter()
{
    qCDebug(lcLink) << "\t\t\t\tEnter Upgrade State";
    setReturnState(nullptr);
    controller()->setKeepNavigation(false);
}

int KivUpgradeState::monitorTick()
{
    if (!manager()->hasCorrectPort())
        manager()->startScan();
    else if (!manager()->isCorrectPortOpen())
        manager()->openCorrectPort();
    return 100;
}

bool KivUpgradeState::scan(KivSerialMon* monitor)
{
    return manager()->sendTo(monitor, manager()->factory()->createHeader(CMDID_UPGRADE_PROBE));
}

bool KivUpgradeState::commandTick(int& interval)
{
    interval = 500;
    return request(manager(), CMDID_UPGRADE_PROBE);
}

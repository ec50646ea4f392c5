#include "upgrade/masterwriter.h"

#include "link/communicationcontroller.h"
#include "link/linklog.h"
#include "link/serialmon.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/sectionbuffer.h"
#include "protocol/sectionheader.h"
#include "protocol/ver4factory.h"

#include <QCheckBox>
#include <QIODevice>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <climits>

using namespace KivCmd;

KivMasterWriter::KivMasterWriter(KivCommunicationController* controller, QObject* parent)
    : QObject(parent), m_controller(controller)
{
    m_entryTimer.setInterval(500);
    m_tipTimer.setInterval(1000);
    m_loaderWaitTimer.setSingleShot(true);
    m_loaderWaitTimer.setInterval(defaultLoaderWait);
    connect(&m_entryTimer, &QTimer::timeout, this, &KivMasterWriter::handleEntryCommandSend);
    connect(&m_tipTimer, &QTimer::timeout, this, &KivMasterWriter::handleTipShow);
    connect(&m_loaderWaitTimer, &QTimer::timeout, this, [this] {
        stopTimers();
        m_active = false;
        emit loaderSilent();
    });
}

KivMasterWriter::~KivMasterWriter() = default;

void KivMasterWriter::setTransferWidget(QWidget* widget, QProgressBar* progressBar)
{
    m_transferWidget = widget;
    m_progressBar = progressBar;
}

QList<KivCommand*> KivMasterWriter::imageFrames(KivVer4Factory* factory, QIODevice* image, bool chunkFlag)
{
    QList<KivCommand*> frames;
    if (image && image->isOpen()) {
        image->seek(0);
        quint16 index = 0;
        while (!image->atEnd()) {
            char block[chunkSize] = {};
            const qint64 n = image->read(block, chunkSize);
            if (n <= 0)
                break;
            KivSectionBuffer* chunk = factory->createBuffer(block, n, chunkFlag ? 1 : 0);
            chunk->setSequence(index++);
            frames.append(chunk);
        }
    }
    frames.append(factory->createHeader(CMDID_UPGRADE_END));
    return frames;
}

int KivMasterWriter::start(bool chunkFlag)
{
    if (!m_image)
        return -1;
    // An empty image would end the transfer at once and leave a controller without firmware.
    if (!m_image->isOpen() || m_image->size() <= 0)
        return -2;
    KivAppModel* model = m_controller->appModel();
    KivSerialManager* manager = m_controller->serialManager();
    // Whatever an earlier attempt left must not be taken for this one's progress.
    model->upgradePhase = 0;
    model->upgradeActive = 0;
    model->upgradeInterrupted = 0;
    m_active = true;
    m_countdown = 30;
    m_entrySends = 0;

    if (m_progressBar) {
        m_progressBar->setValue(-1);
        m_progressBar->setMaximum(0);
    }
    m_tipTimer.start();
    m_entryTimer.start();
    m_loaderWaitTimer.start();
    if (m_loaderCheck)
        m_loaderCheck->setCheckState(Qt::Unchecked);

    manager->clearQueue();
    // A scan started while waiting probes for the loader, which may already be running.
    if (manager->state() != KivUpgradeState::instance() && manager->state()->canChangeTo(KivUpgradeState::instance()))
        manager->changeState(KivUpgradeState::instance());
    manager->openCorrectPort();
    for (KivCommand* frame : imageFrames(manager->factory(), m_image, chunkFlag))
        manager->enqueue(frame);
    m_controller->setProgressTotal(manager->queueLength());
    return 0;
}

void KivMasterWriter::abort()
{
    stopTimers();
    m_active = false;
    KivSerialManager* manager = m_controller->serialManager();
    manager->clearQueue();
    // The upgrade state lets the link go only to Request, which with an empty queue hands over
    // to Read at its next tick; from there any state may follow.
    if (manager->state() == KivUpgradeState::instance())
        manager->changeState(KivRequestState::instance());
    m_controller->appModel()->upgradePhase = 0;
    m_controller->appModel()->upgradeActive = 0;
    showTransfer(false);
}

void KivMasterWriter::stopTimers()
{
    m_entryTimer.stop();
    m_tipTimer.stop();
    m_loaderWaitTimer.stop();
}

void KivMasterWriter::showTransfer(bool active)
{
    if (m_transferWidget)
        m_transferWidget->setVisible(active);
}

void KivMasterWriter::handleEntryCommandSend()
{
    qCDebug(lcLink) << "enter send Entry loop";
    KivSerialManager* manager = m_controller->serialManager();
    if (!manager->hasCorrectPort()) {
        manager->startScan();
        return;
    }
    if (manager->isCorrectPortOpen())
        manager->sendTo(manager->correctPort(), manager->factory()->createHeader(CMDID_UPGRADE_ENTRY));
    // A controller already in its loader never acknowledges the entry: ask the loader as well,
    // but only once the entry has gone unanswered for a while, so that a running application,
    // which acknowledges at once, never sees the loader's probe.
    if (++m_entrySends > entrySendsBeforeProbe)
        probeLoader();
}

void KivMasterWriter::probeLoader()
{
    KivSerialManager* manager = m_controller->serialManager();
    if (!manager->hasCorrectPort()) {
        manager->startScan();
        return;
    }
    if (!manager->isCorrectPortOpen())
        manager->openCorrectPort();
    // As the upgrade state's own probe: its answer is taken as the reply to it.
    if (manager->isCorrectPortOpen())
        manager->sendAndDelete(manager->factory()->createHeader(CMDID_UPGRADE_PROBE));
}

void KivMasterWriter::handleTipShow()
{
    if (!m_statusLabel)
        return;
    m_statusLabel->setText(tr("Wait for Synchronous..%1").arg(m_countdown));
    --m_countdown;
}

void KivMasterWriter::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    // A writer that is not sending leaves the replies to the one that is; a loader's answer
    // tells its owner that the controller waits in its loader.
    if (!m_active) {
        if (m->upgradePhase == 2)
            emit loaderFound();
        return;
    }
    KivSerialManager* manager = m_controller->serialManager();
    switch (m->upgradePhase) {
    case 1:
        m_entryTimer.stop();
        manager->forgetAllPorts();
        manager->changeState(KivUpgradeState::instance());
        manager->sleep();
        manager->delayRun(restartDelay);
        m->upgradePhase = 0;
        m_loaderWaitTimer.start(); // the loader's own wait starts with the restart
        break;
    case 2:
        m->upgradePhase = 0;
        if (manager->isCorrectPortOpen()) {
            manager->changeState(KivRequestState::instance());
            // From here a lost port is an interrupted transfer, also before the first block is
            // answered: the loader holds part of an image.
            m->upgradeActive = 1;
            // A controller that was already in its loader (an earlier upgrade that failed)
            // answers the probe without an entry acknowledgement, while polling still sleeps.
            if (!manager->isRunning())
                manager->run();
            // Without an entry acknowledgement the entry timer still runs: its probe would take
            // the place of the block awaiting its reply, and that block would go out again.
            m_entryTimer.stop();
            m_tipTimer.stop();
            m_loaderWaitTimer.stop();
            if (m_statusLabel)
                m_statusLabel->clear();
            if (m_loaderCheck)
                m_loaderCheck->setCheckState(Qt::Checked);
            m_countdown = 30;
        }
        break;
    case 3:
        showTransfer(m->upgradeActive);
        m->upgradeRequired = 0;
        manager->sleep();
        // The loader's port goes away with the power cycle, and the application's may come back
        // under the same name: a port kept here, closed, would stop the scan from opening it.
        manager->forgetAllPorts();
        stopTimers();
        m_active = false;
        m->upgradePhase = 0;
        emit upgradeFinished();
        break;
    case 4:
        // A block the loader refused: the main window empties the queue and disconnects.
        if (!m->upgradeInterrupted) {
            stopTimers();
            m_active = false;
            manager->forgetAllPorts(); // the loader's, see image complete
            emit upgradeFailed();
        }
        break;
    default:
        break;
    }
    if (m->upgradeInterrupted) {
        m->upgradePhase = 4;
        m->upgradeInterrupted = 0;
        m->upgradeActive = 0;
        stopTimers();
        m_active = false;
        manager->forgetAllPorts();
        emit upgradeInterrupt();
    }
    if (m_progressBar) {
        // The range first: a bar refuses a value outside its current range.
        m_progressBar->setRange(0, int(qMin<quint64>(m->progressTotal, INT_MAX)));
        m_progressBar->setValue(int(qMin<quint64>(m->progressDone, INT_MAX)));
    }
    showTransfer(m->upgradeActive);
}

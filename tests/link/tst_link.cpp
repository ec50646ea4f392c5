// The device link against a simulated controller on a real pseudo-terminal, through the real
// QSerialPort: connecting, reading all, polling, lost replies, vanishing ports, split replies.

#include "protocol/commandids.h"
#include "protocol/sectionheader.h"
#include "protocol/ver4factory.h"
#include "support/linkfixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace TestSupport;
using namespace KivCmd;

namespace {

const QList<quint16> readAllIds{0x229, 0x223, 0x20D, 0x209, 0x237, 0x246, 0x22F, 0x24C, 0x250, 0x262, 0x267, 0x270, 0x273};
const QList<quint16> readAllReplies{0x22A, 0x224, 0x20E, 0x20A, 0x238, 0x247, 0x230, 0x24D, 0x251, 0x264, 0x268, 0x271, 0x275};

bool connectLink(Link& link)
{
    if (!link.sim->start())
        return false;
    link.controller->start();
    return QTest::qWaitFor([&] { return link.ready(); }, 15000);
}

// Waits for the Read state itself (no poll outstanding), so that a request starts cleanly.
bool settleInRead(Link& link)
{
    return QTest::qWaitFor([&] { return link.state() == KivReadState::instance(); }, 5000);
}

int countOf(const QList<quint16>& ids, quint16 id)
{
    return int(std::count(ids.cbegin(), ids.cend(), id));
}

QString hex(quint16 id)
{
    return QString::number(id, 16);
}

// Collects every command the link takes as acknowledged before the controller has received it.
void watchAcknowledgementsBeforeReceipt(Link& link, QObject* context, QStringList& early)
{
    QObject::connect(link.manager(), &KivSerialManager::commandAcknowledged, context, [&link, &early](const KivCommand* c) {
        if (!link.sim->receivedIds().contains(c->commandId()))
            early << hex(c->commandId());
    });
}

} // namespace

class TestLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void connectsAndReadsAll();
    void silentCandidateIsClosed();
    void lostReplyIsSentAgain();
    void everyQueuedCommandEndsAcknowledgedOrDropped();
    void portVanishesDuringReadAll();
    void splitReply_data();
    void splitReply();
    void logLinesAndGarbageBetweenReplies();
    void canChangeTo_data();
    void canChangeTo();
    void resumeStateReturnsToLastLiveState();
    void sendRequestQueuesAOneShotHeader();
    void portIsNotOpenedTwice();
    void replyToAPollDropsNoQueuedCommand();
    void commandWaitsForTheOutstandingReply();
    void lateProbeAnswerIsNoReply_data();
    void lateProbeAnswerIsNoReply();
    void staleReplyAfterClearQueueDropsNothing();
    void lateReplyAcknowledgesNothingSentAfterIt();
    void lateAnswerToAnotherCommandAcknowledgesNoWrite_data();
    void lateAnswerToAnotherCommandAcknowledgesNoWrite();
    void replyLostDuringFirstReadAll_data();
    void replyLostDuringFirstReadAll();
    void scanDoesNotRestartWhileItsResultIsPending();

private:
    std::unique_ptr<WarningCatcher> m_warnings;
};

void TestLink::init()
{
    m_warnings = std::make_unique<WarningCatcher>();
}

void TestLink::cleanup()
{
    const QStringList warnings = WarningCatcher::messages();
    m_warnings.reset();
    verifyNoBadFrames();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestLink::connectsAndReadsAll()
{
    Link link;
    QStringList events;
    connect(link.sim.get(), &KivSimController::frameReceived, [&](quint16 id) { events << "in " + hex(id); });
    connect(link.sim.get(), &KivSimController::replySent, [&](quint16 id) { events << "out " + hex(id); });
    QVERIFY(connectLink(link));

    // Then the Read state polls with the scan request.
    const int before = countOf(link.sim->receivedIds(), CMDID_SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(countOf(link.sim->receivedIds(), CMDID_SCAN) >= before + 2, 5000);

    const QList<quint16> ids = link.sim->receivedIds();
    int i = 0;
    while (i < ids.size() && ids[i] == CMDID_SCAN)
        ++i;
    QVERIFY(i >= 1); // the probe
    QCOMPARE(ids.mid(i, 13), readAllIds);
    for (quint16 id : ids.mid(i + 13))
        QCOMPARE(id, quint16(CMDID_SCAN));

    // Each request goes out only after the previous one's reply.
    QStringList expected;
    for (int k = 0; k < 13; ++k)
        expected << "in " + hex(readAllIds[k]) << "out " + hex(readAllReplies[k]);
    const int first = int(events.indexOf("in 229"));
    QCOMPARE(events.mid(first, 26), expected);

    // The model holds the controller's values and status.
    KivSimParameters& p = link.sim->parameters;
    KivAppModel& m = *link.model;
    const QList<QPair<KivCommand*, KivCommand*>> sections{
        {&m.autoPilot, &p.autoPilot}, {&m.headlock, &p.headlock}, {&m.offset, &p.offset},
        {&m.swashplate, &p.swashplate}, {&m.servoType, &p.servoType}, {&m.voltage, &p.voltage},
        {&m.engine, &p.engine}, {&m.centerSet, &p.centerSet}, {&m.flybarless, &p.flybarless},
        {&m.gimbal, &p.gimbal}, {&m.servoscof, &p.servoscof}, {&m.notchSet, &p.notchSet}, {&m.gv1cof, &p.gv1cof}};
    for (const auto& [model, sim] : sections)
        QCOMPARE(KivSimParameters::payloadOf(*model).toHex(), KivSimParameters::payloadOf(*sim).toHex());
    QCOMPARE(m.firmwareText, QStringLiteral("ZOR1-SIM"));
    QCOMPARE(m.versionBuild, quint16(2012));
    QCOMPARE(int(m.gyroGain), 75);
    QCOMPARE(int(m.headHold), 1);
    QCOMPARE(int(m.connected), 1);
    QCOMPARE(int(m.busy), 0);
    QCOMPARE(link.manager()->queueLength(), 0);
    QCOMPARE(openPtsCount(), 2); // the program's port and the simulator's own end
}

void TestLink::silentCandidateIsClosed()
{
    Link link;
    KivSimController silent;
    BadFrameWatch watchSilent(silent);
    silent.setFault(KivSimController::Fault::Silence);
    QVERIFY(silent.start());
    link.enumerator->addPort(silent.portPath()); // listed first
    QElapsedTimer clock;
    qint64 probedAt = -1;
    connect(&silent, &KivSimController::frameReceived, [&](quint16) {
        if (probedAt < 0)
            probedAt = clock.elapsed();
    });
    clock.start();
    QVERIFY(connectLink(link));
    QTRY_VERIFY_WITH_TIMEOUT(link.manager()->candidates().isEmpty(), 5000);
    const qint64 closedAt = clock.elapsed();
    QVERIFY(probedAt >= 0);
    QVERIFY2(closedAt - probedAt >= 1850, qPrintable(QString::number(closedAt - probedAt)));
    QCOMPARE(link.manager()->correctPort()->portName(), link.sim->portPath());
    QCOMPARE(silent.receivedIds(), QList<quint16>{CMDID_SCAN}); // only ever probed
    QCOMPARE(openPtsCount(), 3); // two simulator ends and the program's one port
}

// Whoever counts the commands (a soak run, a status display) learns the end of each one queued:
// acknowledged once, by the reply to that very command, or dropped unanswered.
void TestLink::everyQueuedCommandEndsAcknowledgedOrDropped()
{
    Link link;
    QVERIFY(connectLink(link));
    KivSerialManager* m = link.manager();
    QList<const KivCommand*> queued;
    QList<const KivCommand*> acknowledged;
    QList<const KivCommand*> dropped;
    QList<quint16> acknowledgedIds;
    connect(m, &KivSerialManager::commandQueued, [&](const KivCommand* c) { queued << c; });
    connect(m, &KivSerialManager::commandAcknowledged, [&](const KivCommand* c) {
        acknowledged << c;
        acknowledgedIds << c->commandId();
    });
    connect(m, &KivSerialManager::commandDropped, [&](const KivCommand* c) { dropped << c; });

    // A write lost on its way is acknowledged only once the controller has it.
    QVERIFY(settleInRead(link));
    link.sim->clearReceived();
    link.sim->setFault(KivSimController::Fault::LostRequest, 1, CMDID_HEADLOCK_WRITE);
    m->changeState(KivRequestState::instance());
    m->writeAll(link.model.get());
    QTRY_VERIFY_WITH_TIMEOUT(link.ready() && m->queueLength() == 0, 15000);
    QCOMPARE(queued.size(), 10);
    QCOMPARE(acknowledged, queued);
    QVERIFY(dropped.isEmpty());
    QList<quint16> received = link.sim->receivedIds();
    received.removeAll(quint16(CMDID_SCAN));
    QCOMPARE(acknowledgedIds, received);

    // The port vanishes while the first write waits for its reply: all ten are reported dropped.
    queued.clear();
    acknowledged.clear();
    QVERIFY(settleInRead(link));
    link.sim->clearReceived();
    link.sim->setFault(KivSimController::Fault::Silence);
    m->changeState(KivRequestState::instance());
    m->writeAll(link.model.get());
    QTRY_VERIFY_WITH_TIMEOUT(link.sim->receivedIds().contains(quint16(CMDID_AUTOPILOT_WRITE)), 5000);
    link.sim->vanish();
    QTRY_VERIFY_WITH_TIMEOUT(link.state() == KivDisconnectState::instance(), 10000);
    QCOMPARE(queued.size(), 10);
    QVERIFY(acknowledged.isEmpty());
    QCOMPARE(dropped, queued);
}

void TestLink::lostReplyIsSentAgain()
{
    Link link;
    QVERIFY(connectLink(link));
    link.sim->parameters.autoPilot.setAutoValue5(42.0f);
    QSignalSpy closed(link.manager()->correctPort()->port(), &QSerialPort::aboutToClose);

    QList<quint16> sequences;
    int queuedAtResend = -1;
    connect(link.sim.get(), &KivSimController::frameReceived, [&](quint16 id) {
        if (id != CMDID_AUTOPILOT_REQUEST)
            return;
        sequences << link.sim->received().last().sequence;
        if (sequences.size() == 2)
            queuedAtResend = link.manager()->queueLength();
    });
    QElapsedTimer clock;
    QList<qint64> times;
    connect(link.sim.get(), &KivSimController::frameReceived, [&](quint16 id) {
        if (id == CMDID_AUTOPILOT_REQUEST)
            times << clock.elapsed();
    });

    QVERIFY(settleInRead(link));
    link.sim->clearReceived();
    link.sim->setFault(KivSimController::Fault::Silence, 1, CMDID_AUTOPILOT_REQUEST);
    clock.start();
    link.manager()->sendRequest(CMDID_AUTOPILOT_REQUEST);
    QTRY_COMPARE_WITH_TIMEOUT(times.size(), 2, 8000);
    QTRY_VERIFY_WITH_TIMEOUT(link.ready() && link.manager()->queueLength() == 0, 5000);

    QVERIFY2(times[1] - times[0] >= 1850, qPrintable(QString::number(times[1] - times[0])));
    QCOMPARE(sequences[0], sequences[1]); // the very same queued command
    QCOMPARE(queuedAtResend, 1);           // still queued until acknowledged
    QCOMPARE(closed.count(), 1);           // closed once, then reopened
    QVERIFY(link.manager()->isCorrectPortOpen());
    QCOMPARE(link.model->autoPilot.autoValue5(), 42.0f);
    QCOMPARE(countOf(link.sim->receivedIds(), CMDID_AUTOPILOT_REQUEST), 2);
}

void TestLink::portVanishesDuringReadAll()
{
    Link link;
    QString vanishedPath;
    bool vanished = false;
    connect(link.sim.get(), &KivSimController::frameReceived, [&](quint16 id) {
        if (id == CMDID_SWASHPLATE_REQUEST && !vanished) {
            vanished = true;
            vanishedPath = link.sim->portPath();
            QTimer::singleShot(0, link.sim.get(), &KivSimController::vanish);
        }
    });
    QVERIFY(link.sim->start());
    link.controller->start();
    QTRY_VERIFY_WITH_TIMEOUT(vanished, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(link.state(), static_cast<KivState*>(KivDisconnectState::instance()), 5000);
    QVERIFY(!link.manager()->hasCorrectPort());
    QTRY_COMPARE_WITH_TIMEOUT(int(link.model->connected), 0, 2000); // scanning, and says so
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The program's port is closed; only the simulator's hold on the vanished number is left,
    // so that no other process's terminal (tests side by side) appears under the old path.
    QTRY_COMPARE_WITH_TIMEOUT(openPtsCount(), 1, 2000);
    QVERIFY(!QFile::exists(vanishedPath));

    link.sim->clearReceived();
    QVERIFY(link.sim->comeBack());
    QTRY_VERIFY_WITH_TIMEOUT(link.ready(), 15000);
    QVERIFY(link.sim->portPath() != vanishedPath);
    const QList<quint16> ids = link.sim->receivedIds();
    const int first = int(ids.indexOf(readAllIds.first()));
    QVERIFY2(first >= 0, qPrintable(QStringLiteral("received: %1").arg(QDebug::toString(ids))));
    QCOMPARE(ids.mid(first, 13), readAllIds);
    QCOMPARE(openPtsCount(), 2);
}

void TestLink::splitReply_data()
{
    QTest::addColumn<QList<int>>("cuts");
    QTest::addColumn<QByteArray>("garbage");
    // The swashplate reply is 62 bytes: header 0-29, result 30, payload 31-57, trailer 58-61.
    QTest::newRow("inside the sync word") << QList<int>{2} << QByteArray();
    QTest::newRow("inside the header") << QList<int>{15} << QByteArray();
    QTest::newRow("inside the payload") << QList<int>{40} << QByteArray();
    QTest::newRow("inside the trailer") << QList<int>{60} << QByteArray();
    QTest::newRow("every seven bytes") << QList<int>{7, 14, 21, 28, 35, 42, 49, 56} << QByteArray();
    QTest::newRow("after a false sync with an impossible length")
        << QList<int>{} << QByteArray::fromHex("0102 55AA55AA FFFF 0000 AA");
    QTest::newRow("after a false sync shorter than a header")
        << QList<int>{} << QByteArray::fromHex("55AA55AA 0500 55AA");
}

void TestLink::splitReply()
{
    QFETCH(QList<int>, cuts);
    QFETCH(QByteArray, garbage);
    Link link;
    QVERIFY(connectLink(link));
    link.sim->parameters.swashplate.setTrimBack(-42);
    QSignalSpy closed(link.manager()->correctPort()->port(), &QSerialPort::aboutToClose);
    QVERIFY(settleInRead(link));
    link.sim->clearReceived();
    if (garbage.isEmpty()) {
        link.sim->setSplitOffsets(cuts);
        link.sim->setFault(KivSimController::Fault::SplitFrames, 1, CMDID_SWASHPLATE_REQUEST);
    } else {
        link.sim->setGarbage(garbage);
        link.sim->setFault(KivSimController::Fault::GarbageBefore, 1, CMDID_SWASHPLATE_REQUEST);
    }
    link.manager()->sendRequest(CMDID_SWASHPLATE_REQUEST);
    QTRY_COMPARE_WITH_TIMEOUT(int(link.model->swashplate.trimBack()), -42, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(link.ready(), 5000);
    QCOMPARE(countOf(link.sim->receivedIds(), CMDID_SWASHPLATE_REQUEST), 1); // no resend
    QCOMPARE(closed.count(), 0);                                           // no time-out
}

void TestLink::logLinesAndGarbageBetweenReplies()
{
    Link link;
    QVERIFY(connectLink(link));
    link.sim->parameters.headlock.setServoLimit1(77);
    link.sim->parameters.offset.setImuOrientation(KivSectionOffset::back);
    int line = 0;
    // A log line goes out between each request and its reply, and garbage before each reply.
    connect(link.sim.get(), &KivSimController::frameReceived, [&](quint16 id) {
        if (id != CMDID_SCAN)
            link.sim->sendLog("line " + QByteArray::number(++line) + "\r\n");
    });
    QVERIFY(settleInRead(link));
    link.sim->clearReceived();
    link.sim->setFault(KivSimController::Fault::GarbageBefore);
    link.manager()->sendRequest(CMDID_AUTOPILOT_REQUEST);
    link.manager()->sendRequest(CMDID_HEADLOCK_REQUEST);
    link.manager()->sendRequest(CMDID_OFFSET_REQUEST);
    QCOMPARE(link.manager()->queueLength(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(link.ready() && link.manager()->queueLength() == 0, 8000);

    const QList<quint16> ids = link.sim->receivedIds();
    QCOMPARE(countOf(ids, CMDID_AUTOPILOT_REQUEST), 1);
    QCOMPARE(countOf(ids, CMDID_HEADLOCK_REQUEST), 1);
    QCOMPARE(countOf(ids, CMDID_OFFSET_REQUEST), 1);
    QCOMPARE(int(link.model->headlock.servoLimit1()), 77);
    QCOMPARE(link.model->offset.imuOrientation(), qint32(KivSectionOffset::back));
    QCOMPARE(link.model->logText, QStringLiteral("line 1\nline 2\nline 3\n"));
    QCOMPARE(int(link.model->logPending), 1);
}

void TestLink::canChangeTo_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("allowed");

    const QStringList names{"Disconnect", "Read", "Wait", "Request", "Remote", "Engine", "Voltage", "CenterSet", "ServoPlace", "Upgrade"};
    const QMap<QString, QString> allowed{
        {"Disconnect", "Request Read Wait Upgrade"},
        {"Read", "*"}, {"Wait", "*"}, {"Request", "*"}, {"CenterSet", "*"},
        {"Remote", "Read Voltage ServoPlace Wait"},
        {"Engine", "Read Voltage Remote ServoPlace Wait"},
        {"Voltage", "Read Wait Remote Upgrade Disconnect"},
        {"ServoPlace", "Read Engine Remote Wait"},
        {"Upgrade", "Request"}};
    for (int f = 0; f < names.size(); ++f) {
        const QString targets = allowed[names[f]];
        for (int t = 0; t < names.size(); ++t) {
            if (f == t)
                continue;
            const bool ok = targets == QLatin1String("*") || targets.split(QLatin1Char(' ')).contains(names[t]);
            QTest::addRow("%s to %s", qPrintable(names[f]), qPrintable(names[t])) << f << t << ok;
        }
    }
}

void TestLink::canChangeTo()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, allowed);
    Link link; // the timers never run: states change only as the test says
    const QList<KivState*> states{KivDisconnectState::instance(), KivReadState::instance(), KivWaitState::instance(),
                                  KivRequestState::instance(), KivRemoteState::instance(), KivEngineState::instance(),
                                  KivVoltageState::instance(), KivCenterSetState::instance(), KivServoPlaceState::instance(),
                                  KivUpgradeState::instance()};
    QCOMPARE(states[from]->canChangeTo(states[to]), allowed);
    link.manager()->changeState(KivReadState::instance()); // Read may go anywhere
    link.manager()->changeState(states[from]);
    QCOMPARE(link.state(), states[from]);
    link.manager()->changeState(states[to]);
    QCOMPARE(link.state(), allowed ? states[to] : states[from]);
}

void TestLink::resumeStateReturnsToLastLiveState()
{
    Link link;
    KivSerialManager* m = link.manager();
    m->resumeState(KivReadState::instance()); // nothing remembered yet: the fallback
    QCOMPARE(link.state(), static_cast<KivState*>(KivReadState::instance()));
    m->changeState(KivRemoteState::instance());
    m->changeState(KivWaitState::instance());
    m->resumeState(KivReadState::instance());
    QCOMPARE(link.state(), static_cast<KivState*>(KivRemoteState::instance()));

    // Remote may not change to Engine, yet Engine is remembered as the last live state.
    m->changeState(KivEngineState::instance());
    QCOMPARE(link.state(), static_cast<KivState*>(KivRemoteState::instance()));
    QCOMPARE(m->lastLiveState(), static_cast<KivState*>(KivEngineState::instance()));
    m->changeState(KivWaitState::instance());
    m->resumeState(KivReadState::instance());
    QCOMPARE(link.state(), static_cast<KivState*>(KivEngineState::instance()));
}

void TestLink::sendRequestQueuesAOneShotHeader()
{
    Link link;
    KivSerialManager* m = link.manager();
    m->changeState(KivReadState::instance());
    m->enqueue(m->factory()->createHeader(0x999));
    m->readAll(); // replaces what was queued
    QCOMPARE(m->queueLength(), 13);
    for (int i = 0; i < 13; ++i)
        QCOMPARE(m->commandQueue()[i]->commandId(), readAllIds[i]);
    QCOMPARE(link.model->progressTotal, quint64(13));

    m->clearQueue();
    m->sendRequest(CMDID_AUTOPILOT_REQUEST);
    QCOMPARE(link.state(), static_cast<KivState*>(KivRequestState::instance()));
    QCOMPARE(m->queueLength(), 1);
    QCOMPARE(m->commandQueue().first()->commandId(), quint16(CMDID_AUTOPILOT_REQUEST));
    QCOMPARE(m->commandQueue().first()->flags(), quint16(0xC000));
    QCOMPARE(int(link.model->busy), 1);
    QCOMPARE(link.model->progressTotal, quint64(1));
}

void TestLink::portIsNotOpenedTwice()
{
    Link link;
    QVERIFY(link.sim->start());
    KivSerialManager* m = link.manager();
    QVERIFY(m->openPort(link.sim->portPath()) != nullptr);
    QVERIFY(m->openPort(link.sim->portPath()) == nullptr);
    QCOMPARE(m->candidates().size(), 1);
    m->closeAllPorts();
    QVERIFY(m->candidates().isEmpty());
}

// A live state polls while the queue is empty; a command queued while the poll is out waits for
// the poll's reply and then goes out, every time.
void TestLink::replyToAPollDropsNoQueuedCommand()
{
    Link link;
    QVERIFY(connectLink(link));
    KivSerialManager* m = link.manager();
    m->changeState(KivEngineState::instance());
    link.sim->setReplyDelay(150, CMDID_ENGINEMAG_REQUEST);
    int queued = 0;
    connect(link.sim.get(), &KivSimController::frameReceived, this, [&](quint16 id) {
        if (id == CMDID_ENGINEMAG_REQUEST && queued < 5 && m->queueLength() == 0) {
            ++queued;
            m->enqueue(m->factory()->createEngine(link.model->engine));
        }
    });
    QTRY_COMPARE_WITH_TIMEOUT(queued, 5, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(countOf(link.sim->receivedIds(), CMDID_ENGINE_WRITE), 5, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(m->queueLength(), 0, 5000);
}

// A page changes the state while a live poll's reply is on its way: its request goes out after
// that reply, not beside it (where the poll's reply would be taken for the request's).
void TestLink::commandWaitsForTheOutstandingReply()
{
    Link link;
    QVERIFY(connectLink(link));
    KivSerialManager* m = link.manager();
    m->changeState(KivEngineState::instance());
    QTRY_VERIFY_WITH_TIMEOUT(countOf(link.sim->receivedIds(), CMDID_ENGINEMAG_REQUEST) >= 1, 5000);
    // Longer than the live state's command interval: without waiting, the request would go out
    // well before the poll's reply.
    link.sim->setReplyDelay(400, CMDID_ENGINEMAG_REQUEST);
    link.sim->parameters.autoPilot.setAutoValue5(17.0f);
    QStringList events;
    bool requested = false;
    connect(link.sim.get(), &KivSimController::frameReceived, this, [&](quint16 id) {
        events << "in " + hex(id);
        if (id == CMDID_ENGINEMAG_REQUEST && !requested) {
            requested = true;
            m->sendRequest(CMDID_AUTOPILOT_REQUEST);
        }
    });
    connect(link.sim.get(), &KivSimController::replyWritten, this, [&](quint16 id) { events << "out " + hex(id); });
    QTRY_VERIFY_WITH_TIMEOUT(requested, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(link.model->autoPilot.autoValue5(), 17.0f, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(m->queueLength(), 0, 5000);
    link.sim->setReplyDelay(0);
    QCOMPARE(events.count("in 229"), 1);
    const int poll = int(events.indexOf("in 24a"));
    QCOMPARE(events.mid(poll, 4), (QStringList{"in 24a", "out 24b", "in 229", "out 22a"}));
}

void TestLink::lateProbeAnswerIsNoReply_data()
{
    QTest::addColumn<bool>("readReplyLost");
    QTest::addColumn<int>("reads");
    QTest::newRow("the read answered") << false << 1;
    QTest::newRow("the read's reply lost") << true << 2; // the reply timer still runs: sent again
}

// Two probes are out (the Disconnect state probes every 200 ms) when the read begins: the second
// probe's answer is not the answer to the read, which goes out once, and it does not stop the
// reply timer either.
void TestLink::lateProbeAnswerIsNoReply()
{
    QFETCH(bool, readReplyLost);
    QFETCH(int, reads);
    Link link;
    QVERIFY(connectLink(link));
    KivSerialManager* m = link.manager();
    QVERIFY(settleInRead(link));
    // Long enough for the read to go out between the two answers.
    link.sim->setReplyDelay(700, CMDID_SCAN);
    if (readReplyLost)
        link.sim->setFault(KivSimController::Fault::Silence, 1, CMDID_AUTOPILOT_REQUEST);
    link.sim->parameters.autoPilot.setAutoValue5(23.0f);
    bool requested = false;
    connect(link.sim.get(), &KivSimController::frameReceived, this, [&](quint16 id) {
        if (id == CMDID_SCAN && !requested) {
            requested = true;
            m->sendAndDelete(m->factory()->createHeader(CMDID_SCAN)); // a second probe
            m->sendRequest(CMDID_AUTOPILOT_REQUEST);
        }
    });
    link.sim->clearReceived();
    QTRY_VERIFY_WITH_TIMEOUT(requested, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m->queueLength() == 0 && link.ready(), 10000);
    link.sim->setReplyDelay(0);
    QCOMPARE(countOf(link.sim->receivedIds(), CMDID_AUTOPILOT_REQUEST), reads);
    QCOMPARE(link.model->autoPilot.autoValue5(), 23.0f);
}

// The reply to a command that was cleared from the queue acknowledges nothing newer.
void TestLink::staleReplyAfterClearQueueDropsNothing()
{
    Link link;
    QVERIFY(connectLink(link));
    KivSerialManager* m = link.manager();
    QVERIFY(settleInRead(link));
    link.sim->setReplyDelay(150, CMDID_AUTOPILOT_REQUEST);
    bool replaced = false;
    connect(link.sim.get(), &KivSimController::frameReceived, this, [&](quint16 id) {
        if (id == CMDID_AUTOPILOT_REQUEST && !replaced) {
            replaced = true;
            m->clearQueue(); // the page changed its mind while the reply is on its way
            m->sendRequest(CMDID_HEADLOCK_REQUEST);
        }
    });
    link.sim->parameters.headlock.setServoLimit1(91);
    link.sim->clearReceived();
    m->sendRequest(CMDID_AUTOPILOT_REQUEST);
    QTRY_VERIFY_WITH_TIMEOUT(replaced, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(int(link.model->headlock.servoLimit1()), 91, 8000);
    QTRY_VERIFY_WITH_TIMEOUT(link.ready() && m->queueLength() == 0, 5000);
    QCOMPARE(countOf(link.sim->receivedIds(), CMDID_HEADLOCK_REQUEST), 1);
}

// A reply slower than the reply time-out still comes, after the command has been sent again:
// that command is then answered twice. The second answer must not be taken for the answer to the
// next command, which here is lost on its way: the program would report it written while the
// controller never got it.
void TestLink::lateReplyAcknowledgesNothingSentAfterIt()
{
    Link link;
    QVERIFY(connectLink(link));
    KivSerialManager* m = link.manager();
    QVERIFY(settleInRead(link));
    QStringList ackedUnreceived;
    watchAcknowledgementsBeforeReceipt(link, this, ackedUnreceived);
    link.sim->clearReceived();
    // The controller is slow with its first answer, and answers the second sending in a moment.
    // The answer is late by the reply time-out and about as much again as the link needs to
    // close, reopen and send again, so that it comes after the second sending on a loaded machine
    // too.
    link.sim->setReplyDelay(3000, CMDID_HEADLOCK_WRITE);
    connect(link.sim.get(), &KivSimController::frameReceived, this, [&](quint16 id) {
        if (id == CMDID_HEADLOCK_WRITE && countOf(link.sim->receivedIds(), id) == 2)
            link.sim->setReplyDelay(300, CMDID_HEADLOCK_WRITE);
    });
    link.sim->setFault(KivSimController::Fault::LostRequest, 1, CMDID_AUTOPILOT_WRITE);
    link.model->autoPilot.setAutoValue5(33.0f);
    m->changeState(KivRequestState::instance());
    m->enqueue(m->factory()->createHeadlock(link.model->headlock));
    m->enqueue(m->factory()->createAutoPilot(link.model->autoPilot));
    QTRY_VERIFY_WITH_TIMEOUT(link.ready() && m->queueLength() == 0, 30000);
    link.sim->setReplyDelay(0);
    QVERIFY2(ackedUnreceived.isEmpty(), qPrintable(ackedUnreceived.join(QLatin1Char(' '))));
    QCOMPARE(link.sim->parameters.autoPilot.autoValue5(), 33.0f);
    QCOMPARE(countOf(link.sim->receivedIds(), CMDID_HEADLOCK_WRITE), 2); // sent again after the time-out
}

void TestLink::lateAnswerToAnotherCommandAcknowledgesNoWrite_data()
{
    QTest::addColumn<bool>("directRequest");
    // The engine page's poll is answered after the reply time-out, when the write the user has
    // queued meanwhile has gone out in its place.
    QTest::newRow("live poll timed out") << false;
    // The check page asks for the channels while a write's answer is still on its way: two
    // answers are in flight, and the write is sent again after the first.
    QTest::newRow("request sent beside a write") << true;
}

// Whatever answers a command other than the queued write must not be taken for the write's
// answer; here the write is lost on its way, so such a mistake reports it written although the
// controller never got it.
void TestLink::lateAnswerToAnotherCommandAcknowledgesNoWrite()
{
    QFETCH(bool, directRequest);
    Link link;
    QVERIFY(connectLink(link));
    KivSerialManager* m = link.manager();
    QVERIFY(settleInRead(link));
    QStringList ackedUnreceived;
    watchAcknowledgementsBeforeReceipt(link, this, ackedUnreceived);
    link.sim->clearReceived();
    link.model->engine.setRotorRpm(1777);
    auto queueLostWrite = [&] {
        link.sim->setFault(KivSimController::Fault::LostRequest, 1, CMDID_ENGINE_WRITE);
        m->enqueue(m->factory()->createEngine(link.model->engine));
    };
    bool started = false;
    if (directRequest) {
        // Every answer a little late, so that they stay apart.
        link.sim->setReplyDelay(300);
        connect(link.sim.get(), &KivSimController::frameReceived, this, [&](quint16 id) {
            if (id == CMDID_HEADLOCK_WRITE && !started) {
                started = true;
                m->sendAndDelete(m->factory()->createHeader(CMDID_CHANNEL_REQUEST));
                queueLostWrite();
            }
        });
        m->changeState(KivRequestState::instance());
        m->enqueue(m->factory()->createHeadlock(link.model->headlock));
    } else {
        link.sim->setReplyDelay(3000, CMDID_ENGINEMAG_REQUEST);
        connect(link.sim.get(), &KivSimController::frameReceived, this, [&](quint16 id) {
            if (id == CMDID_ENGINEMAG_REQUEST && !started) {
                started = true;
                queueLostWrite();
            }
        });
        connect(link.sim.get(), &KivSimController::replyWritten, this, [&](quint16 id) {
            if (id == CMDID_ENGINEMAG_DATA)
                link.sim->setReplyDelay(0);
        });
        m->changeState(KivEngineState::instance());
    }
    QTRY_VERIFY_WITH_TIMEOUT(started, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m->queueLength() == 0, 30000);
    link.sim->setReplyDelay(0);
    QVERIFY2(ackedUnreceived.isEmpty(), qPrintable(ackedUnreceived.join(QLatin1Char(' '))));
    QCOMPARE(int(link.sim->parameters.engine.rotorRpm()), 1777);
}

void TestLink::replyLostDuringFirstReadAll_data()
{
    QTest::addColumn<bool>("logLineFirst");
    QTest::newRow("reply lost") << false;
    QTest::newRow("log line, then the reply lost") << true;
}

// The first read-all carries on after a lost reply (with or without a log line in between) and
// completes as if the reply had come the first time.
void TestLink::replyLostDuringFirstReadAll()
{
    QFETCH(bool, logLineFirst);
    Link link;
    link.sim->parameters.offset.setImuOrientation(KivSectionOffset::left);
    link.sim->setFault(KivSimController::Fault::Silence, 1, CMDID_OFFSET_REQUEST);
    if (logLineFirst) {
        connect(link.sim.get(), &KivSimController::frameReceived, this, [&](quint16 id) {
            if (id == CMDID_OFFSET_REQUEST && countOf(link.sim->receivedIds(), id) == 1)
                link.sim->sendLog("calibrating\r\n");
        });
    }
    QVERIFY(connectLink(link)); // Read with every section read
    QCOMPARE(countOf(link.sim->receivedIds(), CMDID_OFFSET_REQUEST), 2);
    for (quint16 id : readAllIds)
        QVERIFY2(link.sim->receivedIds().contains(id), qPrintable(hex(id)));
    QCOMPARE(link.model->offset.imuOrientation(), qint32(KivSectionOffset::left));
    QCOMPARE(link.manager()->queueLength(), 0);
    QCOMPARE(int(link.model->busy), 0);
}

// A scan's results are handled in the event loop after its thread has finished; a monitor tick
// in that gap must not start the scan again.
void TestLink::scanDoesNotRestartWhileItsResultIsPending()
{
    struct Counting : KivPortEnumerator
    {
        mutable QAtomicInt calls = 0;
        QList<KivPortDescription> ports() const override
        {
            calls.fetchAndAddOrdered(1);
            return {};
        }
    };
    Link link;
    auto counting = std::make_shared<Counting>();
    KivSerialManager* m = link.manager();
    m->setPortEnumerator(counting);
    m->startScan();
    QVERIFY(m->scanThread()->wait(10000)); // finished, but its result not yet handled
    m->startScan();
    QVERIFY(m->scanThread()->wait(10000));
    QTRY_VERIFY_WITH_TIMEOUT(!m->isScanPending(), 10000);
    QCOMPARE(counting->calls.loadAcquire(), 1);
    m->startScan(); // handled: the next scan may start
    QVERIFY(m->scanThread()->wait(10000));
    QCOMPARE(counting->calls.loadAcquire(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!m->isScanPending(), 10000);
}

QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"

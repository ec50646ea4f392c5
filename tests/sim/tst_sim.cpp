// The simulated controller keeps its side of the protocol: acknowledgements the program takes as
// bare results, writes kept and read back, the loader taking an image, its fault modes, and its
// own check of every received frame's checksum trailer.

#include "protocol/commandids.h"
#include "protocol/sectionbuffer.h"
#include "protocol/sectionheader.h"
#include "protocol/sectionresult.h"
#include "protocol/ver4factory.h"
#include "support/linkfixture.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace TestSupport;
using namespace KivCmd;

namespace {

// A bare serial client on the simulator's port: sends frames, collects reply identifiers.
class Client
{
public:
    bool open(const QString& path)
    {
        m_port = std::make_unique<QSerialPort>();
        m_port->setPortName(path);
        QObject::connect(m_port.get(), &QSerialPort::readyRead, [this] {
            const QByteArray bytes = m_port->readAll();
            raw += bytes;
            m_inbox += bytes;
            for (const KivSimFrame& f : KivSimFrames::take(m_inbox)) {
                badReplies += f.checksumOk ? 0 : 1;
                replies << f.commandId;
                flags << f.flags;
                results << (f.payload.isEmpty() ? -1 : int(quint8(f.payload[0])));
                payloads << f.payload.mid(1);
                frames << f.bytes;
            }
        });
        return m_port->open(QIODevice::ReadWrite);
    }
    void send(KivCommand* command)
    {
        m_port->write(command->toFrame());
        delete command;
    }
    void sendRaw(const QByteArray& frame) { m_port->write(frame); }
    bool waitReplies(int n) { return QTest::qWaitFor([&] { return replies.size() >= n; }, 5000); }

    QList<quint16> replies;
    QList<quint16> flags; // status word of each reply
    QList<int> results;
    int badReplies = 0;
    QList<QByteArray> payloads; // after the result byte
    QList<QByteArray> frames;   // each reply whole
    QByteArray raw;             // every byte received, in order

private:
    std::unique_ptr<QSerialPort> m_port;
    QByteArray m_inbox;
};

const QList<quint16> writeIds{0x20B, 0x20F, 0x21E, 0x220, 0x225, 0x227, 0x22B, 0x231, 0x23C,
                              0x23D, 0x248, 0x24E, 0x252, 0x25A, 0x263, 0x269, 0x272, 0x274};

} // namespace

class TestSim : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { verifyNoBadFrames(); }
    void checksumOfHandBuiltFrames_data();
    void checksumOfHandBuiltFrames();
    void corruptedFrameIsCountedNotAnswered_data();
    void corruptedFrameIsCountedNotAnswered();
    void acknowledgementsAreBareResults();
    void writesAreKeptAndReadBack();
    void loaderTakesTheImage();
    void secondTryOnly();
    void lostRequestIsNotActedOn();
    void corruptReplyKeepsItsFraming();
    void rawBytesWaitForTheReplyBeingWritten();
    void receiverChannels();
    void stickCalibrationIsRecorded();
    void flightModeFromTheSwitch();
    void outputCheckProgress();
    void batteryTest_data();
    void batteryTest();
};

// Frames of the three sizes where the covered range changes, built byte by byte: only the bytes
// from offset 4 to (size / 4) + 2 count, the sync word and everything after them do not.
void TestSim::checksumOfHandBuiltFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<quint32>("checksum");

    QTest::newRow("scan request, sequence 0")
        << QByteArray::fromHex("55AA55AA 1E00 01 0000 0101 0080 00 00000000000000000000000000000000 0000001F") << 0x1Fu;
    auto frame = [](int size, const QList<QPair<int, quint8>>& bytes) {
        QByteArray f(size, 0);
        f.replace(0, 4, QByteArray::fromHex("55AA55AA"));
        for (const auto& [at, value] : bytes)
            f[at] = char(value);
        return f;
    };
    QTest::newRow("35 bytes: offsets 4 to 10")
        << frame(35, {{4, 0x23}, {10, 0x11}, {11, 0x80}, {30, 0x40}}) << quint32(0x23 ^ 0x11);
    QTest::newRow("36 bytes: offsets 4 to 11")
        << frame(36, {{4, 0x24}, {10, 0x11}, {11, 0x22}, {12, 0x80}}) << quint32(0x24 ^ 0x11 ^ 0x22);
    QTest::newRow("data block, 291 bytes: offsets 4 to 74")
        << frame(291, {{3, 0x0F}, {4, 0x23}, {5, 0x01}, {74, 0x5A}, {75, 0xA5}, {290, 0x77}}) << quint32(0x23 ^ 0x01 ^ 0x5A);
}

void TestSim::checksumOfHandBuiltFrames()
{
    QFETCH(QByteArray, frame);
    QTEST(KivSimFrames::checksumOf(frame), "checksum");
}

// The simulator checks each frame's trailer itself. A frame that does not match is counted and
// not answered (the controller keeps quiet; the program sends again after its reply time-out),
// and the frames after it are served as usual.
void TestSim::corruptedFrameIsCountedNotAnswered_data()
{
    QTest::addColumn<int>("at"); // negative: from the end
    QTest::addColumn<int>("flip");
    QTest::addColumn<bool>("sound");
    QTest::newRow("checksum byte") << -1 << 0x01 << false;
    QTest::newRow("trailer's first byte") << -4 << 0x01 << false;
    QTest::newRow("sequence, a covered byte") << 7 << 0x10 << false;
    QTest::newRow("info, past the covered bytes") << 20 << 0xFF << true;
}

void TestSim::corruptedFrameIsCountedNotAnswered()
{
    QFETCH(int, at);
    QFETCH(int, flip);
    QFETCH(bool, sound);

    KivSimController sim;
    QVERIFY(sim.start());
    QSignalSpy bad(&sim, &KivSimController::badFrameReceived);
    KivVer4Factory factory;
    Client app;
    QVERIFY(app.open(sim.portPath()));

    const std::unique_ptr<KivCommand> request(factory.createHeader(CMDID_SWASHPLATE_REQUEST));
    QByteArray frame = request->toFrame();
    QCOMPARE(frame.size(), 34);
    const int index = at < 0 ? int(frame.size()) + at : at;
    frame[index] = char(frame[index] ^ flip);
    app.sendRaw(frame);
    app.send(factory.createHeader(CMDID_OFFSET_REQUEST));

    // Replies leave in the order of the requests, so the second one's reply ends the wait for both.
    QVERIFY(app.waitReplies(sound ? 2 : 1));
    QCOMPARE(app.badReplies, 0);
    if (sound) {
        QCOMPARE(app.replies, (QList<quint16>{CMDID_SWASHPLATE_DATA, CMDID_OFFSET_DATA}));
        QCOMPARE(sim.badFrames(), 0);
        QCOMPARE(sim.receivedIds(), (QList<quint16>{CMDID_SWASHPLATE_REQUEST, CMDID_OFFSET_REQUEST}));
        return;
    }
    QCOMPARE(app.replies, QList<quint16>{CMDID_OFFSET_DATA});
    QCOMPARE(sim.repliesSent(), 1);
    QCOMPARE(sim.badFrames(), 1);
    QCOMPARE(bad.count(), 1);
    QCOMPARE(bad.at(0).at(0).value<quint16>(), quint16(CMDID_SWASHPLATE_REQUEST));
    QCOMPARE(sim.rejected().first().bytes.toHex(' '), frame.toHex(' '));
    QCOMPARE(sim.receivedIds(), QList<quint16>{CMDID_OFFSET_REQUEST});
    sim.clearReceived(); // the count stays for the fixtures' final check
    QCOMPARE(sim.badFrames(), 1);
}

void TestSim::acknowledgementsAreBareResults()
{
    KivVer4Factory factory;
    for (quint16 id : writeIds) {
        KivSectionHeader header;
        header.setCommandId(KivSimParameters::acknowledgementFor(id));
        const char result = 1;
        std::unique_ptr<KivCommand> section(factory.createSection(&header, &result, 1));
        auto* wrapper = dynamic_cast<KivSectionResult*>(section.get());
        QVERIFY2(wrapper, qPrintable(QString::number(id, 16)));
        QVERIFY2(dynamic_cast<KivSectionHeader*>(wrapper->inner()), qPrintable(QString::number(id, 16)));
    }
}

// The program's write-all reaches the controller in order; a read-all brings the values back.
void TestSim::writesAreKeptAndReadBack()
{
    Link link;
    link.sim->start();
    link.controller->start();
    QTRY_VERIFY_WITH_TIMEOUT(link.ready(), 15000);

    KivAppModel& m = *link.model;
    m.swashplate.storeRotation(-45);
    m.headlock.setServoLimit2(99);
    m.engine.storeEngineSpeed(12750);
    m.gimbal.setRollGain(-3.5f);
    m.centerSet.setFailSafeMethod(1);
    m.notchSet.notch2 = 61;
    QTRY_VERIFY_WITH_TIMEOUT(link.state() == KivReadState::instance(), 5000);
    link.sim->clearReceived();
    link.manager()->changeState(KivRequestState::instance());
    link.manager()->writeAll(&m);
    QTRY_VERIFY_WITH_TIMEOUT(link.ready() && link.manager()->queueLength() == 0, 10000);

    QList<quint16> writes = link.sim->receivedIds();
    writes.removeAll(quint16(CMDID_SCAN));
    QCOMPARE(writes, (QList<quint16>{0x22B, 0x225, 0x20B, 0x20F, 0x23D, 0x231, 0x252, 0x263, 0x24E, 0x272}));
    KivSimParameters& p = link.sim->parameters;
    QCOMPARE(p.swashplate.rotationSin1000(), -707);
    QCOMPARE(int(p.headlock.servoLimit2()), 99);
    QCOMPARE(p.engine.enginePeriod(), quint32(84705));
    QCOMPARE(p.gimbal.rollGain(), -3.5f);
    QCOMPARE(int(p.centerSet.failSafeMethod()), 1);
    QCOMPARE(int(p.notchSet.notch2), 61);

    // Read back into a clean model.
    m.swashplate = KivSectionSwashplate();
    m.engine = KivSectionEngine();
    link.manager()->changeState(KivRequestState::instance());
    link.manager()->readAll();
    QTRY_VERIFY_WITH_TIMEOUT(link.ready() && link.manager()->queueLength() == 0, 10000);
    QCOMPARE(m.swashplate.rotationCos1000(), 707);
    QCOMPARE(m.engine.enginePeriod(), quint32(84705));
}

void TestSim::loaderTakesTheImage()
{
    KivSimController sim;
    BadFrameWatch watch(sim);
    sim.setLoaderDelay(100);
    QSignalSpy ports(&sim, &KivSimController::portChanged);
    QVERIFY(sim.start());
    KivVer4Factory factory;

    Client app;
    QVERIFY(app.open(sim.portPath()));
    app.send(factory.createHeader(CMDID_UPGRADE_ENTRY));
    QVERIFY(app.waitReplies(1));
    QCOMPARE(app.replies, QList<quint16>{CMDID_UPGRADE_ENTRY_ACK});
    // The port vanishes and a new one appears with the loader behind it.
    QTRY_COMPARE_WITH_TIMEOUT(ports.count(), 3, 5000);
    QVERIFY(ports.at(1).at(0).toString().isEmpty());
    QCOMPARE(sim.mode(), KivSimController::Mode::Loader);

    Client loader;
    QVERIFY(loader.open(sim.portPath()));
    loader.send(factory.createHeader(CMDID_SCAN)); // the loader knows nothing else
    loader.send(factory.createHeader(CMDID_UPGRADE_PROBE));
    QVERIFY(loader.waitReplies(1));
    QCOMPARE(loader.replies, QList<quint16>{CMDID_UPGRADE_PROBE_ACK});

    QByteArray image(1000, 0);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 31 + 7);
    sim.loader.failingBlock = 2;
    for (int index = 0; index * 256 < image.size(); ++index) {
        const QByteArray chunk = image.mid(index * 256, 256);
        KivSectionBuffer* block = factory.createBuffer(chunk.constData(), chunk.size(), 1);
        block->setSequence(quint16(index));
        loader.send(block);
        QVERIFY(loader.waitReplies(2 + index));
    }
    QCOMPARE(loader.results.mid(1), (QList<int>{0, 0, 1, 0})); // block 2 failed as asked
    sim.loader.failingBlock = -1;
    const QByteArray again = image.mid(512, 256);
    KivSectionBuffer* retry = factory.createBuffer(again.constData(), again.size(), 1);
    retry->setSequence(2);
    loader.send(retry);
    loader.send(factory.createHeader(CMDID_UPGRADE_END));
    QVERIFY(loader.waitReplies(7));
    QCOMPARE(loader.replies.last(), quint16(CMDID_UPGRADE_END_ACK));
    QVERIFY(sim.loader.ended());
    QCOMPARE(sim.loader.lastChunkFlag(), quint8(1));
    QCOMPARE(sim.loader.image().left(1000), image);
    QCOMPARE(sim.loader.image().mid(1000), QByteArray(24, 0)); // the last block is padded
}

void TestSim::secondTryOnly()
{
    KivSimController sim;
    BadFrameWatch watch(sim);
    QVERIFY(sim.start());
    sim.setFault(KivSimController::Fault::SecondTryOnly, 1);
    KivVer4Factory factory;
    Client app;
    QVERIFY(app.open(sim.portPath()));
    app.send(factory.createHeader(CMDID_SWASHPLATE_REQUEST));
    QTRY_COMPARE_WITH_TIMEOUT(sim.received().size(), 1, 5000);
    app.send(factory.createHeader(CMDID_SWASHPLATE_REQUEST));
    QVERIFY(app.waitReplies(1));
    app.send(factory.createHeader(CMDID_OFFSET_REQUEST)); // the fault was for one request only
    QVERIFY(app.waitReplies(2));
    QCOMPARE(app.replies, (QList<quint16>{CMDID_SWASHPLATE_DATA, CMDID_OFFSET_DATA}));
    QCOMPARE(sim.repliesSent(), 2);
}

// A request lost on its way changes nothing and is not answered; the same request sent again is
// handled. (Answering it, or storing its values, would hide a program that never sends it again.)
void TestSim::lostRequestIsNotActedOn()
{
    KivSimController sim;
    BadFrameWatch watch(sim);
    QVERIFY(sim.start());
    const QByteArray before = *sim.parameters.stored(CMDID_HEADLOCK_WRITE);
    KivSectionHeadlock changed;
    changed = sim.parameters.headlock;
    changed.setServoLimit2(quint8(sim.parameters.headlock.servoLimit2() + 7));
    sim.setFault(KivSimController::Fault::LostRequest, 1);
    KivVer4Factory factory;
    Client app;
    QVERIFY(app.open(sim.portPath()));
    app.send(factory.createHeadlock(changed));
    app.send(factory.createHeader(CMDID_OFFSET_REQUEST));
    QVERIFY(app.waitReplies(1));
    QCOMPARE(app.replies, (QList<quint16>{CMDID_OFFSET_DATA}));
    QCOMPARE(sim.receivedIds(), (QList<quint16>{CMDID_OFFSET_REQUEST}));
    QCOMPARE(*sim.parameters.stored(CMDID_HEADLOCK_WRITE), before);

    app.send(factory.createHeadlock(changed));
    QVERIFY(app.waitReplies(2));
    QCOMPARE(app.replies.last(), KivSimParameters::acknowledgementFor(CMDID_HEADLOCK_WRITE));
    QCOMPARE(int(sim.parameters.headlock.servoLimit2()), int(changed.servoLimit2()));
}

// A corrupted reply is the sound one with a single byte inside the checksummed span changed: it
// frames as a whole reply (sync word and length intact) and fails only its trailer, so a reader
// that skipped the check would take it.
void TestSim::corruptReplyKeepsItsFraming()
{
    KivSimController sim;
    BadFrameWatch watch(sim);
    QVERIFY(sim.start());
    sim.setFault(KivSimController::Fault::CorruptReply, 1);
    KivVer4Factory factory;
    Client app;
    QVERIFY(app.open(sim.portPath()));
    app.send(factory.createHeader(CMDID_SWASHPLATE_REQUEST));
    QVERIFY(app.waitReplies(1));
    app.send(factory.createHeader(CMDID_SWASHPLATE_REQUEST));
    QVERIFY(app.waitReplies(2));
    QCOMPARE(app.replies, (QList<quint16>{CMDID_SWASHPLATE_DATA, CMDID_SWASHPLATE_DATA}));
    QCOMPARE(app.badReplies, 1);
    const QByteArray bad = app.frames[0];
    const QByteArray good = app.frames[1];
    QCOMPARE(bad.size(), good.size());
    QCOMPARE(bad.left(4), QByteArray::fromHex("55AA55AA"));
    QList<int> differ;
    for (int i = 0; i < good.size(); ++i)
        if (bad[i] != good[i])
            differ << i;
    QCOMPARE(differ, (QList<int>{7}));
    QCOMPARE(quint8(bad[7] ^ good[7]), quint8(0x5A));
}

// Noise sent while a reply is still being written in pieces goes out after the reply's last
// piece, never inside it: the reply itself stays sound.
void TestSim::rawBytesWaitForTheReplyBeingWritten()
{
    KivSimController sim;
    BadFrameWatch watch(sim);
    QVERIFY(sim.start());
    sim.setSplitOffsets({10, 20});
    sim.setSplitDelay(40);
    sim.setFault(KivSimController::Fault::SplitFrames, 1);
    KivVer4Factory factory;
    Client app;
    QVERIFY(app.open(sim.portPath()));
    QSignalSpy replied(&sim, &KivSimController::replySent);
    app.send(factory.createHeader(CMDID_OFFSET_REQUEST));
    QVERIFY(replied.wait(5000));
    const QByteArray noise = QByteArray::fromHex("00A5FF3C");
    sim.sendRaw(noise);
    QVERIFY(app.waitReplies(1));
    QTRY_VERIFY_WITH_TIMEOUT(app.raw.endsWith(noise), 5000);
    QCOMPARE(app.badReplies, 0);
    QCOMPARE(app.raw, app.frames[0] + noise);
}

// The channel reply as the controller sends it: seven 12-byte records; a held channel reports its
// value, a reversed one its flag; the others move, and the mode switch rests in a mode window.
void TestSim::receiverChannels()
{
    KivSimController sim;
    BadFrameWatch watch(sim);
    QVERIFY(sim.start());
    sim.live.holdChannel(4, -400);
    sim.live.holdChannel(1, 1234);
    KivVer4Factory factory;
    Client app;
    QVERIFY(app.open(sim.portPath()));
    KivChannelEntry reverse;
    reverse.channel = 2;
    reverse.reverse = 1;
    app.send(factory.createChannel(reverse));
    QVERIFY(app.waitReplies(1));
    QCOMPARE(app.replies[0], quint16(CMDID_CHANNEL_WRITE + 1));
    QCOMPARE(int(sim.live.channelReverse(2)), 1);

    app.send(factory.createHeader(CMDID_CHANNEL_REQUEST));
    QVERIFY(app.waitReplies(2));
    QCOMPARE(app.replies[1], quint16(CMDID_CHANNEL_DATA));
    QCOMPARE(app.results[1], 1);
    const QByteArray p = app.payloads[1];
    QCOMPARE(p.size(), 8 + 7 * 12);
    QCOMPARE(p.left(8), QByteArray::fromHex("5400000007000000"));
    QCOMPARE(p.mid(8 + 4 * 12, 12), QByteArray::fromHex("00000000" "0400" "70FE" "00" "000000"));
    QCOMPARE(p.mid(8 + 1 * 12, 12), QByteArray::fromHex("00000000" "0100" "D204" "00" "000000"));
    QCOMPARE(p.mid(8 + 2 * 12 + 4, 2), QByteArray::fromHex("0200"));
    QCOMPARE(int(quint8(p[8 + 2 * 12 + 8])), 1); // reversed
    QCOMPARE(int(quint8(p[8 + 3 * 12 + 8])), 0);

    // Released, the switch stands in one of its mode windows; a stick keeps moving.
    sim.live.releaseChannel(4);
    const qint16 mode = sim.live.channelValue(4);
    QVERIFY2(std::abs(mode + 800) <= 24 || std::abs(mode) <= 24 || std::abs(mode - 800) <= 24, qPrintable(QString::number(mode)));
    const qint16 first = sim.live.channelValue(0);
    QVERIFY(std::abs(first) <= 1000);
    QTRY_VERIFY_WITH_TIMEOUT(sim.live.channelValue(0) != first, 5000);
}

void TestSim::stickCalibrationIsRecorded()
{
    KivSimController sim;
    BadFrameWatch watch(sim);
    QVERIFY(sim.start());
    KivVer4Factory factory;
    Client app;
    QVERIFY(app.open(sim.portPath()));
    QVERIFY(!sim.live.calibrating());
    app.send(factory.createHeader(CMDID_CALIBRATION_START));
    QVERIFY(app.waitReplies(1));
    QVERIFY(sim.live.calibrating());
    app.send(factory.createHeader(CMDID_CALIBRATION_FINISH));
    QVERIFY(app.waitReplies(2));
    QVERIFY(!sim.live.calibrating());
    QCOMPARE(app.replies, (QList<quint16>{0x21F, 0x221}));
    QCOMPARE(app.results, (QList<int>{1, 1}));
    QCOMPARE(sim.live.calibrationCommands(), (QList<quint16>{0x21E, 0x220}));
}

// The status word's flight mode (bits 10 and 11): fixed unless the controller is told to follow
// its switch, as it is once a test puts the switch into a mode.
void TestSim::flightModeFromTheSwitch()
{
    KivSimController sim;
    QVERIFY(sim.start());
    KivVer4Factory factory;
    Client app;
    QVERIFY(app.open(sim.portPath()));
    const auto modeOfNextReply = [&] {
        const int n = int(app.replies.size());
        app.send(factory.createHeader(CMDID_SCAN));
        return app.waitReplies(n + 1) ? (app.flags[n] >> 10) & 3 : -1;
    };
    sim.live.holdChannel(4, -800);
    QCOMPARE(modeOfNextReply(), 0); // fixed: MANU
    sim.status.flightMode = 2;
    QCOMPARE(modeOfNextReply(), 2);

    sim.setControlMode(1);
    QCOMPARE(sim.live.channelValue(4), qint16(-794));
    QCOMPARE(modeOfNextReply(), 1);
    sim.setControlMode(0);
    QCOMPARE(sim.live.channelValue(4), qint16(806));
    QCOMPARE(modeOfNextReply(), 0);
    sim.live.holdChannel(4, -400); // a fail-safe setting between the positions
    QCOMPARE(modeOfNextReply(), 3);
    sim.live.holdChannel(4, 10);
    QCOMPARE(modeOfNextReply(), 2);

    // The demonstration's switch starts in AUTO and stays there long enough for the checks.
    sim.live.setSwitchPattern(KivSimLive::demoSwitchPattern());
    sim.live.releaseChannel(4);
    QCOMPARE(modeOfNextReply(), 1);
    int autoMs = 0;
    for (const KivSimLive::SwitchStop& stop : KivSimLive::demoSwitchPattern()) {
        if (stop.first != -800)
            break;
        autoMs += stop.second;
    }
    QVERIFY(autoMs >= 45000);
}

// 0x239 names the channel to move: the reply says it starts (progress 0), then the controller
// reports on its own until the channel is at its end (100).
void TestSim::outputCheckProgress()
{
    KivSimController sim;
    QVERIFY(sim.start());
    sim.setFeedbackStep(20);
    KivVer4Factory factory;
    Client app;
    QVERIFY(app.open(sim.portPath()));
    app.send(factory.createFeedback(3));
    QVERIFY(app.waitReplies(1));
    QCOMPARE(app.replies[0], quint16(CMDID_FEEDBACK_DATA));
    QCOMPARE(app.results[0], 1);
    QCOMPARE(app.payloads[0], QByteArray::fromHex("03000000"));
    QVERIFY(QTest::qWaitFor([&] { return app.payloads.last() == QByteArray::fromHex("03006400"); }, 5000));
    int last = -1;
    for (int i = 0; i < app.replies.size(); ++i) {
        QCOMPARE(app.replies[i], quint16(CMDID_FEEDBACK_DATA));
        QCOMPARE(app.payloads[i].left(2), QByteArray::fromHex("0300"));
        const int progress = quint8(app.payloads[i][2]) | quint8(app.payloads[i][3]) << 8;
        QVERIFY(progress > last && progress <= 100);
        last = progress;
    }
    QVERIFY(app.replies.size() >= 3); // it climbed, not jumped

    // A channel the check does not know is answered at once as done.
    const int n = int(app.replies.size());
    app.send(factory.createFeedback(9));
    QVERIFY(app.waitReplies(n + 1));
    QCOMPARE(app.payloads[n], QByteArray::fromHex("09006400"));
}

void TestSim::batteryTest_data()
{
    QTest::addColumn<bool>("weak");
    QTest::addColumn<int>("lowestDuring");
    QTest::addColumn<int>("highestDuring");
    QTest::newRow("good battery") << false << 7500 << 7700;
    QTest::newRow("weak battery") << true << 3200 << 3499;
}

// 0x258 starts the test (0x259), under whose load the servo supply sags; 0x25A ends it.
void TestSim::batteryTest()
{
    QFETCH(bool, weak);
    QFETCH(int, lowestDuring);
    QFETCH(int, highestDuring);
    KivSimController sim;
    QVERIFY(sim.start());
    sim.live.setWeakBattery(weak);
    KivVer4Factory factory;
    Client app;
    QVERIFY(app.open(sim.portPath()));
    const auto servoMillivolts = [&] {
        const int n = int(app.replies.size());
        app.send(factory.createHeader(CMDID_CNTVOLTAGE_REQUEST));
        if (!app.waitReplies(n + 1) || app.replies[n] != CMDID_CNTVOLTAGE_DATA || app.payloads[n].size() != 4)
            return -1;
        return quint8(app.payloads[n][0]) | quint8(app.payloads[n][1]) << 8;
    };
    QVERIFY(servoMillivolts() >= 8000);
    app.send(factory.createHeader(CMDID_BATTERY_TEST_START));
    QVERIFY(app.waitReplies(2));
    QCOMPARE(app.replies[1], quint16(CMDID_BATTERY_TEST_ACK));
    QCOMPARE(app.results[1], 1);
    QVERIFY(sim.live.batteryTestRunning());
    const int during = servoMillivolts();
    QVERIFY2(during >= lowestDuring && during <= highestDuring, qPrintable(QString::number(during)));
    app.send(factory.createHeader(CMDID_BATTERY_TEST_STOP));
    QVERIFY(app.waitReplies(4));
    QCOMPARE(app.replies[3], quint16(CMDID_BATTERY_TEST_STOP + 1));
    QVERIFY(!sim.live.batteryTestRunning());
    QVERIFY(servoMillivolts() >= 8000);
}

QTEST_GUILESS_MAIN(TestSim)
#include "tst_sim.moc"

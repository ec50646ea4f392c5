// The simulated controller keeps its side of the protocol: acknowledgements the program takes as
// bare results, writes kept and read back, the loader taking an image, and its fault modes.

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
            m_inbox += m_port->readAll();
            for (const KivSimFrame& f : KivSimFrames::take(m_inbox)) {
                replies << f.commandId;
                results << (f.payload.isEmpty() ? -1 : int(quint8(f.payload[0])));
            }
        });
        return m_port->open(QIODevice::ReadWrite);
    }
    void send(KivCommand* command)
    {
        m_port->write(command->toFrame());
        delete command;
    }
    bool waitReplies(int n) { return QTest::qWaitFor([&] { return replies.size() >= n; }, 5000); }

    QList<quint16> replies;
    QList<int> results;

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
    void acknowledgementsAreBareResults();
    void writesAreKeptAndReadBack();
    void loaderTakesTheImage();
    void secondTryOnly();
};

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

QTEST_GUILESS_MAIN(TestSim)
#include "tst_sim.moc"

// Outgoing frames: layout, checksum, the factory's builders and the header's stream form.

#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/sectionbuffer.h"
#include "protocol/sectionheader.h"
#include "protocol/sectionresult.h"
#include "protocol/ver4factory.h"
#include "support/testsupport.h"

#include <QtTest>

#include <functional>
#include <memory>

using TestSupport::Payload;

// All cases share one factory. Its sequence counter is static, so headers made in one case move
// the numbering seen in the next.
class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void scanRequestIsTheWorkedExample();
    void dataBlockFrame();
    void createBufferCopiesAtMost256_data();
    void createBufferCopiesAtMost256();
    void sequenceCounterGrowsAndWraps();
    void writeBuilders_data();
    void writeBuilders();
    void channelWriteNeedsAnEntry();
    void headerStreamForm();
    void decoratorForwardsHeaderAccessors();
    void ownIdentifiersAreDeclined();

private:
    KivVer4Factory factory;
};

// The expected frame is the 30-byte header followed by the 4-byte checksum, with no payload.
// Setting the sequence to 0 keeps the bytes independent of how many headers were made earlier.
void TestFrames::scanRequestIsTheWorkedExample()
{
    std::unique_ptr<KivSectionHeader> scan(factory.createHeader(KivCmd::CMDID_SCAN));
    scan->setSequence(0);
    const QByteArray expected = QByteArray::fromHex("55AA55AA" "1E00" "01" "0000" "0101" "0080" "00"
                                                    "00000000000000000000000000000000" "0000001F");
    QCOMPARE(scan->toFrame().toHex(' '), expected.toHex(' '));
}

// The pattern i*7+1 wraps modulo 256 and fills the block with varied non-zero bytes, so a
// misplaced or dropped byte shows up.
void TestFrames::dataBlockFrame()
{
    QByteArray data(256, 0);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + 1);
    std::unique_ptr<KivSectionBuffer> block(factory.createBuffer(data.constData(), data.size(), 1));
    QCOMPARE(block->interval(), 10);
    const QByteArray frame = block->toFrame();

    // The frame is 291 bytes: the 30-byte header, the byte passed as the third argument at offset
    // 30, 256 data bytes and the 4-byte checksum.
    QCOMPARE(frame.size(), 291);
    QCOMPARE(frame.mid(4, 2), QByteArray::fromHex("1F01")); // length 287 = 30 + 257
    QCOMPARE(frame.mid(9, 2), QByteArray::fromHex("3502"));
    QCOMPARE(quint8(frame[30]), quint8(1));
    QCOMPARE(frame.mid(31, 256), data);
    // In this block, the checksum's last byte is the XOR of bytes 4 through 74, and its three
    // upper bytes are zero.
    quint8 x = 0;
    for (int i = 4; i <= 74; ++i)
        x ^= quint8(frame[i]);
    QCOMPARE(frame.right(4).toHex(), QByteArray("000000") + QByteArray(1, char(x)).toHex());
}

void TestFrames::createBufferCopiesAtMost256_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("300 bytes: first 256 kept") << 300;
    QTest::newRow("exactly 256") << 256;
    QTest::newRow("10 bytes: rest zero") << 10;
    QTest::newRow("empty") << 0;
}

// Whatever the input length, the block is always 256 bytes long. Longer input is cut, and shorter
// input is zero-filled. The source bytes start at 0xA0 so that they cannot be mistaken for the
// padding.
void TestFrames::createBufferCopiesAtMost256()
{
    QFETCH(int, length);
    QByteArray source(length, 0);
    for (int i = 0; i < length; ++i)
        source[i] = char(0xA0 + i % 50);
    std::unique_ptr<KivSectionBuffer> block(factory.createBuffer(source.constData(), length, 0));
    const QByteArray frame = block->toFrame();
    QCOMPARE(frame.size(), 291);
    QCOMPARE(quint8(frame[30]), quint8(0));
    const int kept = qMin(length, 256);
    QCOMPARE(frame.mid(31, kept), source.left(kept));
    QCOMPARE(frame.mid(31 + kept, 256 - kept), QByteArray(256 - kept, 0));
}

// The 32-bit counter keeps counting while the header's 16-bit field wraps. Sixty-five thousand
// five hundred thirty-five headers are thrown away and one more is made, which is 65536 after
// "second", so the field comes back to the same value.
void TestFrames::sequenceCounterGrowsAndWraps()
{
    std::unique_ptr<KivSectionHeader> first(factory.createHeader(KivCmd::CMDID_SCAN));
    std::unique_ptr<KivSectionHeader> second(factory.createHeader(KivCmd::CMDID_SCAN));
    QCOMPARE(quint16(second->sequence() - first->sequence()), quint16(1));
    QCOMPARE(second->tag(), quint8(1));
    QCOMPARE(second->flags(), quint16(0x8000));
    // The sync word 0xAA55AA55 read as a number is the 55 AA 55 AA seen first on the wire, which
    // means it is stored little-endian.
    QCOMPARE(second->sync(), 0xAA55AA55u);

    const quint32 before = KivVer4Factory::sequenceCounter();
    for (int i = 0; i < 65535; ++i)
        delete factory.createHeader(KivCmd::CMDID_SCAN);
    std::unique_ptr<KivSectionHeader> wrapped(factory.createHeader(KivCmd::CMDID_SCAN));
    QCOMPARE(wrapped->sequence(), second->sequence()); // 65536 headers later: the field wrapped
    QCOMPARE(KivVer4Factory::sequenceCounter(), before + 65536);
}

using Builder = std::function<KivCommand*(KivVer4Factory&, KivAppModel&)>;
// Registering std::function as a metatype lets QTest::addColumn and QFETCH carry the builders.
Q_DECLARE_METATYPE(Builder)

// Each write builder with the identifier it uses and the payload a freshly made model sends.
void TestFrames::writeBuilders_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<int>("commandId");
    QTest::addColumn<QByteArray>("payload");

    auto zeros = [](int n) { return QByteArray(n, 0); };
    QTest::newRow("swashplate") << Builder([](auto& f, auto& m) { return f.createSwashplate(m.swashplate); })
                                << 0x20B << Payload().u8(1).raw(zeros(26)).bytes();
    QTest::newRow("offset") << Builder([](auto& f, auto& m) { return f.createOffset(m.offset); }) << 0x20F << zeros(28);
    QTest::newRow("headlock") << Builder([](auto& f, auto& m) { return f.createHeadlock(m.headlock); }) << 0x225 << zeros(49);
    QTest::newRow("autopilot") << Builder([](auto& f, auto& m) { return f.createAutoPilot(m.autoPilot); }) << 0x22B << zeros(88);
    QTest::newRow("engine") << Builder([](auto& f, auto& m) { return f.createEngine(m.engine); })
                            << 0x231 << Payload().u32(800).u8(0).u16(0).f32(10.0f).bytes();
    QTest::newRow("servo type") << Builder([](auto& f, auto& m) { return f.createServoType(m.servoType); }) << 0x23D << zeros(2);
    QTest::newRow("voltage") << Builder([](auto& f, auto& m) { return f.createVoltage(m.voltage); }) << 0x248 << zeros(19);
    QTest::newRow("center set") << Builder([](auto& f, auto& m) { return f.createCenterSet(m.centerSet); }) << 0x24E << zeros(22);
    QTest::newRow("flybarless") << Builder([](auto& f, auto& m) { return f.createFlybarless(m.flybarless); }) << 0x252 << zeros(21);
    QTest::newRow("gimbal") << Builder([](auto& f, auto& m) { return f.createGimbal(m.gimbal); }) << 0x263 << zeros(36);
    QTest::newRow("servo coefficients") << Builder([](auto& f, auto& m) { return f.createServoscof(m.servoscof); }) << 0x269 << zeros(42);
    QTest::newRow("notch set") << Builder([](auto& f, auto& m) { return f.createNotchSet(m.notchSet); }) << 0x272 << zeros(3);
    QTest::newRow("governor coefficients") << Builder([](auto& f, auto& m) { return f.createGv1COF(m.gv1cof); }) << 0x274 << zeros(23);
    QTest::newRow("feedback") << Builder([](auto& f, auto&) { return f.createFeedback(0x1234); })
                              << 0x239 << Payload().u16(0x1234).bytes();
    // Only the channel's low byte 0x05 and the reverse flag reach the two-byte payload.
    QTest::newRow("channel") << Builder([](auto& f, auto&) {
        KivChannelEntry e;
        e.channel = 0x0305;
        e.reverse = 1;
        return f.createChannel(e);
    }) << 0x227 << QByteArray::fromHex("0501");
}

// Every writer uses interval 200, against 10 for a data block. Each has a 34-byte overhead and a
// little-endian length of 30 plus the payload, and flag bytes 00 80 at offsets 11 and 12.
void TestFrames::writeBuilders()
{
    QFETCH(Builder, build);
    QFETCH(int, commandId);
    QFETCH(QByteArray, payload);

    KivAppModel model;
    std::unique_ptr<KivCommand> command(build(factory, model));
    QCOMPARE(command->commandId(), quint16(commandId));
    QCOMPARE(command->interval(), 200);
    const QByteArray frame = command->toFrame();
    QCOMPARE(frame.size(), 34 + payload.size());
    QCOMPARE(quint16(quint8(frame[4]) | quint8(frame[5]) << 8), quint16(30 + payload.size()));
    QCOMPARE(frame.mid(11, 2), QByteArray::fromHex("0080"));
    QCOMPARE(frame.mid(30, payload.size()).toHex(' '), payload.toHex(' '));
}

// A channel section with no entry refuses to encode: it returns -1, leaves the buffer null and
// yields an empty frame.
void TestFrames::channelWriteNeedsAnEntry()
{
    KivSectionChannel empty(factory.createHeader(KivCmd::CMDID_CHANNEL_WRITE));
    char* buffer = nullptr;
    quint16 length = 0;
    QCOMPARE(empty.encode(buffer, length), -1);
    QVERIFY(buffer == nullptr);
    QVERIFY(empty.toFrame().isEmpty());
}

// QDataStream writes big-endian by default. The stream form is therefore the header's fields in
// declaration order, most significant byte first, unlike the little-endian wire frame.
void TestFrames::headerStreamForm()
{
    KivSectionHeader header;
    header.setLength(0x0102);
    header.setChecksum(0x03040506);
    header.setCommandId(0x0708);
    quint8 info[16];
    for (int i = 0; i < 16; ++i)
        info[i] = quint8(0x10 + i);
    header.setInfo(info);
    header.setSpare(0x20);
    header.setFlags(0x2122);
    header.setSync(0x23242526);
    header.setTag(0x27);
    header.setSequence(0x2829);
    header.setInterval(999); // not part of the header's form

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << header;
    }
    QCOMPARE(bytes.toHex(), QByteArray("0102" "03040506" "0708" "101112131415161718191a1b1c1d1e1f" "20" "2122"
                                       "23242526" "27" "2829"));

    // Reading the bytes back restores every field, including the checksum and spare, which the
    // comparison of frames alone would not prove.
    KivSectionHeader back;
    QDataStream in(bytes);
    in >> back;
    QCOMPARE(back.toFrame(), header.toFrame());
    QCOMPARE(back.checksum(), 0x03040506u);
    QCOMPARE(back.spare(), quint8(0x20));
}

// A result section wraps a swashplate section, which wraps the header. Command id, flags and
// sequence pass through both layers to the header.
void TestFrames::decoratorForwardsHeaderAccessors()
{
    auto* header = new KivSectionHeader;
    header->setCommandId(0x20A);
    header->setFlags(0x1234);
    header->setSpare(7);
    KivSectionResult outer(new KivSectionSwashplate(header));
    QCOMPARE(outer.commandId(), quint16(0x20A));
    QCOMPARE(outer.flags(), quint16(0x1234));
    outer.setSequence(42);
    QCOMPARE(header->sequence(), quint16(42));
    // spare and the checksum sealing stay with the header itself
    QCOMPARE(outer.spare(), quint8(0xFF));
    outer.setSpare(9);
    QCOMPARE(header->spare(), quint8(7));
    char buf[34] = {};
    QCOMPARE(outer.sealChecksum(buf, 34), -1);
}

// Over 0x100 to 0x27F, createSection returns no section for exactly the 43 listed identifiers and
// a section for every other one. Each call gets a 4-byte zero payload.
void TestFrames::ownIdentifiersAreDeclined()
{
    const QList<quint16> own = factory.ownCommandIds();
    QCOMPARE(own.size(), 43);
    for (quint16 id = 0x100; id < 0x280; ++id) {
        KivSectionHeader header;
        header.setCommandId(id);
        const QByteArray payload(4, 0);
        std::unique_ptr<KivCommand> section(factory.createSection(&header, payload.constData(), payload.size()));
        QVERIFY2(bool(section) != own.contains(id), qPrintable(QString::number(id, 16)));
    }
    // Sent by the PC, yet not in the list: a frame carrying them is taken as a reply.
    for (quint16 id : {0x254, 0x256, 0x258, 0x25A, 0x269})
        QVERIFY(!own.contains(id));
}

QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"

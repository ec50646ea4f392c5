// The receiving side: bytes of a chunk to sections, whatever the bytes.

#include "protocol/sectionheader.h"
#include "protocol/sectionlog.h"
#include "protocol/sectionresult.h"
#include "protocol/ver4factory.h"
#include "protocol/ver4parser.h"
#include "support/testsupport.h"

#include <QtTest>

#include <memory>

using TestSupport::controllerFrame;
using TestSupport::Payload;

namespace {

struct Parsed
{
    QList<int> ids;
    QList<bool> wrapped; // wrapped in a result (false for a log line)
};

Parsed parseAll(const char* data, qint64 size)
{
    KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    Parsed out;
    for (KivCommand* c : parser.parse(data, size)) {
        std::unique_ptr<KivCommand> owned(c);
        out.ids << c->commandId();
        out.wrapped << (dynamic_cast<KivSectionResult*>(c) != nullptr);
    }
    return out;
}

const QByteArray scanAck = controllerFrame(0x102, {});
const QByteArray swash = controllerFrame(0x20A, QByteArray(27, 3));

} // namespace

class TestParser : public QObject
{
    Q_OBJECT

private slots:
    void chunks_data();
    void chunks();
    void cutAtEveryOffset();
    void emptyPayloadAndTrailer();
    void headerFieldsOfAReceivedFrame();
    void logFrameIsNotWrapped();
};

void TestParser::chunks_data()
{
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QList<int>>("ids");

    QByteArray shortLength = controllerFrame(0x20C, {});
    shortLength[4] = 29; // below the header size
    QByteArray pastEnd = controllerFrame(0x20C, {});
    pastEnd[4] = char(0xFF);
    pastEnd[5] = char(0x7F);

    QTest::newRow("two frames back to back") << scanAck + swash << QList<int>{0x102, 0x20A};
    QTest::newRow("garbage before a frame") << QByteArray("\x01\x55\xAA\x55xyz", 7) + scanAck << QList<int>{0x102};
    QTest::newRow("garbage between frames") << scanAck + QByteArray(13, char(0xAA)) + swash << QList<int>{0x102, 0x20A};
    QTest::newRow("no sync word") << QByteArray(200, char(0x55)) << QList<int>{};
    QTest::newRow("cut inside the second frame") << scanAck + swash.left(40) << QList<int>{0x102};
    QTest::newRow("own identifier then a reply") << controllerFrame(0x209, {}) + scanAck << QList<int>{0x102};
    QTest::newRow("length below 30 stops the chunk") << shortLength + scanAck << QList<int>{};
    QTest::newRow("length past the end") << pastEnd << QList<int>{};
    QTest::newRow("sync word in the last three bytes") << scanAck + QByteArray::fromHex("55AA55") << QList<int>{0x102};
    QTest::newRow("sync word as the last four bytes") << scanAck + QByteArray::fromHex("55AA55AA") << QList<int>{0x102};
    QTest::newRow("header only, no room for the trailer") << scanAck.left(30) << QList<int>{};
    QTest::newRow("empty chunk") << QByteArray() << QList<int>{};
}

void TestParser::chunks()
{
    QFETCH(QByteArray, chunk);
    QFETCH(QList<int>, ids);
    QCOMPARE(parseAll(chunk.constData(), chunk.size()).ids, ids);
}

// Every prefix of three frames yields exactly the frames that lie wholly inside it.
void TestParser::cutAtEveryOffset()
{
    const QByteArray log = controllerFrame(0x222, Payload().u8(0).u8(2).raw("hi"), 0, 0, QByteArray(16, 0), false);
    const QByteArray all = scanAck + swash + log;
    for (int n = 0; n <= all.size(); ++n) {
        QList<int> expected;
        if (n >= scanAck.size())
            expected << 0x102;
        if (n >= scanAck.size() + swash.size())
            expected << 0x20A;
        if (n == all.size())
            expected << 0x222;
        // A copy of exactly n bytes, so the sanitizers see any read past the chunk.
        std::unique_ptr<char[]> exact(new char[qMax(n, 1)]);
        memcpy(exact.get(), all.constData(), size_t(n));
        QCOMPARE(parseAll(exact.get(), n).ids, expected);
    }
    QVERIFY(parseAll(nullptr, 100).ids.isEmpty());
}

void TestParser::emptyPayloadAndTrailer()
{
    // length 30: no payload at all, not even a result byte; the trailer starts at offset 30
    QByteArray frame = controllerFrame(0x20C, {}, 0, 0, QByteArray(16, 0), false);
    QCOMPARE(frame.size(), 34);
    frame.replace(30, 4, QByteArray::fromHex("A1B2C3D4"));
    KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    const QList<KivCommand*> sections = parser.parse(frame.constData(), frame.size());
    QCOMPARE(sections.size(), 1);
    std::unique_ptr<KivCommand> section(sections.first());
    QCOMPARE(section->length(), quint16(30));
    QCOMPARE(section->checksum(), 0xA1B2C3D4u); // stored big-endian, not verified
    auto* result = dynamic_cast<KivSectionResult*>(section.get());
    QVERIFY(result);
    QCOMPARE(result->result(), quint8(0));
    QVERIFY(dynamic_cast<KivSectionHeader*>(result->inner())); // a bare header inside
}

void TestParser::headerFieldsOfAReceivedFrame()
{
    QByteArray info(16, 0);
    for (int i = 0; i < 16; ++i)
        info[i] = char(0x40 + i);
    QByteArray frame = controllerFrame(0x20A, QByteArray(27, 0), 1, 0xA5C3, info);
    frame[6] = 9;    // tag
    frame[13] = 0x77; // spare
    KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    const QList<KivCommand*> sections = parser.parse(frame.constData(), frame.size());
    QCOMPARE(sections.size(), 1);
    std::unique_ptr<KivCommand> s(sections.first());
    auto* header = dynamic_cast<KivSectionHeader*>(
        dynamic_cast<KivDecorator*>(static_cast<KivSectionResult*>(s.get())->inner())->inner());
    QVERIFY(header);
    QCOMPARE(header->sync(), 0x55AA55AAu);
    QCOMPARE(header->length(), quint16(30 + 28));
    QCOMPARE(header->tag(), quint8(9));
    QCOMPARE(header->sequence(), quint16(0x1234));
    QCOMPARE(header->commandId(), quint16(0x20A));
    QCOMPARE(header->flags(), quint16(0xA5C3));
    QCOMPARE(header->spare(), quint8(0x77));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(header->info()), 16), info);
}

void TestParser::logFrameIsNotWrapped()
{
    const QByteArray log = controllerFrame(0x222, Payload().u8(5).u8(3).raw("abcdef"), 0, 0, QByteArray(16, 0), false);
    const Parsed parsed = parseAll(log.constData(), log.size());
    QCOMPARE(parsed.ids, QList<int>{0x222});
    QCOMPARE(parsed.wrapped, QList<bool>{false});

    KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    std::unique_ptr<KivCommand> section(parser.parse(log.constData(), log.size()).first());
    auto* line = dynamic_cast<KivSectionLog*>(section.get());
    QVERIFY(line);
    QCOMPARE(line->logCode(), quint8(5));
    QCOMPARE(line->textLength(), quint8(3));
    QCOMPARE(line->text(), QStringLiteral("abc")); // cut at textLength
}

QTEST_GUILESS_MAIN(TestParser)
#include "tst_parser.moc"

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

// The two lists hold one entry per returned section, in the same order, so ids[i] and wrapped[i]
// describe the same section.
struct Parsed
{
    QList<int> ids;
    QList<bool> wrapped; // wrapped in a result (false for a log line)
};

// Parses exactly `size` bytes at `data` (no copy, so the sanitizers see any read past them).
Parsed parseAll(const char* data, qint64 size)
{
    KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    Parsed out;
    for (KivCommand* c : parser.parse(data, size)) {
        // parse() hands each section to the caller, so it is owned here and deleted at the end of
        // the iteration, after its identifier and type are read.
        std::unique_ptr<KivCommand> owned(c);
        out.ids << c->commandId();
        // True only for a section that comes back as a KivSectionResult; a log line comes back as
        // another type.
        out.wrapped << (dynamic_cast<KivSectionResult*>(c) != nullptr);
    }
    return out;
}

// With the result byte the helper adds by default, scanAck is 35 bytes and swash 62: 30 header
// bytes, the result byte, the payload (0 and 27 bytes) and a 4-byte trailer.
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
    void findSync_data();
    void findSync();
    void findSyncAgainstEveryPosition();
    void emptyPayloadAndTrailer();
    void headerFieldsOfAReceivedFrame();
    void logFrameIsNotWrapped();
    void streamSplitAtEveryOffset();
    void streamByteByByte();
    void streamTailStaysBounded();
};

void TestParser::chunks_data()
{
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QList<int>>("ids");

    // Byte 4 is the low byte of the little-endian length field, and 29 is one short of the 30-byte
    // header, so this sync word must be taken as false and the search must go on to the frame
    // after it.
    QByteArray shortLength = controllerFrame(0x20C, {});
    shortLength[4] = 29; // below the header size
    // Length 0x7FFF, low byte first in bytes 4 and 5; the swash frame that follows must still be
    // found.
    QByteArray pastEnd = controllerFrame(0x20C, {});
    pastEnd[4] = char(0xFF);
    pastEnd[5] = char(0x7F);

    QTest::newRow("two frames back to back") << scanAck + swash << QList<int>{0x102, 0x20A};
    // The garbage holds 0x55 0xAA 0x55 without the fourth sync byte.
    QTest::newRow("garbage before a frame") << QByteArray("\x01\x55\xAA\x55xyz", 7) + scanAck << QList<int>{0x102};
    QTest::newRow("garbage between frames") << scanAck + QByteArray(13, char(0xAA)) + swash << QList<int>{0x102, 0x20A};
    QTest::newRow("no sync word") << QByteArray(200, char(0x55)) << QList<int>{};
    // The second frame is cut at 40 of its 62 bytes, so only the first is returned.
    QTest::newRow("cut inside the second frame") << scanAck + swash.left(40) << QList<int>{0x102};
    // A frame with identifier 0x209 yields no section, and the reply after it is still returned.
    QTest::newRow("own identifier then a reply") << controllerFrame(0x209, {}) + scanAck << QList<int>{0x102};
    QTest::newRow("false sync: length below 30") << shortLength + scanAck << QList<int>{0x102};
    QTest::newRow("false sync: impossible length") << pastEnd + swash << QList<int>{0x20A};
    // A sync word followed by length bytes 01 00, that is 1, far below 30.
    QTest::newRow("false sync inside garbage") << QByteArray::fromHex("55AA55AA0100") + scanAck << QList<int>{0x102};
    // The last frame is one byte short of its trailer and is dropped, while the whole frame before
    // it is kept.
    QTest::newRow("length past the end of the chunk") << scanAck + swash.left(swash.size() - 1) << QList<int>{0x102};
    QTest::newRow("sync word in the last three bytes") << scanAck + QByteArray::fromHex("55AA55") << QList<int>{0x102};
    QTest::newRow("sync word as the last four bytes") << scanAck + QByteArray::fromHex("55AA55AA") << QList<int>{0x102};
    // 30 bytes hold the whole header but neither the result byte nor the trailer, so nothing is
    // returned.
    QTest::newRow("header only, no room for the trailer") << scanAck.left(30) << QList<int>{};
    QTest::newRow("empty chunk") << QByteArray() << QList<int>{};
    // When a match fails at the second byte, the search must not skip the 0x55 that starts the
    // real word.
    QTest::newRow("run of first sync bytes before a frame") << QByteArray(9, char(0x55)) + scanAck << QList<int>{0x102};
    QTest::newRow("half sync word then a frame") << QByteArray::fromHex("55AA") + scanAck << QList<int>{0x102};
    QTest::newRow("three sync bytes then a frame") << QByteArray::fromHex("55AA55") + scanAck << QList<int>{0x102};
    // AA55AA55AA55AA, then 555555, then the sync word: partial words in both byte orders overlap
    // before the real one.
    QTest::newRow("alternating sync bytes before a frame")
        << QByteArray::fromHex("AA55AA55AA55AA") + QByteArray(3, char(0x55)) + scanAck << QList<int>{0x102};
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
    // n runs from 0 to the full length inclusive. n = 34 expects nothing, n = 35 (the end of
    // scanAck) expects 0x102 alone, and 0x20A joins at 97 = 35 + 62.
    for (int n = 0; n <= all.size(); ++n) {
        QList<int> expected;
        if (n >= scanAck.size())
            expected << 0x102;
        if (n >= scanAck.size() + swash.size())
            expected << 0x20A;
        // The log frame is last, so it is whole only when n is the full size.
        if (n == all.size())
            expected << 0x222;
        // A copy of exactly n bytes, so the sanitizers see any read past the chunk.
        std::unique_ptr<char[]> exact(new char[qMax(n, 1)]);
        memcpy(exact.get(), all.constData(), size_t(n));
        QCOMPARE(parseAll(exact.get(), n).ids, expected);
    }
    // A null pointer with a non-zero size must yield no sections.
    QVERIFY(parseAll(nullptr, 100).ids.isEmpty());
}

void TestParser::findSync_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("found");

    const QByteArray sync = QByteArray::fromHex("55AA55AA");
    QTest::newRow("at the start") << sync << qint64(0) << qint64(0);
    QTest::newRow("after a run of 0x55") << QByteArray(6, char(0x55)) + sync << qint64(0) << qint64(6);
    // From 1 the bytes read AA 55 AA 55, so the first match at or after 1 is the overlapping word
    // at 2.
    QTest::newRow("overlapping words") << QByteArray::fromHex("55AA55AA55AA") << qint64(1) << qint64(2);
    // The only word starts at 0, before from, and the rest is zeros, so the result is -1.
    QTest::newRow("word before from") << sync + QByteArray(4, 0) << qint64(1) << qint64(-1);
    QTest::newRow("last three bytes only") << QByteArray(5, 0) + sync.left(3) << qint64(0) << qint64(-1);
    QTest::newRow("as the last four bytes") << QByteArray(5, 0) + sync << qint64(0) << qint64(5);
    // A from beyond the data gives -1.
    QTest::newRow("from past the end") << sync << qint64(9) << qint64(-1);
    // A negative from is searched as if from 0, which finds the word at 1.
    QTest::newRow("negative from") << QByteArray(1, 0) + sync << qint64(-5) << qint64(1);
    QTest::newRow("shorter than a word") << QByteArray::fromHex("55AA") << qint64(0) << qint64(-1);
    QTest::newRow("byte order reversed") << QByteArray::fromHex("AA55AA55") << qint64(0) << qint64(-1);
}

void TestParser::findSync()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, from);
    QFETCH(qint64, found);
    // An exact-size copy, so the sanitizers see any read past the end.
    std::unique_ptr<char[]> exact(new char[qMax<qsizetype>(bytes.size(), 1)]);
    memcpy(exact.get(), bytes.constData(), size_t(bytes.size()));
    // The rows expect the offset of the first whole sync word at or after from, or -1 when there
    // is none.
    QCOMPARE(KivVer4Parser::findSync(exact.get(), bytes.size(), from), found);
}

// Bytes drawn mostly from the sync word's own values, so that partial and overlapping words are
// everywhere: the search finds exactly the first position where all four bytes match.
void TestParser::findSyncAgainstEveryPosition()
{
    // 0x55 and 0xAA appear twice each, so four of every five bytes drawn are sync byte values.
    static const uchar alphabet[] = {0x55, 0xAA, 0x55, 0xAA, 0x00};
    static const uchar sync[] = {0x55, 0xAA, 0x55, 0xAA};
    // The fixed seed makes every run draw the same 200 buffers, so a failure can be repeated.
    QRandomGenerator rng(1234);
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 1 to 63. from runs up to size itself, where fewer than four bytes remain
        // and -1 is expected.
        const int size = int(rng.bounded(1, 64));
        std::unique_ptr<char[]> bytes(new char[size_t(size)]);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(alphabet[rng.bounded(int(sizeof alphabet))]);
        for (int from = 0; from <= size; ++from) {
            qint64 expected = -1;
            // Reference search: the first p at or after from where all four bytes equal the sync
            // word.
            for (int p = from; p + 4 <= size; ++p) {
                if (memcmp(bytes.get() + p, sync, 4) == 0) {
                    expected = p;
                    break;
                }
            }
            QCOMPARE(KivVer4Parser::findSync(bytes.get(), size, from), expected);
        }
    }
}

void TestParser::emptyPayloadAndTrailer()
{
    // length 30: no payload at all, not even a result byte; the trailer starts at offset 30
    QByteArray frame = controllerFrame(0x20C, {}, 0, 0, QByteArray(16, 0), false);
    // 30 header bytes and a 4-byte trailer, with nothing between them.
    QCOMPARE(frame.size(), 34);
    // Distinct trailer bytes, so both the position and the byte order the checksum is read from
    // show.
    frame.replace(30, 4, QByteArray::fromHex("A1B2C3D4"));
    auto sections = TestSupport::parseFrames(frame);
    QCOMPARE(sections.size(), size_t(1));
    std::unique_ptr<KivCommand> section = std::move(sections.front());
    // The stored length is 30, the header alone.
    QCOMPARE(section->length(), quint16(30));
    QCOMPARE(section->checksum(), 0xA1B2C3D4u); // stored big-endian, not verified
    auto* result = dynamic_cast<KivSectionResult*>(section.get());
    QVERIFY(result);
    // With no result byte in the frame, result() reads 0.
    QCOMPARE(result->result(), quint8(0));
    // Without a payload, the result wraps the header directly; with a payload a decorator sits
    // between them, as the next test shows.
    QVERIFY(dynamic_cast<KivSectionHeader*>(result->inner())); // a bare header inside
}

void TestParser::headerFieldsOfAReceivedFrame()
{
    // Bytes 0x40 to 0x4F, all distinct, so a shifted or reversed info block shows.
    QByteArray info(16, 0);
    for (int i = 0; i < 16; ++i)
        info[i] = char(0x40 + i);
    // Result byte 1 and flags 0xA5C3, whose two bytes differ so that swapped bytes show.
    QByteArray frame = controllerFrame(0x20A, QByteArray(27, 0), 1, 0xA5C3, info);
    frame[6] = 9;    // tag
    frame[13] = 0x77; // spare
    auto sections = TestSupport::parseFrames(frame);
    QCOMPARE(sections.size(), size_t(1));
    std::unique_ptr<KivCommand> s = std::move(sections.front());
    // A reply with a payload nests three deep: the result wraps a KivDecorator, which wraps the
    // header.
    auto* header = dynamic_cast<KivSectionHeader*>(
        dynamic_cast<KivDecorator*>(static_cast<KivSectionResult*>(s.get())->inner())->inner());
    QVERIFY(header);
    QCOMPARE(header->sync(), 0x55AA55AAu);
    // 58 = 30 header bytes + 1 result byte + 27 payload bytes.
    QCOMPARE(header->length(), quint16(30 + 28));
    QCOMPARE(header->tag(), quint8(9));
    // No sequence is passed to controllerFrame here, so 0x1234 is the value it writes.
    QCOMPARE(header->sequence(), quint16(0x1234));
    QCOMPARE(header->commandId(), quint16(0x20A));
    QCOMPARE(header->flags(), quint16(0xA5C3));
    QCOMPARE(header->spare(), quint8(0x77));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(header->info()), 16), info);
}

void TestParser::logFrameIsNotWrapped()
{
    // No result byte. The payload is log code 5, text length 3, then six characters.
    const QByteArray log = controllerFrame(0x222, Payload().u8(5).u8(3).raw("abcdef"), 0, 0, QByteArray(16, 0), false);
    // The frame is checked both through parse() directly and through TestSupport::parseFrames.
    const Parsed parsed = parseAll(log.constData(), log.size());
    QCOMPARE(parsed.ids, QList<int>{0x222});
    QCOMPARE(parsed.wrapped, QList<bool>{false});

    std::unique_ptr<KivCommand> section = std::move(TestSupport::parseFrames(log).front());
    auto* line = dynamic_cast<KivSectionLog*>(section.get());
    QVERIFY(line);
    QCOMPARE(line->logCode(), quint8(5));
    QCOMPARE(line->textLength(), quint8(3));
    QCOMPARE(line->text(), QStringLiteral("abc")); // cut at textLength
}

namespace {

// Garbage, a false sync word with an impossible length, replies and a log line.
QByteArray mixedStream()
{
    // A 4-byte payload and no result byte, so this frame is 38 bytes.
    const QByteArray log = controllerFrame(0x222, Payload().u8(0).u8(2).raw("hi"), 0, 0, QByteArray(16, 0), false);
    // In order: four garbage bytes, scanAck, a sync word with length 5 followed by AA, swash, the
    // log line, a sync word with length 0x7FFF followed by three zeros, and scanAck again. Both
    // false syncs must be dropped without waiting for more bytes, or pending could not end empty.
    return QByteArray::fromHex("0102AA55") + scanAck + QByteArray::fromHex("55AA55AA0500AA") + swash + log
         + QByteArray::fromHex("55AA55AA") + QByteArray::fromHex("FF7F") + QByteArray(3, 0) + scanAck;
}

const QList<int> mixedIds{0x102, 0x20A, 0x222, 0x102};

// Collects the identifiers and deletes each section, since parse() and parseStream() hand them to
// the caller.
QList<int> idsOf(const QList<KivCommand*>& sections)
{
    QList<int> ids;
    for (KivCommand* c : sections) {
        ids << c->commandId();
        delete c;
    }
    return ids;
}

} // namespace

// A stream cut into two reads anywhere yields every frame once, and nothing stays pending.
void TestParser::streamSplitAtEveryOffset()
{
    KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    const QByteArray all = mixedStream();
    // Baseline: the whole stream in one parse() call gives the same four identifiers.
    QCOMPARE(idsOf(parser.parse(all.constData(), all.size())), mixedIds);
    // One parser serves every cut, so state left over from one cut would show in the next.
    for (int cut = 0; cut <= all.size(); ++cut) {
        QByteArray pending = all.left(cut);
        // parseStream removes from pending what it has consumed and leaves only bytes that may
        // still begin a frame.
        QList<int> ids = idsOf(parser.parseStream(pending));
        pending += all.mid(cut);
        ids += idsOf(parser.parseStream(pending));
        QVERIFY2(ids == mixedIds, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        // Nothing is left once the whole stream has been seen, including the 0x7FFF false sync.
        QVERIFY(pending.isEmpty());
    }
}

void TestParser::streamByteByByte()
{
    KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    // Three sync bytes at the end, which may yet become a sync word.
    const QByteArray all = mixedStream() + QByteArray::fromHex("55AA55");
    QByteArray pending;
    QList<int> ids;
    for (char byte : all) {
        pending += byte;
        // One byte at a time: over the whole feed, each frame must come out exactly once.
        ids += idsOf(parser.parseStream(pending));
    }
    QCOMPARE(ids, mixedIds);
    QCOMPARE(pending, QByteArray::fromHex("55AA55")); // the start of a sync word waits
}

// Whatever arrives, the kept tail never exceeds one largest frame.
void TestParser::streamTailStaysBounded()
{
    KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    // Announces the longest channel list, then never finishes it; then a long run of syncs.
    QByteArray hostile = QByteArray::fromHex("55AA55AA") + QByteArray::fromHex("EC0B") + QByteArray::fromHex("0000001D02");
    // 5000 first sync bytes, each of which could start a word.
    hostile += QByteArray(5000, char(0x55));
    // 400 sync words, each with length 0x011E = 286, packed six bytes apart so that no frame can
    // complete.
    for (int i = 0; i < 400; ++i)
        hostile += QByteArray::fromHex("55AA55AA1E01");
    QByteArray pending;
    int largest = 0;
    // The stream is fed 97 bytes at a time. Since 97 leaves 1 when divided by 6, the cuts fall at
    // every phase of the six-byte pattern.
    for (qint64 pos = 0; pos < hostile.size(); pos += 97) {
        pending += hostile.mid(pos, 97);
        idsOf(parser.parseStream(pending));
        largest = qMax(largest, int(pending.size()));
    }
    QVERIFY(largest <= KivVer4Parser::maxChannelFrameLength + 4);
    // An unfinished frame of plausible length takes what follows until its length is reached;
    // once the stream is past it, replies come through again.
    pending += QByteArray(KivVer4Parser::maxFrameLength + 4, 0) + scanAck;
    // After maxFrameLength + 4 zeros, the last section returned must be the scanAck behind them,
    // and nothing may stay pending.
    QVERIFY(idsOf(parser.parseStream(pending)).endsWith(0x102));
    QVERIFY(pending.isEmpty());
}

QTEST_GUILESS_MAIN(TestParser)
#include "tst_parser.moc"

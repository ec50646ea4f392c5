#include "protocol/ver4parser.h"

#include "protocol/bytecodec.h"
#include "protocol/commandfactory.h"
#include "protocol/commandids.h"
#include "protocol/sectionheader.h"

#include <cstring>


QList<KivCommand*> KivVer4Parser::parse(const char* data, qint64 size)
{
    qint64 consumed = 0;
    return parseFrames(data, size, consumed);
}

QList<KivCommand*> KivVer4Parser::parseStream(QByteArray& pending)
{
    qint64 consumed = 0;
    QList<KivCommand*> sections = parseFrames(pending.constData(), pending.size(), consumed);
    pending.remove(0, consumed);
    return sections;
}

// `consumed` ends up at the first byte that may still belong to an unfinished frame.
QList<KivCommand*> KivVer4Parser::parseFrames(const char* data, qint64 size, qint64& consumed)
{
    QList<KivCommand*> sections;
    consumed = 0;
    if (!data || size <= 0)
        return sections;
    static const uchar syncBytes[4] = {0x55, 0xAA, 0x55, 0xAA};
    // Room for every frame a port read can hold, so the list grows at most once per read.
    constexpr qint64 smallestFrame = KivSectionHeader::headerSize + KivSectionHeader::trailerSize;
    sections.reserve(qsizetype(qMin<qint64>(size / smallestFrame, 128)));
    qint64 pos = 0;
    while (pos < size) {
        const qint64 start = findSync(data, size, pos);
        if (start < 0) {
            // Keep a trailing partial sync word; everything before it is garbage.
            consumed = size;
            for (qint64 k = qMin<qint64>(3, size - pos); k > 0; --k) {
                if (memcmp(data + size - k, syncBytes, size_t(k)) == 0) {
                    consumed = size - k;
                    break;
                }
            }
            return sections;
        }
        KivCommand* section = nullptr;
        const qint64 next = parseFrame(data, size, start, section);
        if (next == incomplete) {
            consumed = start;
            return sections;
        }
        if (next == falseSync) {
            pos = start + 1;
            continue;
        }
        if (section)
            sections.append(section);
        pos = next;
    }
    consumed = size;
    return sections;
}

int KivVer4Parser::maxLengthFor(quint16 commandId)
{
    return commandId == KivCmd::CMDID_CHANNEL_DATA ? maxChannelFrameLength : maxFrameLength;
}

qint64 KivVer4Parser::findSync(const char* data, qint64 size, qint64 from)
{
    if (!data)
        return -1;
    // memchr scans for the first sync byte many bytes at a time; only its hits are checked for
    // the rest of the word. Between frames this is where the parser spends its time.
    static_assert(KivSectionHeader::syncWord == 0xAA55AA55u, "the sync word on the wire is 55 AA 55 AA");
    const auto* bytes = reinterpret_cast<const uchar*>(data);
    const qint64 lastStart = size - 4;
    qint64 p = qMax<qint64>(from, 0);
    while (p <= lastStart) {
        const auto* hit = static_cast<const uchar*>(memchr(bytes + p, 0x55, size_t(lastStart - p + 1)));
        if (!hit)
            return -1;
        p = hit - bytes;
        if (hit[1] == 0xAA && hit[2] == 0x55 && hit[3] == 0xAA)
            return p;
        ++p;
    }
    return -1;
}

qint64 KivVer4Parser::parseFrame(const char* data, qint64 size, qint64 pos, KivCommand*& section)
{
    section = nullptr;
    constexpr qint64 headerSize = KivSectionHeader::headerSize;
    constexpr qint64 trailerSize = KivSectionHeader::trailerSize;
    if (!data || pos < 0 || size - pos < 11)
        return incomplete;
    const quint16 length = KivBytes::loadLe<quint16>(reinterpret_cast<const uchar*>(data + pos + 4));
    const quint16 commandId = KivBytes::loadLe<quint16>(reinterpret_cast<const uchar*>(data + pos + 9));
    if (length < headerSize || length > maxLengthFor(commandId))
        return falseSync;
    const qint64 frameSize = length + trailerSize;
    if (frameSize > size - pos)
        return incomplete;

    const auto* f = reinterpret_cast<const uchar*>(data + pos);
    KivSectionHeader header;
    // The sync word is read as two big-endian halves, low half first: 0x55AA55AA.
    header.setSync(quint32(f[0] << 8 | f[1]) | quint32(f[2] << 8 | f[3]) << 16);
    header.setLength(KivBytes::loadLe<quint16>(f + 4));
    header.setTag(f[6]);
    header.setSequence(KivBytes::loadLe<quint16>(f + 7));
    header.setCommandId(KivBytes::loadLe<quint16>(f + 9));
    header.setFlags(KivBytes::loadLe<quint16>(f + 11));
    header.setSpare(f[13]);
    header.setInfo(f + 14);

    const qint64 payloadLength = length - headerSize;
    const uchar* trailer = f + headerSize + payloadLength;
    header.setChecksum(quint32(trailer[0]) << 24 | quint32(trailer[1]) << 16 | quint32(trailer[2]) << 8 | trailer[3]);

    if (KivCommandFactory* maker = factory())
        section = maker->createSection(&header, data + pos + headerSize, payloadLength);
    return pos + frameSize;
}

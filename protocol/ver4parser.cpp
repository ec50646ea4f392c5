#include "protocol/ver4parser.h"

#include "protocol/bytecodec.h"
#include "protocol/commandfactory.h"
#include "protocol/sectionheader.h"


QList<KivCommand*> KivVer4Parser::parse(const char* data, qint64 size)
{
    QList<KivCommand*> sections;
    if (!data || size <= 0)
        return sections;
    qint64 pos = 0;
    while (pos < size) {
        pos = findSync(data, size, pos);
        if (pos < 0)
            break;
        KivCommand* section = nullptr;
        pos = parseFrame(data, size, pos, section);
        if (section)
            sections.append(section);
        if (pos < 0)
            break;
    }
    return sections;
}

qint64 KivVer4Parser::findSync(const char* data, qint64 size, qint64 from)
{
    if (!data)
        return -1;
    const auto* bytes = reinterpret_cast<const uchar*>(data);
    for (qint64 p = qMax<qint64>(from, 0); p + 4 <= size; ++p) {
        if (KivBytes::loadLe<quint32>(bytes + p) == KivSectionHeader::syncWord)
            return p;
    }
    return -1;
}

qint64 KivVer4Parser::parseFrame(const char* data, qint64 size, qint64 pos, KivCommand*& section)
{
    section = nullptr;
    constexpr qint64 headerSize = KivSectionHeader::headerSize;
    constexpr qint64 trailerSize = KivSectionHeader::trailerSize;
    if (!data || pos < 0 || size - pos < headerSize + trailerSize)
        return -1;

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

    if (header.length() < headerSize)
        return -1;
    const qint64 payloadLength = header.length() - headerSize;
    const qint64 frameSize = headerSize + payloadLength + trailerSize;
    if (frameSize > size - pos)
        return -1;

    const uchar* trailer = f + headerSize + payloadLength;
    header.setChecksum(quint32(trailer[0]) << 24 | quint32(trailer[1]) << 16 | quint32(trailer[2]) << 8 | trailer[3]);

    if (KivCommandFactory* maker = factory())
        section = maker->createSection(&header, data + pos + headerSize, payloadLength);
    return pos + frameSize;
}

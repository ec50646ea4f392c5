/*
 * Builds the reply frames a simulated controller sends and splits received bytes into frames.
 * Every reply header carries the status word and info area taken from KivSimStatus. take scans a
 * growing buffer for sync words, checks each frame's length and trailer, and leaves any unfinished
 * tail in the buffer for the next call.
 */
#include "sim/frames.h"

#include "protocol/bytecodec.h"
#include "protocol/sectionheader.h"
#include "protocol/ver4parser.h"

quint16 KivSimStatus::statusWord() const
{
    // Gain fills bits 0 to 6, head hold bit 7, flight mode bits 10 and 11, governor bit 12 and
    // flybarless bit 13; the defaults give 0x4B | 0x80 | 0x1000 | 0x2000 = 0x30CB.
    return quint16((gyroGain & 0x7F) | (headHold ? 0x80 : 0) | ((flightMode & 3) << 10) | (governor ? 0x1000 : 0)
                   | (flybarlessOn ? 0x2000 : 0));
}

QByteArray KivSimStatus::info() const
{
    QByteArray info(16, 0);
    info[0] = char(versionMajor);
    info[1] = char(versionMinor);
    // The default build 2012 is 0x07DC, so bytes 2 and 3 hold 0x07 and 0xDC.
    info[2] = char(versionBuild >> 8); // the build number travels big-endian
    info[3] = char(versionBuild & 0xFF);
    // An id shorter than eight bytes leaves the rest of bytes 4 to 11 at zero; bytes 13 to 15 are
    // always zero.
    const QByteArray id = hardwareId.left(8);
    info.replace(4, int(id.size()), id);
    info[12] = char(errorCode);
    return info;
}

namespace KivSimFrames {

QByteArray reply(quint16 commandId, const KivSimStatus& status, quint8 result, const QByteArray& payload, bool withResult)
{
    const QByteArray body = withResult ? QByteArray(1, char(result)) + payload : payload;
    KivSectionHeader header;
    header.setSync(KivSectionHeader::syncWord);
    header.setCommandId(commandId);
    header.setFlags(status.statusWord());
    const QByteArray info = status.info();
    header.setInfo(reinterpret_cast<const quint8*>(info.constData()));
    // encode hands back a buffer that this function owns and frees with delete[], along with the
    // offset where the body goes; length goes in as the body size and, after sealing, is used as
    // the frame's size.
    char* buffer = nullptr;
    quint16 length = quint16(body.size());
    const int offset = header.encode(buffer, length);
    memcpy(buffer + offset, body.constData(), size_t(body.size()));
    header.sealChecksum(buffer, length);
    QByteArray frame(buffer, length);
    delete[] buffer;
    return frame;
}

quint32 checksumOf(const QByteArray& frame)
{
    const auto* bytes = reinterpret_cast<const uchar*>(frame.constData());
    // For a 20-byte frame last is 7, so bytes 4 to 7 are combined. The result fits in eight bits,
    // so a trailer with any of its upper three bytes set never matches.
    const qsizetype last = frame.size() / 4 + 2;
    quint8 x = 0;
    for (qsizetype i = 4; i <= last && i < frame.size(); ++i)
        x ^= bytes[i];
    return x;
}

QList<KivSimFrame> take(QByteArray& buffer)
{
    QList<KivSimFrame> frames;
    qint64 pos = 0;
    while (true) {
        const qint64 start = KivVer4Parser::findSync(buffer.constData(), buffer.size(), pos);
        if (start < 0) {
            // keep up to three bytes that may start a sync word
            pos = qMax<qint64>(pos, buffer.size() - 3);
            break;
        }
        // The length field at offsets 4 and 5 must be present before the frame's size is known.
        if (buffer.size() - start < 6) {
            pos = start;
            break;
        }
        const auto* b = reinterpret_cast<const uchar*>(buffer.constData() + start);
        const quint16 length = KivBytes::loadLe<quint16>(b + 4);
        // A length out of range means this was no real sync, so the search resumes one byte later.
        if (length < KivSectionHeader::headerSize || length > KivVer4Parser::maxFrameLength) {
            pos = start + 1;
            continue;
        }
        // The length counts the header and payload, and the trailer follows them.
        const qint64 total = length + KivSectionHeader::trailerSize;
        if (buffer.size() - start < total) {
            pos = start;
            break;
        }
        KivSimFrame f;
        f.bytes = buffer.mid(start, total);
        f.sequence = KivBytes::loadLe<quint16>(b + 7);
        f.commandId = KivBytes::loadLe<quint16>(b + 9);
        f.flags = KivBytes::loadLe<quint16>(b + 11);
        f.payload = buffer.mid(start + KivSectionHeader::headerSize, length - KivSectionHeader::headerSize);
        const auto* t = b + length;
        f.trailer = quint32(t[0]) << 24 | quint32(t[1]) << 16 | quint32(t[2]) << 8 | quint32(t[3]);
        // A frame with a wrong trailer is still returned, only marked, so the caller decides what
        // to do with it.
        f.checksumOk = f.trailer == checksumOf(f.bytes);
        frames.append(f);
        pos = start + total;
    }
    // With fewer than three bytes in the buffer pos stays 0 and nothing is removed.
    buffer.remove(0, pos);
    return frames;
}

} // namespace KivSimFrames

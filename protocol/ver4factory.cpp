/*
 * Builds the commands the PC sends, each a section around a fresh header, and turns received
 * headers into section trees. Every sent header takes the next value of one process-wide counter
 * as its sequence. A received frame is rejected when its identifier is in the PC's own list, and
 * becomes a log section when it is a log line. Any other frame becomes a result wrapping either a
 * payload section chosen by identifier or the bare header, and that tree is then decoded from the
 * payload.
 */
#include "protocol/ver4factory.h"

#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/sectionbuffer.h"
#include "protocol/sectionheader.h"
#include "protocol/sectionlog.h"
#include "protocol/sectionresult.h"
#include "sections/enginemag.h"

#include <atomic>

using namespace KivCmd;

namespace {

// Shared by every factory instance; being atomic, it keeps concurrent callers from taking the same
// counter value.
std::atomic<quint32> s_sequenceCounter{0};

KivSectionHeader* makeHeader(quint16 commandId)
{
    auto* header = new KivSectionHeader;
    header->setCommandId(commandId);
    header->setFlags(0x8000);
    header->setSync(KivSectionHeader::syncWord);
    // fetch_add returns the value before the increment, and the cast keeps its low 16 bits:
    // counter 65537 yields sequence 1.
    header->setSequence(quint16(s_sequenceCounter.fetch_add(1)));
    header->setTag(1);
    return header;
}

template <typename Section>
Section* makeWrite(quint16 commandId, const Section& source)
{
    // Each call takes a new header, and with it a new sequence number, even when the same source
    // is sent twice.
    return new Section(source, makeHeader(commandId));
}

// The section class made for each identifier the controller sends with a payload of its own.
KivCommand* sectionFor(quint16 commandId, KivSectionHeader* header)
{
    switch (commandId) {
    case CMDID_SWASHPLATE_DATA: return new KivSectionSwashplate(header);
    case CMDID_OFFSET_DATA: return new KivSectionOffset(header);
    case CMDID_CHANNEL_DATA: return new KivSectionChannel(header);
    case CMDID_HEADLOCK_DATA: return new KivSectionHeadlock(header);
    case CMDID_AUTOPILOT_REQUEST_ACK: return new KivSectionAutoPilot(header);
    case CMDID_ENGINE_DATA: return new KivSectionEngine(header);
    case CMDID_SERVOTYPE_DATA: return new KivSectionServoType(header);
    case CMDID_FEEDBACK_DATA: return new KivSectionFeedback(header);
    case CMDID_CNTVOLTAGE_DATA: return new KivSectionCntVoltage(header);
    case CMDID_VOLTAGE_DATA: return new KivSectionVoltage(header);
    case CMDID_ENGINEMAG_DATA: return new KivSectionEngineMAG(header);
    case CMDID_CENTERSET_DATA: return new KivSectionCenterSet(header);
    case CMDID_FLYBARLESS_DATA: return new KivSectionFlybarless(header);
    case CMDID_SERVOPLACE_DATA: return new KivSectionServoPlace(header);
    case CMDID_IMUINFO_DATA: return new KivSectionIMUInfo(header);
    case CMDID_GIMBAL_DATA: return new KivSectionGimbal(header);
    case CMDID_STICK_POSITION_DATA: return new KivSectionCurrentStickPosition(header);
    case CMDID_SERVOSCOF_DATA: return new KivSectionServoscof(header);
    case CMDID_NOTCHSET_DATA: return new KivSectionNotchSet(header);
    case CMDID_GV1COF_DATA: return new KivSectionGv1COF(header);
    // Any other identifier gets no payload layer, so the result wrapped around the header reads
    // only the verdict byte.
    default: return header; // a write acknowledgement or a bare reply
    }
}

} // namespace

KivVer4Factory::KivVer4Factory()
    : m_ownCommandIds{0x101, 0x103, 0x205, 0x207, 0x209, 0x20B, 0x20D, 0x20F, 0x21C, 0x21E, 0x220,
                      0x223, 0x225, 0x227, 0x229, 0x22B, 0x22D, 0x22F, 0x231, 0x233, 0x235, 0x237,
                      0x23D, 0x239, 0x23C, 0x240, 0x242, 0x244, 0x246, 0x248, 0x24A, 0x24C, 0x24E,
                      0x250, 0x252, 0x262, 0x263, 0x265, 0x267, 0x270, 0x272, 0x273, 0x274}
{
    // Setting one bit per listed identifier makes isOwnCommandId a single lookup; a duplicate in
    // the list would only set the same bit again.
    for (quint16 id : m_ownCommandIds)
        m_isOwnId.set(id);
}

bool KivVer4Factory::isOwnCommandId(quint16 commandId) const
{
    return m_isOwnId.test(commandId);
}

quint32 KivVer4Factory::sequenceCounter()
{
    // Returns the next value to be handed out, not cut to 16 bits: after headers with sequences 0,
    // 1 and 2 it returns 3.
    return s_sequenceCounter.load();
}

KivSectionHeader* KivVer4Factory::createHeader(quint16 commandId)
{
    return makeHeader(commandId);
}

KivSectionSwashplate* KivVer4Factory::createSwashplate(const KivSectionSwashplate& source)
{
    return makeWrite(CMDID_SWASHPLATE_WRITE, source);
}

KivSectionOffset* KivVer4Factory::createOffset(const KivSectionOffset& source)
{
    return makeWrite(CMDID_OFFSET_WRITE, source);
}

KivSectionHeadlock* KivVer4Factory::createHeadlock(const KivSectionHeadlock& source)
{
    return makeWrite(CMDID_HEADLOCK_WRITE, source);
}

KivSectionAutoPilot* KivVer4Factory::createAutoPilot(const KivSectionAutoPilot& source)
{
    return makeWrite(CMDID_AUTOPILOT_WRITE, source);
}

KivSectionBuffer* KivVer4Factory::createBuffer(const char* data, qint64 length, quint8 chunkFlag)
{
    auto* buffer = new KivSectionBuffer(makeHeader(CMDID_UPGRADE_DATA));
    buffer->setChunkFlag(chunkFlag);
    buffer->setData(data, length);
    return buffer;
}

KivSectionEngine* KivVer4Factory::createEngine(const KivSectionEngine& source)
{
    return makeWrite(CMDID_ENGINE_WRITE, source);
}

KivSectionServoType* KivVer4Factory::createServoType(const KivSectionServoType& source)
{
    return makeWrite(CMDID_SERVOTYPE_WRITE, source);
}

KivSectionVoltage* KivVer4Factory::createVoltage(const KivSectionVoltage& source)
{
    return makeWrite(CMDID_VOLTAGE_WRITE, source);
}

KivSectionChannel* KivVer4Factory::createChannel(const KivChannelEntry& entry)
{
    auto* channel = new KivSectionChannel(makeHeader(CMDID_CHANNEL_WRITE));
    // Only the given entry is appended to the new section.
    channel->appendEntry(entry);
    return channel;
}

KivSectionCenterSet* KivVer4Factory::createCenterSet(const KivSectionCenterSet& source)
{
    return makeWrite(CMDID_CENTERSET_WRITE, source);
}

KivSectionFlybarless* KivVer4Factory::createFlybarless(const KivSectionFlybarless& source)
{
    return makeWrite(CMDID_FLYBARLESS_WRITE, source);
}

KivSectionFeedback* KivVer4Factory::createFeedback(quint16 value)
{
    auto* feedback = new KivSectionFeedback(makeHeader(CMDID_FEEDBACK_WRITE));
    feedback->setFeedbackValue(value);
    return feedback;
}

KivSectionGimbal* KivVer4Factory::createGimbal(const KivSectionGimbal& source)
{
    return makeWrite(CMDID_GIMBAL_WRITE, source);
}

KivSectionServoscof* KivVer4Factory::createServoscof(const KivSectionServoscof& source)
{
    return makeWrite(CMDID_SERVOSCOF_WRITE, source);
}

KivSectionNotchSet* KivVer4Factory::createNotchSet(const KivSectionNotchSet& source)
{
    return makeWrite(CMDID_NOTCHSET_WRITE, source);
}

KivSectionGv1COF* KivVer4Factory::createGv1COF(const KivSectionGv1COF& source)
{
    return makeWrite(CMDID_GV1COF_WRITE, source);
}

KivCommand* KivVer4Factory::createSection(const KivSectionHeader* header, const char* payload, qint64 payloadLength)
{
    // A null header, or one whose identifier the PC sends itself, yields nullptr; for example, a
    // frame carrying the firmware-block identifier 0x235 is rejected.
    if (!header || isOwnCommandId(header->commandId()))
        return nullptr;
    // A frame's length field is 16 bits, so a real payload always fits; clamp anything else.
    const quint16 length = quint16(qBound(qint64(0), payloadLength, qint64(0xFFFF - KivSectionHeader::headerSize)));
    // The caller keeps its own header; the copy becomes the innermost layer of the returned tree.
    auto* copy = new KivSectionHeader(*header);
    if (copy->commandId() == CMDID_LOG) {
        // A log line gets no result layer, so its whole payload, from the first byte, goes to the
        // log section.
        auto* log = new KivSectionLog(copy);
        log->decode(payload, length);
        return log;
    }
    auto* result = new KivSectionResult(sectionFor(copy->commandId(), copy));
    // The result takes the first payload byte as the verdict and passes the rest inward; for a
    // one-byte scan acknowledgement, the header is handed zero bytes.
    result->decode(payload, length);
    return result;
}

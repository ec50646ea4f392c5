/*
 * Declares the protocol version 4 command factory. It has one override per section kind, each
 * returning a section made from a source section, a buffer, a channel entry or a value.
 * createSection turns a decoded frame into a command. The PC's own command identifiers are held
 * twice: as a list for callers and as a bitset for lookup.
 */
#pragma once

#include "protocol/commandfactory.h"

#include <QList>

#include <bitset>

// The factory of protocol version 4.
class KivVer4Factory : public KivCommandFactory
{
public:
    KivVer4Factory();

    KivSectionHeader* createHeader(quint16 commandId) override;
    KivSectionSwashplate* createSwashplate(const KivSectionSwashplate& source) override;
    KivSectionOffset* createOffset(const KivSectionOffset& source) override;
    KivSectionHeadlock* createHeadlock(const KivSectionHeadlock& source) override;
    KivSectionAutoPilot* createAutoPilot(const KivSectionAutoPilot& source) override;
    KivSectionBuffer* createBuffer(const char* data, qint64 length, quint8 chunkFlag) override;
    KivSectionEngine* createEngine(const KivSectionEngine& source) override;
    KivSectionServoType* createServoType(const KivSectionServoType& source) override;
    KivSectionVoltage* createVoltage(const KivSectionVoltage& source) override;
    KivSectionChannel* createChannel(const KivChannelEntry& entry) override;
    KivSectionCenterSet* createCenterSet(const KivSectionCenterSet& source) override;
    KivSectionFlybarless* createFlybarless(const KivSectionFlybarless& source) override;
    KivSectionFeedback* createFeedback(quint16 value) override;
    KivSectionGimbal* createGimbal(const KivSectionGimbal& source) override;
    KivSectionServoscof* createServoscof(const KivSectionServoscof& source) override;
    KivSectionNotchSet* createNotchSet(const KivSectionNotchSet& source) override;
    KivSectionGv1COF* createGv1COF(const KivSectionGv1COF& source) override;
    // KivVer4Parser calls this once per complete frame. It passes a header that lives on the
    // parser's stack and is valid only for the call, plus payloadLength bytes of payload inside
    // the read buffer. The parser skips a null result.
    KivCommand* createSection(const KivSectionHeader* header, const char* payload, qint64 payloadLength) override;

    // Identifiers the PC sends itself; a received frame carrying one is declined.
    const QList<quint16>& ownCommandIds() const { return m_ownCommandIds; }

    // The process-wide count of headers made so far; a header's sequence is its low 16 bits.
    static quint32 sequenceCounter();

private:
    bool isOwnCommandId(quint16 commandId) const;

    QList<quint16> m_ownCommandIds;
    // Holds one bit for every possible 16-bit identifier, so indexing it by any quint16 stays in
    // range.
    std::bitset<0x10000> m_isOwnId; // looked up for every received frame
};

#pragma once

#include <QtGlobal>

class KivCommand;
class KivSectionHeader;
class KivSectionSwashplate;
class KivSectionOffset;
class KivSectionHeadlock;
class KivSectionAutoPilot;
class KivSectionBuffer;
class KivSectionEngine;
class KivSectionServoType;
class KivSectionVoltage;
class KivSectionChannel;
class KivSectionCenterSet;
class KivSectionFlybarless;
class KivSectionFeedback;
class KivSectionGimbal;
class KivSectionServoscof;
class KivSectionNotchSet;
class KivSectionGv1COF;
struct KivChannelEntry;

// Builds every command the PC sends and chooses the section class for every frame it receives.
// The caller owns what a builder returns.
class KivCommandFactory
{
public:
    virtual ~KivCommandFactory() = default;

    virtual KivSectionHeader* createHeader(quint16 commandId) = 0;
    virtual KivSectionSwashplate* createSwashplate(const KivSectionSwashplate& source) = 0;
    virtual KivSectionOffset* createOffset(const KivSectionOffset& source) = 0;
    virtual KivSectionHeadlock* createHeadlock(const KivSectionHeadlock& source) = 0;
    virtual KivSectionAutoPilot* createAutoPilot(const KivSectionAutoPilot& source) = 0;
    virtual KivSectionBuffer* createBuffer(const char* data, qint64 length, quint8 chunkFlag) = 0;
    virtual KivSectionEngine* createEngine(const KivSectionEngine& source) = 0;
    virtual KivSectionServoType* createServoType(const KivSectionServoType& source) = 0;
    virtual KivSectionVoltage* createVoltage(const KivSectionVoltage& source) = 0;
    virtual KivSectionChannel* createChannel(const KivChannelEntry& entry) = 0;
    virtual KivSectionCenterSet* createCenterSet(const KivSectionCenterSet& source) = 0;
    virtual KivSectionFlybarless* createFlybarless(const KivSectionFlybarless& source) = 0;
    virtual KivSectionFeedback* createFeedback(quint16 value) = 0;
    virtual KivSectionGimbal* createGimbal(const KivSectionGimbal& source) = 0;
    virtual KivSectionServoscof* createServoscof(const KivSectionServoscof& source) = 0;
    virtual KivSectionNotchSet* createNotchSet(const KivSectionNotchSet& source) = 0;
    virtual KivSectionGv1COF* createGv1COF(const KivSectionGv1COF& source) = 0;
    // A section for a received frame (owning a copy of `header`), or nullptr when the frame's
    // identifier is one the PC itself sends.
    virtual KivCommand* createSection(const KivSectionHeader* header, const char* payload, qint64 payloadLength) = 0;
};

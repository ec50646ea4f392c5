#pragma once

#include "model/appmodel.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The controller's stored parameters: one section of each kind, read by the requests and
// replaced by the writes of the catalogue. Starts with the values of a plausible set-up.
class KivSimParameters
{
public:
    KivSimParameters();

    struct Reply
    {
        quint16 commandId;
        QByteArray payload;
    };

    // The data reply to a read request, if `requestId` is one.
    std::optional<Reply> read(quint16 requestId);
    // Stores a write's payload; false when `writeId` is not a parameter write.
    bool write(quint16 writeId, const QByteArray& payload);
    // The payload a read would bring back of the section that `writeId` replaces, if it is a
    // parameter write.
    std::optional<QByteArray> stored(quint16 writeId);

    // The identifier a write is acknowledged with: one the program takes as a bare result.
    static quint16 acknowledgementFor(quint16 commandId);

    // The sections, for tests and the demo to read and preset.
    KivSectionSwashplate swashplate;
    KivSectionOffset offset;
    KivSectionHeadlock headlock;
    KivSectionAutoPilot autoPilot;
    KivSectionEngine engine;
    KivSectionServoType servoType;
    KivSectionVoltage voltage;
    KivSectionCenterSet centerSet;
    KivSectionFlybarless flybarless;
    KivSectionGimbal gimbal;
    KivSectionServoscof servoscof;
    KivSectionNotchSet notchSet;
    KivSectionGv1COF gv1cof;
    QByteArray imuInfo; // 44 bytes: the section is never sent by the program, so kept raw

    // The payload bytes of a section as they travel.
    static QByteArray payloadOf(KivCommand& section);

private:
    struct Entry
    {
        quint16 request;
        quint16 data;
        quint16 write;
        KivCommand* section;
    };
    QList<Entry> m_entries;
};

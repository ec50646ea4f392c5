/*
 * One 16-bit pulse-type code, carried with the same layout on the link and in the settings file.
 */
#pragma once

#include "sections/parametersection.h"

// The tail servo's pulse type.
class KivSectionServoType : public KivParameterSection<KivSectionServoType>
{
    KIV_SECTION(KivSectionServoType)

public:
    // A single quint16 is two bytes.
    static constexpr quint16 payloadSize = 2;
    static constexpr bool inSettingsFile = true;

    // The codes the field takes.
    enum : quint16 { analog = 0, digital760 = 1, digital1520 = 2 };

    KIV_FIELD(quint16, servoType, ServoType, analog)

private:
    template <typename Io> void wire(Io& io) { io(m_servoType); }
    template <typename Io> void record(Io& io) { io(m_servoType); }
};

/*
 * Declares the gimbal section, whose file record lists the same fields in wire order.
 */
#pragma once

#include "sections/parametersection.h"

// Camera gimbal: servo travel limits and centres in tenths, control gains times ten.
class KivSectionGimbal : public KivParameterSection<KivSectionGimbal>
{
    KIV_SECTION(KivSectionGimbal)

public:
    // Seven 4-byte integers and two 4-byte floats: 28 + 8 = 36 bytes.
    static constexpr quint16 payloadSize = 36;
    static constexpr bool inSettingsFile = true;

    KIV_FIELD(qint32, gimbalWord, GimbalWord, 0)
    KIV_FIELD(qint32, pitchMin, PitchMin, 0)
    KIV_FIELD(qint32, pitchCenter, PitchCenter, 0)
    KIV_FIELD(qint32, pitchMax, PitchMax, 0)
    KIV_FIELD(qint32, rollMin, RollMin, 0)
    KIV_FIELD(qint32, rollCenter, RollCenter, 0)
    KIV_FIELD(qint32, rollMax, RollMax, 0)
    KIV_FIELD(float, pitchGain, PitchGain, 0.0f)
    KIV_FIELD(float, rollGain, RollGain, 0.0f)

private:
    template <typename Io> void wire(Io& io)
    {
        io(m_gimbalWord)(m_pitchMin)(m_pitchCenter)(m_pitchMax)(m_rollMin)(m_rollCenter)(m_rollMax)
          (m_pitchGain)(m_rollGain);
    }
    // Same order as the wire, but in the file each of the two gains takes eight bytes, written as
    // a double.
    template <typename Io> void record(Io& io) { wire(io); }
};

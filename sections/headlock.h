/*
 * Declares the tail gyro section, saved in the same order it travels on the wire.
 */
#pragma once

#include "sections/parametersection.h"

#include <array>

// Tail gyro: direction, servo travel limits and the gyro's values.
class KivSectionHeadlock : public KivParameterSection<KivSectionHeadlock>
{
    KIV_SECTION(KivSectionHeadlock)

public:
    // Five single bytes and eleven 4-byte floats: 5 + 44 = 49 bytes.
    static constexpr quint16 payloadSize = 49;
    static constexpr bool inSettingsFile = true;
    using Values = std::array<float, 11>;

    KIV_FIELD(quint8, servoLimit1, ServoLimit1, 0)
    KIV_FIELD(quint8, servoLimit2, ServoLimit2, 0)
    KIV_FIELD(qint8, headlockExtra1, HeadlockExtra1, 0)
    KIV_FIELD(quint8, gyroReverse, GyroReverse, 0)
    KIV_FIELD(quint8, headlockExtra2, HeadlockExtra2, 0)
    KIV_FIELD(Values, headlockValues, HeadlockValues, {})

private:
    template <typename Io> void wire(Io& io)
    {
        // The wire starts with gyroReverse and headlockExtra2, ahead of the servo limits, unlike
        // the declaration order.
        io(m_gyroReverse)(m_headlockExtra2)(m_servoLimit1)(m_servoLimit2)(m_headlockExtra1)(m_headlockValues);
    }
    template <typename Io> void record(Io& io) { wire(io); }
};

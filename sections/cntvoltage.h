/*
 * Declares the voltage section, decoded from a 4-byte frame of two 16-bit words.
 */
#pragma once

#include "sections/parametersection.h"

// Live measured supply voltages in millivolts (received only).
class KivSectionCntVoltage : public KivParameterSection<KivSectionCntVoltage>
{
    KIV_SECTION(KivSectionCntVoltage)

public:
    static constexpr quint16 payloadSize = 4;
    // Not saved: the base falls back to the decorator's own writeTo and readFrom.
    static constexpr bool inSettingsFile = false;

    KIV_FIELD(quint16, servoVoltage, ServoVoltage, 0)
    KIV_FIELD(quint16, masterVoltage, MasterVoltage, 0)

private:
    template <typename Io> void wire(Io& io) { io(m_servoVoltage)(m_masterVoltage); }
};

#pragma once

#include "sections/parametersection.h"

// Throttle mode, engine and rotor speed, main gear ratio.
class KivSectionEngine : public KivParameterSection<KivSectionEngine>
{
    KIV_SECTION(KivSectionEngine)

public:
    static constexpr quint16 payloadSize = 11;
    static constexpr bool inSettingsFile = true;
    static constexpr quint32 periodConstant = 1080000000u;
    // engineMode bit 7: speed governor; clear: throttle direct output.
    static constexpr quint8 governorBit = 0x80;

    // Stores enginePeriod for an engine speed in revolutions per minute. A speed of 0 has no
    // period: the field keeps its value and false comes back.
    bool storeEngineSpeed(quint32 rpm);
    // The engine speed enginePeriod stands for (0 when the period is 0).
    quint32 engineSpeed() const;

    KIV_FIELD(quint32, enginePeriod, EnginePeriod, 800)
    KIV_FIELD(quint8, engineMode, EngineMode, 0)
    KIV_FIELD(quint16, rotorRpm, RotorRpm, 0)
    KIV_FIELD(float, gearRatio, GearRatio, 10.0f)

private:
    template <typename Io> void wire(Io& io) { io(m_enginePeriod)(m_engineMode)(m_rotorRpm)(m_gearRatio); }
    template <typename Io> void record(Io& io) { io(m_enginePeriod)(m_gearRatio)(m_rotorRpm)(m_engineMode); }
};

#pragma once

#include "sections/parametersection.h"

// The live reading of the magnetic engine speed sensor (received only; the model keeps no copy).
class KivSectionEngineMAG : public KivParameterSection<KivSectionEngineMAG>
{
    KIV_SECTION(KivSectionEngineMAG)

public:
    static constexpr quint16 payloadSize = 3;
    static constexpr bool inSettingsFile = false;

    KIV_FIELD(quint16, sensorSignal, SensorSignal, 0)
    KIV_FIELD(quint8, sensorMode, SensorMode, 0)

private:
    template <typename Io> void wire(Io& io) { io(m_sensorSignal)(m_sensorMode); }
};

/*
 * Eleven voltage-monitor fields: eight 16-bit words and three 8-bit values for the servo and
 * master supplies. They are carried on the link only, not in the settings file.
 */
#pragma once

#include "sections/parametersection.h"

// Voltage monitor settings, in millivolts.
class KivSectionVoltage : public KivParameterSection<KivSectionVoltage>
{
    KIV_SECTION(KivSectionVoltage)

public:
    // 8 words × 2 bytes + 3 single bytes = 19.
    static constexpr quint16 payloadSize = 19;
    static constexpr bool inSettingsFile = false;

    KIV_FIELD(quint16, servoMaxVoltage, ServoMaxVoltage, 0)
    KIV_FIELD(quint16, servoMinVoltage, ServoMinVoltage, 0)
    KIV_FIELD(quint16, voltageWord3, VoltageWord3, 0)
    KIV_FIELD(quint16, servoWarnVoltage, ServoWarnVoltage, 0)
    KIV_FIELD(quint8, masterUsed, MasterUsed, 0)
    KIV_FIELD(quint16, masterMaxVoltage, MasterMaxVoltage, 0)
    KIV_FIELD(quint16, masterMinVoltage, MasterMinVoltage, 0)
    KIV_FIELD(quint16, voltageWord7, VoltageWord7, 0)
    KIV_FIELD(quint16, masterWarnVoltage, MasterWarnVoltage, 0)
    KIV_FIELD(quint8, servoPowerType, ServoPowerType, 0)
    KIV_FIELD(quint8, masterPowerType, MasterPowerType, 0)

private:
    template <typename Io> void wire(Io& io)
    {
        // This is the payload order. The 8-bit masterUsed sits between the servo and master
        // groups, and the two power types close the payload, so moving any field shifts every
        // later one.
        io(m_servoMaxVoltage)(m_servoMinVoltage)(m_voltageWord3)(m_servoWarnVoltage)(m_masterUsed)
          (m_masterMaxVoltage)(m_masterMinVoltage)(m_voltageWord7)(m_masterWarnVoltage)
          (m_servoPowerType)(m_masterPowerType);
    }
};

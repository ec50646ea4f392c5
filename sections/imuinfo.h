#pragma once

#include "sections/parametersection.h"

#include <array>

// Identification data of the controller and its IMU, for the information dialog (received only).
// The two byte arrays have no accessors and are reached directly.
class KivSectionIMUInfo : public KivParameterSection<KivSectionIMUInfo>
{
    KIV_SECTION(KivSectionIMUInfo)

public:
    static constexpr quint16 payloadSize = 44;
    static constexpr bool inSettingsFile = false;

    // This section is never sent.
    int encode(char*&, quint16&) override { return -1; }

    std::array<qint8, 12> infoBytesA{};
    std::array<qint8, 10> infoBytesB{};

    KIV_FIELD(quint32, infoStatus, InfoStatus, 0)
    KIV_FIELD(quint16, infoWord1, InfoWord1, 0)
    KIV_FIELD(quint16, infoWord2, InfoWord2, 0)
    KIV_FIELD(quint16, infoWord3, InfoWord3, 0)
    KIV_FIELD(quint32, infoLong, InfoLong, 0)
    KIV_FIELD(quint16, infoWord4, InfoWord4, 0)
    KIV_FIELD(quint16, infoWord5, InfoWord5, 0)
    KIV_FIELD(quint16, infoWord6, InfoWord6, 0)
    KIV_FIELD(quint16, infoWord7, InfoWord7, 0)

private:
    template <typename Io> void wire(Io& io)
    {
        io(m_infoStatus)(infoBytesA)(infoBytesB)(m_infoWord1)(m_infoWord3)(m_infoWord2)(m_infoLong)
          (m_infoWord4)(m_infoWord5)(m_infoWord6)(m_infoWord7);
    }
};

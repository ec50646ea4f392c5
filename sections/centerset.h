/*
 * Declares the stick-centre section, sent and received as a 22-byte frame in wire order.
 */
#pragma once

#include "sections/parametersection.h"

// Stick centres and the fail-safe method. Its settings-file record is empty: centres belong to
// the transmitter in use, not to the helicopter.
class KivSectionCenterSet : public KivParameterSection<KivSectionCenterSet>
{
    KIV_SECTION(KivSectionCenterSet)

public:
    // Two single bytes, one 2-byte mode, four 2-byte words and five 2-byte centres: 4 + 8 + 10 =
    // 22.
    static constexpr quint16 payloadSize = 22;
    static constexpr bool inSettingsFile = true;

    KIV_FIELD(quint8, confirmed, Confirmed, 0)
    KIV_FIELD(quint8, failSafeMethod, FailSafeMethod, 0)
    KIV_FIELD(quint16, writeMode, WriteMode, 0)
    KIV_FIELD(quint16, centerWord1, CenterWord1, 0)
    KIV_FIELD(quint16, centerWord2, CenterWord2, 0)
    KIV_FIELD(quint16, centerWord3, CenterWord3, 0)
    KIV_FIELD(quint16, centerWord4, CenterWord4, 0)
    KIV_FIELD(qint16, centreThrottle, CentreThrottle, 0)
    KIV_FIELD(qint16, centreAileron, CentreAileron, 0)
    KIV_FIELD(qint16, centreElevator, CentreElevator, 0)
    KIV_FIELD(qint16, centreRudder, CentreRudder, 0)
    KIV_FIELD(qint16, centrePitch, CentrePitch, 0)

private:
    template <typename Io> void wire(Io& io)
    {
        io(m_confirmed)(m_failSafeMethod)(m_writeMode)
          (m_centerWord1)(m_centerWord2)(m_centerWord3)(m_centerWord4)
          (m_centreThrottle)(m_centreAileron)(m_centreElevator)(m_centreRudder)(m_centrePitch);
    }
    // The empty record makes writeTo and readFrom move no bytes at all. Because inSettingsFile
    // stays true, the base's fallback to the decorator is not used.
    template <typename Io> void record(Io&) {}
};

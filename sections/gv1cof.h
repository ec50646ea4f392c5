/*
 * Declares the governor coefficient section, saved in the same order it travels on the wire.
 */
#pragma once

#include "sections/parametersection.h"

// Governor coefficients the controller computes; the program only carries them.
class KivSectionGv1COF : public KivParameterSection<KivSectionGv1COF>
{
    KIV_SECTION(KivSectionGv1COF)

public:
    // Two 4-byte fields, one 2-byte word, one byte and three 4-byte words: 4 + 2 + 4 + 1 + 12 = 23
    // bytes.
    static constexpr quint16 payloadSize = 23;
    static constexpr bool inSettingsFile = true;

    KIV_FIELD(quint32, governorWord1, GovernorWord1, 0)
    KIV_FIELD(quint16, governorWord2, GovernorWord2, 0)
    KIV_FIELD(float, governorFactor, GovernorFactor, 0.0f)
    KIV_FIELD(quint8, governorByte, GovernorByte, 0)
    KIV_FIELD(quint32, governorWord3, GovernorWord3, 0)
    KIV_FIELD(quint32, governorWord4, GovernorWord4, 0)
    KIV_FIELD(quint32, governorWord5, GovernorWord5, 0)

private:
    template <typename Io> void wire(Io& io)
    {
        // governorByte comes last on the wire rather than where it is declared; only this list
        // decides the byte order.
        io(m_governorWord1)(m_governorWord2)(m_governorFactor)
          (m_governorWord3)(m_governorWord4)(m_governorWord5)(m_governorByte);
    }
    template <typename Io> void record(Io& io) { wire(io); }
};

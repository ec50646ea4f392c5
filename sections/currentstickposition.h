#pragma once

#include "sections/parametersection.h"

// Live positions of the five sticks whose centres the center-set section records (received only).
class KivSectionCurrentStickPosition : public KivParameterSection<KivSectionCurrentStickPosition>
{
    KIV_SECTION(KivSectionCurrentStickPosition)

public:
    static constexpr quint16 payloadSize = 10;
    static constexpr bool inSettingsFile = false;

    KIV_FIELD(qint16, stick1, Stick1, 0)
    KIV_FIELD(qint16, stick2, Stick2, 0)
    KIV_FIELD(qint16, stick3, Stick3, 0)
    KIV_FIELD(qint16, stick4, Stick4, 0)
    KIV_FIELD(qint16, stick5, Stick5, 0)

private:
    template <typename Io> void wire(Io& io) { io(m_stick1)(m_stick2)(m_stick3)(m_stick4)(m_stick5); }
};

/*
 * Ten signed 16-bit servo positions make up the section's payload, which wire reads and writes in
 * field order. The section has no settings-file record.
 */
#pragma once

#include "sections/parametersection.h"

// Live servo positions, in sixteenths of the displayed unit (received only).
class KivSectionServoPlace : public KivParameterSection<KivSectionServoPlace>
{
    KIV_SECTION(KivSectionServoPlace)

public:
    // Ten qint16 fields of two bytes each: 10 × 2 = 20.
    static constexpr quint16 payloadSize = 20;
    static constexpr bool inSettingsFile = false;

    KIV_FIELD(qint16, place1, Place1, 0)
    KIV_FIELD(qint16, place2, Place2, 0)
    KIV_FIELD(qint16, place3, Place3, 0)
    KIV_FIELD(qint16, place4, Place4, 0)
    KIV_FIELD(qint16, place5, Place5, 0)
    KIV_FIELD(qint16, place6, Place6, 0)
    KIV_FIELD(qint16, place7, Place7, 0)
    KIV_FIELD(qint16, place8, Place8, 0)
    KIV_FIELD(qint16, place9, Place9, 0)
    KIV_FIELD(qint16, place10, Place10, 0)

private:
    template <typename Io> void wire(Io& io)
    {
        // This order is the payload order, so reordering the fields would shift every position on
        // the link.
        io(m_place1)(m_place2)(m_place3)(m_place4)(m_place5)(m_place6)(m_place7)(m_place8)(m_place9)(m_place10);
    }
};

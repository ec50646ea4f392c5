/*
 * Declares the autopilot parameter section: four 16-bit words and twenty floats that the shared
 * section base encodes, decodes and saves. The base calls wire for the controller frame and record
 * for the settings file. Both lists reach the same fields through the same two value helpers. The
 * two orders differ only in where values 17 to 20 fall.
 */
#pragma once

#include "sections/parametersection.h"

// Autopilot settings: four words and twenty values, whose meaning the autopilot page gives.
class KivSectionAutoPilot : public KivParameterSection<KivSectionAutoPilot>
{
    KIV_SECTION(KivSectionAutoPilot)

public:
    // Four 2-byte words and twenty 4-byte floats: 8 + 80 = 88 bytes.
    static constexpr quint16 payloadSize = 88;
    static constexpr bool inSettingsFile = true;

    KIV_FIELD(quint16, autoWord1, AutoWord1, 0)
    KIV_FIELD(quint16, autoWord2, AutoWord2, 0)
    KIV_FIELD(quint16, autoWord3, AutoWord3, 0)
    KIV_FIELD(quint16, autoWord4, AutoWord4, 0)
    KIV_FIELD(float, autoValue1, AutoValue1, 0.0f)
    KIV_FIELD(float, autoValue2, AutoValue2, 0.0f)
    KIV_FIELD(float, autoValue3, AutoValue3, 0.0f)
    KIV_FIELD(float, autoValue4, AutoValue4, 0.0f)
    KIV_FIELD(float, autoValue5, AutoValue5, 0.0f)
    KIV_FIELD(float, autoValue6, AutoValue6, 0.0f)
    KIV_FIELD(float, autoValue7, AutoValue7, 0.0f)
    KIV_FIELD(float, autoValue8, AutoValue8, 0.0f)
    KIV_FIELD(float, autoValue9, AutoValue9, 0.0f)
    KIV_FIELD(float, autoValue10, AutoValue10, 0.0f)
    KIV_FIELD(float, autoValue11, AutoValue11, 0.0f)
    KIV_FIELD(float, autoValue12, AutoValue12, 0.0f)
    KIV_FIELD(float, autoValue13, AutoValue13, 0.0f)
    KIV_FIELD(float, autoValue14, AutoValue14, 0.0f)
    KIV_FIELD(float, autoValue15, AutoValue15, 0.0f)
    KIV_FIELD(float, autoValue16, AutoValue16, 0.0f)
    KIV_FIELD(float, autoValue17, AutoValue17, 0.0f)
    KIV_FIELD(float, autoValue18, AutoValue18, 0.0f)
    KIV_FIELD(float, autoValue19, AutoValue19, 0.0f)
    KIV_FIELD(float, autoValue20, AutoValue20, 0.0f)

private:
    template <typename Io> void wire(Io& io)
    {
        io(m_autoWord1)(m_autoWord2)(m_autoWord3)(m_autoWord4);
        values1To16(io);
        values17To20(io);
    }
    // The file order puts values 17 to 20 before values 1 to 16, so swapping the two helper calls
    // here would change the settings-file layout and misread files already saved. In the file each
    // float takes eight bytes, written as a double.
    template <typename Io> void record(Io& io)
    {
        io(m_autoWord1)(m_autoWord2)(m_autoWord3)(m_autoWord4);
        values17To20(io);
        values1To16(io);
    }
    template <typename Io> void values1To16(Io& io)
    {
        io(m_autoValue1)(m_autoValue2)(m_autoValue3)(m_autoValue4)(m_autoValue5)(m_autoValue6)(m_autoValue7)
          (m_autoValue8)(m_autoValue9)(m_autoValue10)(m_autoValue11)(m_autoValue12)(m_autoValue13)
          (m_autoValue14)(m_autoValue15)(m_autoValue16);
    }
    template <typename Io> void values17To20(Io& io) { io(m_autoValue17)(m_autoValue18)(m_autoValue19)(m_autoValue20); }
};

/*
 * Declares the flybarless section: one mode byte and ten 16-bit words. They travel on the wire in
 * one order and are saved to the settings file in another.
 */
#pragma once

#include "sections/parametersection.h"

// Flybarless mode and the aileron and elevator feed gains.
class KivSectionFlybarless : public KivParameterSection<KivSectionFlybarless>
{
    KIV_SECTION(KivSectionFlybarless)

public:
    // One mode byte and ten 2-byte words: 1 + 20 = 21 bytes.
    static constexpr quint16 payloadSize = 21;
    static constexpr bool inSettingsFile = true;

    KIV_FIELD(quint8, flybarlessMode, FlybarlessMode, 0)
    KIV_FIELD(quint16, aileFeedForward, AileFeedForward, 0)
    KIV_FIELD(quint16, aileFeedBack, AileFeedBack, 0)
    KIV_FIELD(quint16, flybarlessWord3, FlybarlessWord3, 0)
    KIV_FIELD(quint16, flybarlessWord4, FlybarlessWord4, 0)
    KIV_FIELD(quint16, flybarlessWord5, FlybarlessWord5, 0)
    KIV_FIELD(quint16, elevFeedForward, ElevFeedForward, 0)
    KIV_FIELD(quint16, elevFeedBack, ElevFeedBack, 0)
    KIV_FIELD(quint16, flybarlessWord8, FlybarlessWord8, 0)
    KIV_FIELD(quint16, flybarlessWord9, FlybarlessWord9, 0)
    KIV_FIELD(quint16, flybarlessWord10, FlybarlessWord10, 0)

private:
    template <typename Io> void wire(Io& io)
    {
        io(m_flybarlessMode)(m_aileFeedForward)(m_aileFeedBack)
          (m_flybarlessWord3)(m_flybarlessWord4)(m_flybarlessWord5)
          (m_elevFeedForward)(m_elevFeedBack)
          (m_flybarlessWord8)(m_flybarlessWord9)(m_flybarlessWord10);
    }
    // File order differs from wire order. After the mode come word 5, the aileron gains, words 4
    // and 3, word 10, the elevator gains, then words 9 and 8. Reordering this list would misread
    // files already saved.
    template <typename Io> void record(Io& io)
    {
        io(m_flybarlessMode)(m_flybarlessWord5)(m_aileFeedForward)(m_aileFeedBack)
          (m_flybarlessWord4)(m_flybarlessWord3)(m_flybarlessWord10)
          (m_elevFeedForward)(m_elevFeedBack)(m_flybarlessWord9)(m_flybarlessWord8);
    }
};

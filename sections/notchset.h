#pragma once

#include "sections/parametersection.h"

// Three notch settings shown on the autopilot page. No accessors: reached directly.
class KivSectionNotchSet : public KivParameterSection<KivSectionNotchSet>
{
    KIV_SECTION(KivSectionNotchSet)

public:
    static constexpr quint16 payloadSize = 3;
    static constexpr bool inSettingsFile = true;

    quint8 notch1 = 0;
    quint8 notch2 = 0;
    quint8 notch3 = 0;

private:
    template <typename Io> void wire(Io& io) { io(notch1)(notch2)(notch3); }
    template <typename Io> void record(Io& io) { wire(io); }
};

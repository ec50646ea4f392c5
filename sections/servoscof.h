#pragma once

#include "sections/parametersection.h"

#include <array>

// Two tables of servo coefficients the controller computes. The program only carries them:
// reads them, saves and loads them with a settings file and writes them back after a load.
// No accessors: the tables are reached directly.
class KivSectionServoscof : public KivParameterSection<KivSectionServoscof>
{
    KIV_SECTION(KivSectionServoscof)

public:
    static constexpr quint16 payloadSize = 42;
    static constexpr bool inSettingsFile = true;

    quint16 coefficientCount = 0;
    std::array<quint16, 10> coefficientsA{};
    std::array<quint16, 10> coefficientsB{};

private:
    template <typename Io> void wire(Io& io) { io(coefficientCount)(coefficientsA)(coefficientsB); }
    // Table B is stored twice; a reader keeps the second copy. Ten filler words close the record.
    template <typename Io> void record(Io& io)
    {
        io(coefficientCount)(coefficientsA)(coefficientsB)(coefficientsB).filler(10);
    }
};

#pragma once

// The simulated controller checks the checksum trailer of every frame it receives on its own,
// so every end-to-end test also checks the program's checksums. A fixture cannot fail a test
// from its destructor; it hands its simulator's bad frames to this tally instead, and the test
// class's cleanup() calls verifyNoBadFrames(), which fails the test function that sent them.
// Should a test class forget that call, the test program still ends with a failing exit code.

#include "sim/simcontroller.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace TestSupport {

class BadFrames
{
public:
    // Adds what `sim` rejected; call once per simulator, when its test is done with it.
    static void collect(const KivSimController& sim)
    {
        for (const KivSimFrame& f : sim.rejected())
            tally().lines << QStringLiteral("command 0x%1, %2 bytes, trailer %3")
                                 .arg(f.commandId, 0, 16)
                                 .arg(f.bytes.size())
                                 .arg(QString::fromLatin1(f.bytes.right(4).toHex(' ')));
    }

    // The collected report, emptied; an empty string when every frame was sound.
    static QString take()
    {
        const QStringList lines = tally().lines;
        tally().lines.clear();
        return lines.isEmpty() ? QString()
                               : QStringLiteral("the simulator received frames with a wrong checksum:\n")
                + lines.join(QLatin1Char('\n'));
    }

private:
    struct Tally
    {
        QStringList lines;
        ~Tally()
        {
            if (lines.isEmpty())
                return;
            std::fprintf(stderr, "FAIL: bad frames never checked by a cleanup():\n%s\n",
                         qPrintable(lines.join(QLatin1Char('\n'))));
            std::fflush(stderr);
            std::_Exit(1);
        }
    };
    static Tally& tally()
    {
        static Tally t;
        return t;
    }
};

// Collects a simulator that a test owns itself when the test ends (declare it after the
// simulator, so it runs first).
class BadFrameWatch
{
public:
    explicit BadFrameWatch(const KivSimController& sim) : m_sim(sim) {}
    ~BadFrameWatch() { BadFrames::collect(m_sim); }
    BadFrameWatch(const BadFrameWatch&) = delete;
    BadFrameWatch& operator=(const BadFrameWatch&) = delete;

private:
    const KivSimController& m_sim;
};

// For a test class's cleanup().
inline void verifyNoBadFrames()
{
    const QString report = BadFrames::take();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

} // namespace TestSupport

#include "sim/live.h"

#include "protocol/bytecodec.h"

#include <cmath>

namespace {

// A little-endian payload builder over KivLeWriter.
class Out
{
public:
    template <typename T> Out& operator()(T v)
    {
        QByteArray b(int(sizeof(T)), 0);
        KivLeWriter(b.data(), b.size())(v);
        m_bytes += b;
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace

KivSimLive::KivSimLive() : m_reverse(channelCount, 0)
{
    m_clock.start();
}

double KivSimLive::wave(double periodSeconds, double phase) const
{
    const double t = double(m_clock.elapsed()) / 1000.0;
    return std::sin(2.0 * M_PI * t / periodSeconds + phase);
}

QByteArray KivSimLive::channels() const
{
    Out out;
    out(quint32(channelCount * KivChannelEntry::recordSize))(quint32(channelCount));
    for (int ch = 0; ch < channelCount; ++ch) {
        // channel 4 is the flight-mode switch: it steps through its three positions
        const qint16 value = ch == 4 ? qint16(std::lround(wave(12.0)) * 1000) : qint16(std::lround(900 * wave(4.0 + ch, ch)));
        out(quint32(0))(quint16(ch))(value)(m_reverse[ch])(quint8(0))(quint8(0))(quint8(0));
    }
    return out.bytes();
}

QByteArray KivSimLive::stickPositions() const
{
    // Sticks left at their centres: each a few steps off zero, trembling a little.
    static constexpr int rest[5] = {-4, 12, -7, 3, 9};
    Out out;
    for (int s = 0; s < 5; ++s)
        out(qint16(rest[s] + std::lround(5 * wave(3.0 + s, s))));
    return out.bytes();
}

QByteArray KivSimLive::servoPlaces() const
{
    Out out;
    for (int s = 0; s < 10; ++s)
        out(qint16(std::lround(16 * 60 * wave(5.0, s * 0.7))));
    return out.bytes();
}

QByteArray KivSimLive::engineSensor(quint8 engineMode) const
{
    Out out;
    out(quint16(2500 + std::lround(2000 * wave(8.0))))(engineMode);
    return out.bytes();
}

QByteArray KivSimLive::voltages() const
{
    Out out;
    out(quint16(8150 + std::lround(30 * wave(3.0))))(quint16(12230 + std::lround(40 * wave(5.0))));
    return out.bytes();
}

void KivSimLive::setChannelReverse(quint8 channel, quint8 reverse)
{
    if (channel < m_reverse.size())
        m_reverse[channel] = reverse;
}

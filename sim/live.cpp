/*
 * Generates time-varying controller readings from one clock started at construction: each getter
 * samples sine waves at the current elapsed time and packs the values little-endian through Out.
 * holdChannel pins a channel and overrides both the waves and the switch pattern until it is
 * released. The control-mode channel instead steps through a configurable pattern of switch stops,
 * and controlMode reads that channel back into a flight mode.
 */
#include "sim/live.h"

#include "protocol/bytecodec.h"
#include "protocol/commandids.h"

#include <cmath>

namespace {

// A little-endian payload builder over KivLeWriter.
class Out
{
public:
    // Each call appends one value of sizeof(T) bytes, so the argument's type decides the width: a
    // quint8 adds one byte and a qint16 adds two.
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

KivSimLive::KivSimLive() : m_reverse(channelCount, 0), m_held(channelCount), m_switchPattern(defaultSwitchPattern())
{
    m_clock.start();
}

double KivSimLive::wave(double periodSeconds, double phase) const
{
    const double t = double(m_clock.elapsed()) / 1000.0;
    // Returns -1 to 1; the phase, in radians, shifts waves apart.
    return std::sin(2.0 * M_PI * t / periodSeconds + phase);
}

QByteArray KivSimLive::channels() const
{
    Out out;
    // Starts with the byte count of the records and the record count, then gives each channel a
    // zero word, the channel number, its value, the reverse flag and three zero bytes.
    out(quint32(channelCount * KivChannelEntry::recordSize))(quint32(channelCount));
    for (int ch = 0; ch < channelCount; ++ch)
        out(quint32(0))(quint16(ch))(channelValue(ch))(m_reverse[ch])(quint8(0))(quint8(0))(quint8(0));
    return out.bytes();
}

qint16 KivSimLive::channelValue(int channel) const
{
    if (channel < 0 || channel >= channelCount)
        return 0;
    // A held value wins even on the mode channel.
    if (m_held[channel])
        return *m_held[channel];
    if (channel == modeChannel) {
        // The switch rests at each stop of its pattern in turn, a little off centre as a real
        // switch reads.
        qint64 total = 0;
        for (const SwitchStop& stop : m_switchPattern)
            total += qMax(1, stop.second);
        // Only an empty pattern reaches this point.
        if (total == 0)
            return 6;
        qint64 t = m_clock.elapsed() % total;
        for (const SwitchStop& stop : m_switchPattern) {
            if (t < qMax(1, stop.second))
                return qint16(stop.first + 6);
            t -= qMax(1, stop.second);
        }
        return qint16(m_switchPattern.last().first + 6);
    }
    // Channel 0 swings ±800 over 8 seconds; each higher channel is 1.5 seconds slower and offset
    // in phase by its own number in radians.
    return qint16(std::lround(800 * wave(8.0 + 1.5 * channel, channel)));
}

void KivSimLive::holdChannel(int channel, qint16 value)
{
    if (channel >= 0 && channel < channelCount)
        m_held[channel] = value;
}

void KivSimLive::releaseChannel(int channel)
{
    if (channel >= 0 && channel < channelCount)
        m_held[channel].reset();
}

quint8 KivSimLive::controlMode() const
{
    // The controller's reading of the switch: its three positions and the fail-safe settings
    // in the wide bands between them.
    const int value = channelValue(modeChannel);
    // Bands: AUTO at or below -650, F.S. from -649 to -101 and from 101 to 649, ATTI from -100 to
    // 100, MANU from 650 up. The default stops read -794, 6 and 806, which give AUTO, ATTI and
    // MANU.
    if (value <= -650)
        return 1; // AUTO
    if (value < -100 || (value > 100 && value < 650))
        return 3; // F.S.
    if (value <= 100)
        return 2; // ATTI
    return 0;     // MANU
}

void KivSimLive::holdControlMode(quint8 mode)
{
    // Indexed by mode: MANU 806, AUTO -794, ATTI 6, F.S. 406, each inside its band in controlMode;
    // modes above 3 wrap to their low two bits.
    static constexpr qint16 positions[] = {800, -800, 0, 400};
    holdChannel(modeChannel, qint16(positions[mode & 3] + 6));
}

void KivSimLive::setSwitchPattern(const QList<SwitchStop>& stops)
{
    // An empty list falls back to the default, so the switch always has a stop.
    m_switchPattern = stops.isEmpty() ? defaultSwitchPattern() : stops;
}

QList<KivSimLive::SwitchStop> KivSimLive::defaultSwitchPattern()
{
    // AUTO, ATTITUDE, MANUAL, ATTITUDE, four seconds each
    return {{-800, 4000}, {0, 4000}, {800, 4000}, {0, 4000}};
}

QList<KivSimLive::SwitchStop> KivSimLive::demoSwitchPattern()
{
    // One cycle lasts 76 seconds.
    return {{-800, 60000}, {0, 3000}, {800, 10000}, {0, 3000}};
}

void KivSimLive::calibrationCommand(quint16 commandId)
{
    m_calibrationCommands.append(commandId);
    // Every id is recorded; only start and finish change the calibrating flag.
    if (commandId == KivCmd::CMDID_CALIBRATION_START)
        m_calibrating = true;
    else if (commandId == KivCmd::CMDID_CALIBRATION_FINISH)
        m_calibrating = false;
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
    // Three bytes: a reading from 500 to 4500 over eight seconds, then the mode byte passed in.
    out(quint16(2500 + std::lround(2000 * wave(8.0))))(engineMode);
    return out.bytes();
}

QByteArray KivSimLive::voltages() const
{
    Out out;
    // Under the test load the first value drops to 7640, or to 3320 with a weak battery, which
    // stays under 3500 even with 30 added; the second value stays near 12230.
    const long servo = m_batteryTest ? (m_weakBattery ? 3320 : 7640) : 8150;
    out(quint16(servo + std::lround(30 * wave(3.0))))(quint16(12230 + std::lround(40 * wave(5.0))));
    return out.bytes();
}

void KivSimLive::setChannelReverse(quint8 channel, quint8 reverse)
{
    // Channels beyond the list are ignored.
    if (channel < m_reverse.size())
        m_reverse[channel] = reverse;
}

#pragma once

#include "sections/channel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

// Live values that move over time: receiver channels, stick positions, servo positions, the
// engine sensor and the supply voltages. Each call reads the values for the current moment.
class KivSimLive
{
public:
    KivSimLive();

    QByteArray channels() const;
    QByteArray stickPositions() const;
    QByteArray servoPlaces() const;
    QByteArray engineSensor(quint8 engineMode) const;
    QByteArray voltages() const;

    // The system check's output-reverse command: the first entry of a channel write.
    void setChannelReverse(quint8 channel, quint8 reverse);

    static constexpr int channelCount = 7;

private:
    double wave(double periodSeconds, double phase = 0) const;

    QElapsedTimer m_clock;
    QList<quint8> m_reverse;
};

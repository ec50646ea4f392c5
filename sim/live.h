#pragma once

#include "sections/channel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPair>

#include <optional>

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
    quint8 channelReverse(int channel) const { return channel >= 0 && channel < m_reverse.size() ? m_reverse[channel] : 0; }

    // What a channel reports right now: the pilot's sticks wander slowly; the control-mode
    // switch (channel 4) rests a few seconds in each of its three positions.
    qint16 channelValue(int channel) const;
    // Holds a channel at one value (a test putting the switch into a mode window), or lets it
    // move again.
    void holdChannel(int channel, qint16 value);
    void releaseChannel(int channel);

    // The flight mode the control-mode switch selects now: 0 MANU, 1 AUTO, 2 ATTI, 3 F.S.
    quint8 controlMode() const;
    // Puts the switch into a mode's position and holds it there (0 MANU, 1 AUTO, 2 ATTI, 3 F.S.).
    void holdControlMode(quint8 mode);
    // Where the free switch rests and for how long (milliseconds), in turn from the start.
    using SwitchStop = QPair<qint16, int>;
    void setSwitchPattern(const QList<SwitchStop>& stops);
    static QList<SwitchStop> defaultSwitchPattern();
    // A pattern a person can try the system check with: AUTO for a minute from the start, then
    // MANUAL (which ends the output check) and ATTITUDE, and round again.
    static QList<SwitchStop> demoSwitchPattern();

    // The battery test: 0x258 starts it, 0x25A ends it. Under its load the servo supply sags;
    // a weak battery sags below 3.5 V.
    void setBatteryTest(bool running) { m_batteryTest = running; }
    bool batteryTestRunning() const { return m_batteryTest; }
    void setWeakBattery(bool weak) { m_weakBattery = weak; }
    bool weakBattery() const { return m_weakBattery; }

    // The command-stick calibration: 0x21E starts it, 0x220 ends it. Every calibration command
    // received is recorded in order.
    void calibrationCommand(quint16 commandId);
    bool calibrating() const { return m_calibrating; }
    QList<quint16> calibrationCommands() const { return m_calibrationCommands; }

    static constexpr int channelCount = 7;
    static constexpr int modeChannel = 4;

private:
    double wave(double periodSeconds, double phase = 0) const;

    QElapsedTimer m_clock;
    QList<quint8> m_reverse;
    QList<std::optional<qint16>> m_held;
    QList<SwitchStop> m_switchPattern;
    bool m_batteryTest = false;
    bool m_weakBattery = false;
    bool m_calibrating = false;
    QList<quint16> m_calibrationCommands;
};

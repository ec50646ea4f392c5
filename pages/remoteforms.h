#pragma once

#include "sections/channel.h"

#include <QList>
#include <QString>

#include <array>

class QLabel;
class QPushButton;
class QSlider;
class QWidget;

// The stick monitor "RemoteI": the live positions of six receiver channels on display-only
// sliders, and the button that starts and ends the controller's command-stick calibration.
class KivRemoteIForm
{
public:
    explicit KivRemoteIForm(QWidget* parent);

    QWidget* form;
    QSlider* throttle; // channel 0
    QSlider* gyro;     // channel 6
    QSlider* pitch;    // channel 5
    QSlider* rudder;   // channel 3
    QSlider* aileron;  // channel 1
    QSlider* elevator; // channel 2
    QPushButton* calibration;

    // The slider of a receiver channel, or null for one this form does not show (channel 4 is
    // the control-mode switch).
    QSlider* sliderFor(int channel) const;
    // Puts every entry's value on its channel's slider; a channel without an entry keeps its
    // position, and values beyond the sliders' span stand at the end.
    void show(const QList<KivChannelEntry>& entries) const;
};

// The control-mode switch "RemoteII": channel 4 on a vertical slider beside the five modes it
// selects; the mode whose window holds the value is lit.
class KivRemoteIIForm
{
public:
    static constexpr int channel = 4;

    explicit KivRemoteIIForm(QWidget* parent);

    QWidget* form;
    QSlider* slider;       // AutoChannel
    QLabel* manual;        // label_Manual, centre 800
    QLabel* failSafeHigh;  // label_16, centre 400
    QLabel* attitude;      // label_Attitude, centre 0
    QLabel* failSafeLow;   // label_18, centre -400
    QLabel* autoMode;      // label_Auto, centre -800
    QLabel* switchPicture; // label_15

    static QString litStyle();
    static QString unlitStyle();

    // The mode labels from the lowest centre (-800) to the highest (800).
    std::array<QLabel*, 5> modeLabels() const { return {autoMode, failSafeLow, attitude, failSafeHigh, manual}; }
    // The label lit for a switch value, or null between the windows.
    QLabel* labelFor(int value) const;
    // Shows the switch value: the slider, and the one lit mode label.
    void display(qint16 value) const;
    // Shows the channel-4 entry of a channel list, if it has one.
    void show(const QList<KivChannelEntry>& entries) const;
};

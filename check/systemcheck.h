#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>

class QLabel;
class QPushButton;
class QWidget;
class KivAnimationWidget;
class KivAppModel;
class KivCommunicationController;
class KivPushButton;
class KivState;

// The check form: the three tests of a mounted controller (its outputs channel by channel, the
// IMU's feedback, the battery under full load). The system check page and the wizard's last
// step each carry one.
class KivSystemCheckForm
{
public:
    explicit KivSystemCheckForm(QWidget* parent);

    QWidget* form;
    QPushButton* startCheck;                  // PB_StartCheck
    std::array<QLabel*, 4> pictures;          // up-down, front-back, left-right, rudder
    std::array<QPushButton*, 4> recheck;      // same order
    std::array<KivPushButton*, 4> reverse;    // same order; each carries its output channel
    QPushButton* imuCheck;                    // PB_IMUCheck
    QLabel* voltageSuccess;                   // VoltageSuccess
    QPushButton* startPower;                  // PB_START_POWER
    QPushButton* stopPower;                   // PB_STOP_POWER

    // The output channel behind each check channel (1 up-down ... 4 rudder): the channel write
    // names it, and the channel replies report its reverse flag under it.
    static constexpr std::array<quint8, 4> outputChannels{5, 2, 1, 3};
    static QString normalPicture(int index);
    static QString focusPicture(int index);
    // Shows a reverse button checked or not, its picture (also the greyed one) following.
    static void showReversed(KivPushButton* button, bool reversed);
};

// The logic of the three tests on one check form. Each test starts only with the transmitter
// in AUTO; leaving AUTO (or losing the controller) blocks all three until AUTO is back.
class KivSystemCheckHandle : public QObject
{
    Q_OBJECT

public:
    enum class Layout { Ready, Blocked, Moving, Done, ImuRunning, BatteryRunning };

    static constexpr int batteryTestMs = 20000;
    static constexpr int countdownTickMs = 1000;
    static constexpr int countdownStart = 20;
    static constexpr double lowestVoltage = 3.5; // volts: below it under load, the battery fails

    KivSystemCheckHandle(KivSystemCheckForm* form, KivCommunicationController* controller, QObject* parent = nullptr);

    // A page update: `channelFlag` is the model's flag that this form's owner watches for fresh
    // channel replies (each owner clears only its own).
    void update(KivAppModel* model, quint8 KivAppModel::*channelFlag);

    // The battery test's length and the countdown's tick (tests shorten them).
    void setBatteryTimes(int testMs, int tickMs);

    // The page the form sits on: the link's state belongs to the page shown, so the handle of a
    // page no longer shown leaves it alone.
    void setPage(const KivAnimationWidget* page) { m_page = page; }

    int step() const { return m_step; }
    int countdown() const { return m_countdown; }
    Layout layout() const { return m_layout; }
    bool batteryTestRunning() const { return m_testTimer.isActive(); }
    QString idleText() const;

signals:
    // With every layout: whether a test runs (the owner keeps its way off the page shut meanwhile).
    void SignalRunning(bool running);

public slots:
    void SlotOutputCheck();
    void SlotIMUCheck(bool checked);
    void SlotRecheck();
    void SlotReverse(bool checked);
    void handleVoltageCheck();
    void stopVoltageCheck();
    void handleTimeout();
    void PrintTimeInButton();

private:
    void apply(Layout layout, int channel = 0);
    void showReverseFlags(const KivAppModel* model);
    void watchAuto(KivAppModel* model);
    void updateOutputCheck(KivAppModel* model);
    void updateBatteryTest(KivAppModel* model);
    void showPicture(int channel, bool focus);
    void queueRequest(quint16 commandId);
    void queueFeedback();
    void changeToRead();
    void changeLinkState(KivState* state);
    void endBatteryTimers();
    KivAppModel* model() const;

    KivSystemCheckForm* m_form;
    KivCommunicationController* m_controller;
    const KivAnimationWidget* m_page = nullptr;
    int m_step = 0;
    bool m_channelMoving = true;
    bool m_sawAuto = false;
    // Set with the blocked layout: whatever blocked the tests, their return to AUTO with a live
    // link brings the ready layout back.
    bool m_lostAuto = false;
    Layout m_layout = Layout::Blocked;
    QTimer m_testTimer;
    QTimer m_countdownTimer;
    int m_countdown = countdownStart;
    int m_testMs = batteryTestMs;
    int m_tickMs = countdownTickMs;
};

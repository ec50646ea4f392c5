/*
 * Declares the link's connection states, which the serial manager drives through enter,
 * monitorTick, commandTick and, for Disconnect and Upgrade, scan. A sending state's command tick
 * sends one command and changes to Wait. Wait's monitor tick watches the port and hands control
 * back to Request or resumes Read. Each entry into Read, Request or a live state records that
 * state as Wait's return state. The live states share KivLiveState, whose request id and interval
 * are fixed at construction.
 */
#pragma once

#include "link/state.h"

#include <QtGlobal>

// The ten connection states. Each sending state sends the head of the command queue, or its own
// live request when the queue is empty, and hands over to Wait until a reply arrives.

class KivDisconnectState : public KivState, public zSingleton<KivDisconnectState>
{
public:
    using KivState::KivState;
    // Entering resets the model's notYetRead flag, clears the busy and keep-navigation marks and
    // empties the command queue.
    void enter() override;
    void exit() override;
    // Every 100: with the right port and a connection, it goes to Request after queuing a full
    // read when nothing has been read yet and no upgrade is required, else to Read; otherwise it
    // starts a scan and reports the link as disconnected.
    int monitorTick() override;
    bool scan(KivSerialMon* monitor) override;
    bool commandTick(int& interval) override;
    Kind kind() const override { return Disconnect; }
    const char* name() const override { return "Disconnect"; }
};

class KivReadState : public KivState, public zSingleton<KivReadState>
{
public:
    using KivState::KivState;
    void enter() override;
    // Read has no monitor work; it only returns 50, where the other states return 30 or 100.
    int monitorTick() override { return 50; }
    bool commandTick(int& interval) override;
    Kind kind() const override { return Read; }
    const char* name() const override { return "Read"; }
};

class KivWaitState : public KivState, public zSingleton<KivWaitState>
{
public:
    using KivState::KivState;
    void enter() override;
    int monitorTick() override;
    // Sends nothing and sets the interval to 10.
    bool commandTick(int& interval) override;
    Kind kind() const override { return Wait; }
    const char* name() const override { return "Wait"; }
};

class KivRequestState : public KivState, public zSingleton<KivRequestState>
{
public:
    using KivState::KivState;
    void enter() override;
    int monitorTick() override;
    // With the queue empty, it ends the batch instead: it clears busy and notYetRead and resumes
    // Read.
    bool commandTick(int& interval) override;
    Kind kind() const override { return Request; }
    const char* name() const override { return "Request"; }
};

// The shared shape of the live states: on entry Wait returns here; each command tick sends the
// head of the queue, else the state's own request, and waits a fixed interval.
class KivLiveState : public KivState
{
public:
    // request is the command id sent when the queue is empty; interval is written back by every
    // command tick, whether or not anything was sent.
    KivLiveState(KivSerialManager* manager, quint16 request, int interval)
        : KivState(manager), m_request(request), m_interval(interval) {}
    bool commandTick(int& interval) override;

protected:
    // Makes Wait return to this state. busy and clearKeepNavigation choose whether the controller
    // is marked busy and keep-navigation is cleared; ServoPlace passes false for both.
    void enterLive(const char* line, bool busy, bool clearKeepNavigation);
    // Progress and transfer flags while a live state serves queued commands too.
    void showQueueProgress(bool emptyMeansIdle);

private:
    const quint16 m_request;
    const int m_interval;
};

class KivRemoteState : public KivLiveState, public zSingleton<KivRemoteState>
{
public:
    // Remote polls with an interval of 20, against 100 for Engine, Voltage and CenterSet and 200
    // for ServoPlace.
    explicit KivRemoteState(KivSerialManager* manager) : KivLiveState(manager, 0x21C, 20) {}
    void enter() override;
    int monitorTick() override;
    Kind kind() const override { return Remote; }
    const char* name() const override { return "Remote"; }
};

class KivEngineState : public KivLiveState, public zSingleton<KivEngineState>
{
public:
    explicit KivEngineState(KivSerialManager* manager) : KivLiveState(manager, 0x24A, 100) {}
    void enter() override;
    int monitorTick() override;
    Kind kind() const override { return Engine; }
    const char* name() const override { return "Engine"; }
};

class KivVoltageState : public KivLiveState, public zSingleton<KivVoltageState>
{
public:
    explicit KivVoltageState(KivSerialManager* manager) : KivLiveState(manager, 0x244, 100) {}
    void enter() override;
    int monitorTick() override;
    Kind kind() const override { return Voltage; }
    const char* name() const override { return "Voltage"; }
};

class KivCenterSetState : public KivLiveState, public zSingleton<KivCenterSetState>
{
public:
    explicit KivCenterSetState(KivSerialManager* manager) : KivLiveState(manager, 0x265, 100) {}
    void enter() override;
    int monitorTick() override;
    Kind kind() const override { return CenterSet; }
    const char* name() const override { return "CenterSet"; }
};

class KivServoPlaceState : public KivLiveState, public zSingleton<KivServoPlaceState>
{
public:
    explicit KivServoPlaceState(KivSerialManager* manager) : KivLiveState(manager, 0x254, 200) {}
    void enter() override;
    int monitorTick() override;
    Kind kind() const override { return ServoPlace; }
    const char* name() const override { return "ServoPlace"; }
};

class KivUpgradeState : public KivState, public zSingleton<KivUpgradeState>
{
public:
    using KivState::KivState;
    void enter() override;
    int monitorTick() override;
    // Probes each monitor with CMDID_UPGRADE_PROBE where Disconnect sends CMDID_SCAN.
    bool scan(KivSerialMon* monitor) override;
    bool commandTick(int& interval) override;
    Kind kind() const override { return Upgrade; }
    const char* name() const override { return "Upgrade"; }
};

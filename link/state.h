#pragma once

class KivSerialManager;
class KivSerialMon;
class KivCommunicationController;

// One process-wide instance per state class: the constructor registers it, the destructor
// clears it, instance() returns it.
template <class T>
class zSingleton
{
public:
    static T* instance() { return static_cast<T*>(s_instance); }

protected:
    // The address is kept as the base: while this constructor runs the state is not yet a T.
    zSingleton() { s_instance = this; }
    ~zSingleton() { s_instance = nullptr; }

private:
    static inline zSingleton* s_instance = nullptr;
};

// What the link does at one moment. The serial manager's two timers call the current state: the
// monitor tick (which returns the delay until its next call) and the command tick (which may
// send one command and set the delay until the next command tick).
class KivState
{
public:
    enum Kind { Disconnect, Read, Wait, Request, Remote, Engine, Voltage, CenterSet, ServoPlace, Upgrade };

    explicit KivState(KivSerialManager* manager) : m_manager(manager) {}
    virtual ~KivState() = default;
    KivState(const KivState&) = delete;
    KivState& operator=(const KivState&) = delete;

    virtual void enter() = 0;
    virtual void exit() {}
    virtual int monitorTick() = 0;
    virtual bool scan(KivSerialMon*) { return false; }
    virtual bool commandTick(int& interval) = 0;
    virtual bool isUsable() const { return true; }
    virtual bool canChangeTo(const KivState* next) const;

    virtual Kind kind() const = 0;
    virtual const char* name() const = 0;
    // The states a page asks for to get a stream of values, and Read: the ones resumeState
    // goes back to.
    bool isLive() const;

    KivState* returnState() const { return m_returnState; }
    void setReturnState(KivState* state) { m_returnState = state; }

protected:
    KivSerialManager* manager() const { return m_manager; }
    KivCommunicationController* controller() const;

private:
    KivState* m_returnState = nullptr;
    KivSerialManager* m_manager;
};

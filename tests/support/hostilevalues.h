#pragma once

// The values an erased, corrupted or newer controller, or a settings file from elsewhere, can
// hand over (NaN and infinite floats, the largest and smallest integers), put into every field
// of a model's sections, and the checks every page must pass with them: each widget holds a
// value inside its range, and what differs from the model is marked.

#include "model/appmodel.h"
#include "shell/animationwidget.h"

#include <QAbstractSlider>
#include <QDoubleSpinBox>
#include <QMetaType>
#include <QProgressBar>
#include <QSpinBox>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

namespace TestSupport {

// What every field of the model is set to. Integers have no NaN or infinities: "erased" sets
// every bit (what erased flash reads as, and a NaN for a float), the infinities take the
// integer's ends.
enum class Extreme { Zero, One, Largest, Smallest, Erased, PlusInfinity, MinusInfinity };

template <typename T>
T extremeOf(Extreme e)
{
    using L = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        switch (e) {
        case Extreme::Zero: return T(0);
        case Extreme::Largest: return L::max();
        case Extreme::Smallest: return L::lowest();
        case Extreme::Erased: return L::quiet_NaN();
        case Extreme::PlusInfinity: return L::infinity();
        case Extreme::MinusInfinity: return -L::infinity();
        case Extreme::One: return T(1);
        }
    } else {
        switch (e) {
        case Extreme::Zero: return T(0);
        case Extreme::Largest:
        case Extreme::PlusInfinity: return L::max();
        case Extreme::Smallest:
        case Extreme::MinusInfinity: return L::min();
        case Extreme::Erased: return T(~std::make_unsigned_t<T>(0));
        case Extreme::One: return T(1);
        }
    }
    return T(0);
}

// One field of a section, wherever it lives.
struct Field
{
    const char* section;
    int index;
    char* address;
    size_t size;
    bool isFloat;
};

// Visits a section's fields in wire order (the visitor shape of the section framework).
struct Collector
{
    const char* section;
    std::vector<Field>* fields;
    int index = 0;

    template <typename T>
    Collector& operator()(T& value)
    {
        static_assert(std::is_arithmetic_v<T>);
        fields->push_back({section, index++, reinterpret_cast<char*>(&value), sizeof(T), std::is_floating_point_v<T>});
        return *this;
    }
    template <typename T, size_t N>
    Collector& operator()(std::array<T, N>& values)
    {
        for (T& v : values)
            (*this)(v);
        return *this;
    }
};

struct Filler
{
    Extreme extreme;
    template <typename T>
    Filler& operator()(T& value)
    {
        value = extremeOf<T>(extreme);
        return *this;
    }
    template <typename T, size_t N>
    Filler& operator()(std::array<T, N>& values)
    {
        for (T& v : values)
            (*this)(v);
        return *this;
    }
};

template <typename F>
void forEachSection(KivAppModel& m, F f)
{
    f("autoPilot", m.autoPilot);
    f("headlock", m.headlock);
    f("offset", m.offset);
    f("swashplate", m.swashplate);
    f("servoType", m.servoType);
    f("engine", m.engine);
    f("voltage", m.voltage);
    f("cntVoltage", m.cntVoltage);
    f("centerSet", m.centerSet);
    f("feedback", m.feedback);
    f("flybarless", m.flybarless);
    f("servoPlace", m.servoPlace);
    f("imuInfo", m.imuInfo);
    f("gimbal", m.gimbal);
    f("currentStickPosition", m.currentStickPosition);
    f("gv1cof", m.gv1cof);
    f("servoscof", m.servoscof);
    f("notchSet", m.notchSet);
}

inline std::vector<Field> fieldsOf(KivAppModel& m)
{
    std::vector<Field> fields;
    forEachSection(m, [&fields](const char* name, auto& section) {
        Collector c{name, &fields};
        section.visitFields(c);
    });
    return fields;
}

inline bool sameValue(const Field& a, const Field& b)
{
    if (a.isFloat && a.size == sizeof(float)) {
        float x, y;
        std::memcpy(&x, a.address, sizeof x);
        std::memcpy(&y, b.address, sizeof y);
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return std::memcmp(a.address, b.address, a.size) == 0;
}

inline void copyValues(KivAppModel& to, KivAppModel& from)
{
    const auto t = fieldsOf(to);
    const auto f = fieldsOf(from);
    for (size_t i = 0; i < t.size(); ++i)
        std::memcpy(t[i].address, f[i].address, t[i].size);
    to.channel.entries = from.channel.entries;
}

// Every section field, the channel list and the live numbers the pages and the status area show.
inline void fill(KivAppModel& m, Extreme e)
{
    Filler filler{e};
    forEachSection(m, [&filler](const char*, auto& section) { section.visitFields(filler); });
    m.channel.entries.clear();
    for (int c = 0; c < KivSectionChannel::maxEntries; ++c) {
        KivChannelEntry entry;
        entry.entryWord = extremeOf<quint32>(e);
        entry.channel = quint16(c);
        entry.value = extremeOf<qint16>(e);
        entry.reverse = extremeOf<quint8>(e);
        m.channel.entries.append(entry);
    }
    KivChannelEntry unknown;
    unknown.channel = extremeOf<quint16>(e);
    unknown.value = extremeOf<qint16>(e);
    m.channel.entries.append(unknown);
    m.versionMajor = extremeOf<quint8>(e);
    m.versionMinor = extremeOf<quint8>(e);
    m.versionBuild = extremeOf<quint16>(e);
    m.errorCode = extremeOf<quint8>(e);
    m.controlMode = extremeOf<quint8>(e);
    m.engineSensorSignal = extremeOf<quint16>(e);
    m.gyroGain = quint8(extremeOf<quint8>(e) & 0x7F); // seven status bits carry it
    m.progressDone = extremeOf<quint64>(e);
    m.progressTotal = extremeOf<quint64>(e);
    // Every page shows what it received.
    m.connected = 1;
    m.swashplateValid = m.headlockValid = m.servoTypeValid = m.engineValid = 1;
    m.voltageValid = m.cntVoltageValid = 1;
    m.channelFlagA = m.channelFlagB = 1;
    m.stickFlagA = 1;
}

// Fields a page writes from something other than their own widget (derived values, command
// bits, fixed markers): the page's compare cannot show them, so they take the stored values.
using Settle = std::function<void(KivAppModel& perturbed, const KivAppModel& stored)>;

inline void settleNothing(KivAppModel&, const KivAppModel&) {}

inline void settleEngine(KivAppModel& p, const KivAppModel& s)
{
    p.engine.setEnginePeriod(s.engine.enginePeriod()); // from the engine speed shown
    p.engine.setEngineMode(quint8((p.engine.engineMode() & KivSectionEngine::governorBit)
                                  | (s.engine.engineMode() & ~KivSectionEngine::governorBit)));
}

inline void settleSwash(KivAppModel& p, const KivAppModel& s)
{
    p.swashplate.setRotationSin(s.swashplate.rotationSin()); // from the rotation shown
    p.swashplate.setRotationCos(s.swashplate.rotationCos());
    p.swashplate.setRotationSin1000(s.swashplate.rotationSin1000());
    p.swashplate.setRotationCos1000(s.swashplate.rotationCos1000());
    p.swashplate.setServoDirection(quint8((p.swashplate.servoDirection() & 0xF0) | (s.swashplate.servoDirection() & 0x0F)));
}

// Travel is shown in whole units of the stored tenths (integer division): a remainder is the
// display's precision, as the one decimal of a float is, not a replaced value.
inline void settleGimbal(KivAppModel& p, const KivAppModel&)
{
    KivSectionGimbal& g = p.gimbal;
    g.setPitchMin(g.pitchMin() / 10 * 10);
    g.setPitchCenter(g.pitchCenter() / 10 * 10);
    g.setPitchMax(g.pitchMax() / 10 * 10);
    g.setRollMin(g.rollMin() / 10 * 10);
    g.setRollCenter(g.rollCenter() / 10 * 10);
    g.setRollMax(g.rollMax() / 10 * 10);
}

inline void settleCentre(KivAppModel& p, const KivAppModel& s) { p.centerSet.setWriteMode(s.centerSet.writeMode()); }

// The values, by name for test tables.
inline const std::vector<std::pair<const char*, Extreme>>& extremes()
{
    static const std::vector<std::pair<const char*, Extreme>> list{
        {"zero", Extreme::Zero},
        {"one", Extreme::One},
        {"largest", Extreme::Largest},
        {"smallest", Extreme::Smallest},
        {"NaN, all bits set", Extreme::Erased},
        {"+inf", Extreme::PlusInfinity},
        {"-inf", Extreme::MinusInfinity},
    };
    return list;
}

// Widgets that hold a number: the value lies within the widget's range (and is a number).
inline QStringList outOfRange(const QWidget* root)
{
    QStringList bad;
    for (const QDoubleSpinBox* b : root->findChildren<QDoubleSpinBox*>())
        if (!std::isfinite(b->value()) || b->value() < b->minimum() || b->value() > b->maximum())
            bad << QStringLiteral("%1=%2").arg(b->objectName()).arg(b->value());
    for (const QSpinBox* b : root->findChildren<QSpinBox*>())
        if (b->value() < b->minimum() || b->value() > b->maximum())
            bad << QStringLiteral("%1=%2").arg(b->objectName()).arg(b->value());
    for (const QAbstractSlider* s : root->findChildren<QAbstractSlider*>())
        if (s->value() < s->minimum() || s->value() > s->maximum())
            bad << QStringLiteral("%1=%2").arg(s->objectName()).arg(s->value());
    // A reset bar (no progress yet) reads one below its minimum.
    for (const QProgressBar* p : root->findChildren<QProgressBar*>())
        if (p->value() < p->minimum() - 1 || p->value() > p->maximum())
            bad << QStringLiteral("%1=%2").arg(p->objectName()).arg(p->value());
    return bad;
}

inline QStringList marked(const QWidget* root)
{
    QStringList names;
    for (const QWidget* w : root->findChildren<QWidget*>())
        if (KivAnimationWidget::isMarkedChanged(w))
            names << w->objectName();
    return names;
}

} // namespace TestSupport

Q_DECLARE_METATYPE(TestSupport::Extreme)

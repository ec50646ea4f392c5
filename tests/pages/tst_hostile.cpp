// Every page and wizard step against the values an erased, corrupted or newer controller can
// hand over: NaN and infinite floats, the largest and smallest integers, codes outside every
// list. Each section field of the model takes the value, the page shows it, then stores itself
// and compares. Built with the sanitizer option this also proves that no conversion on the way
// overflows.

#include "app/appframe.h"
#include "check/formcheck.h"
#include "check/formversioninfo.h"
#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "pages/autopilotpage.h"
#include "pages/centersetpage.h"
#include "pages/enginepage.h"
#include "pages/flybarlesspage.h"
#include "pages/gimbalpage.h"
#include "pages/sensormountingpage.h"
#include "pages/step9page.h"
#include "pages/swashpage.h"
#include "pages/tailgyropage.h"
#include "pages/txcalibrationpage.h"
#include "pages/wizardintropage.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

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

std::vector<Field> fieldsOf(KivAppModel& m)
{
    std::vector<Field> fields;
    forEachSection(m, [&fields](const char* name, auto& section) {
        Collector c{name, &fields};
        section.visitFields(c);
    });
    return fields;
}

bool sameValue(const Field& a, const Field& b)
{
    if (a.isFloat && a.size == sizeof(float)) {
        float x, y;
        std::memcpy(&x, a.address, sizeof x);
        std::memcpy(&y, b.address, sizeof y);
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return std::memcmp(a.address, b.address, a.size) == 0;
}

void copyValues(KivAppModel& to, KivAppModel& from)
{
    const auto t = fieldsOf(to);
    const auto f = fieldsOf(from);
    for (size_t i = 0; i < t.size(); ++i)
        std::memcpy(t[i].address, f[i].address, t[i].size);
    to.channel.entries = from.channel.entries;
}

// Every section field, the channel list and the live numbers the pages and the status area show.
void fill(KivAppModel& m, Extreme e)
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

struct PageCase
{
    const char* name;
    std::function<KivAnimationWidget*(KivCommunicationController*)> make;
    Settle settle;
};

const std::vector<PageCase>& pageCases()
{
    const Settle none = [](KivAppModel&, const KivAppModel&) {};
    const Settle engine = [](KivAppModel& p, const KivAppModel& s) {
        p.engine.setEnginePeriod(s.engine.enginePeriod()); // from the engine speed shown
        p.engine.setEngineMode(quint8((p.engine.engineMode() & KivSectionEngine::governorBit)
                                      | (s.engine.engineMode() & ~KivSectionEngine::governorBit)));
    };
    const Settle swash = [](KivAppModel& p, const KivAppModel& s) {
        p.swashplate.setRotationSin(s.swashplate.rotationSin()); // from the rotation shown
        p.swashplate.setRotationCos(s.swashplate.rotationCos());
        p.swashplate.setRotationSin1000(s.swashplate.rotationSin1000());
        p.swashplate.setRotationCos1000(s.swashplate.rotationCos1000());
        p.swashplate.setServoDirection(quint8((p.swashplate.servoDirection() & 0xF0) | (s.swashplate.servoDirection() & 0x0F)));
    };
    // Travel is shown in whole units of the stored tenths (integer division): a remainder is
    // the display's precision, as the one decimal of a float is, not a replaced value.
    const Settle gimbal = [](KivAppModel& p, const KivAppModel&) {
        KivSectionGimbal& g = p.gimbal;
        g.setPitchMin(g.pitchMin() / 10 * 10);
        g.setPitchCenter(g.pitchCenter() / 10 * 10);
        g.setPitchMax(g.pitchMax() / 10 * 10);
        g.setRollMin(g.rollMin() / 10 * 10);
        g.setRollCenter(g.rollCenter() / 10 * 10);
        g.setRollMax(g.rollMax() / 10 * 10);
    };
    const Settle centre = [](KivAppModel& p, const KivAppModel& s) { p.centerSet.setWriteMode(s.centerSet.writeMode()); };
    using C = KivCommunicationController;
    static const std::vector<PageCase> cases{
        {"sensor mounting", [](C* c) { return new KivFormSensorMounting(c); }, none},
        {"sensor mounting step", [](C* c) { return new KivFormStep2(c); }, none},
        {"swashplate", [](C* c) { return new KivFormSwash(c); }, swash},
        {"swashplate step", [](C* c) { return new KivFormStep4(c); }, swash},
        {"flybarless", [](C* c) { return new KivFormFlybarless(c); }, none},
        {"flybarless step", [](C* c) { return new KivFormStep5(c); }, none},
        {"tail gyro", [](C* c) { return new KivFormHeadLock(c); }, none},
        {"tail gyro step", [](C* c) { return new KivFormStep6(c); }, none},
        {"engine", [](C* c) { return new KivFormEngine(c); }, engine},
        {"engine step", [](C* c) { return new KivFormStep7(c); }, engine},
        {"autopilot", [](C* c) { return new KivFormAutoPilot(c); }, none},
        {"gimbal", [](C* c) { return new KivFormGimbal(c); }, gimbal},
        {"centre and fail-safe", [](C* c) { return new KivFormCenterSet(c); }, centre},
        {"transmitter", [](C* c) { return new KivRemotePage(c, KivRemotePage::Kind::Transmitter); }, none},
        {"transmitter step", [](C* c) { return new KivRemotePage(c, KivRemotePage::Kind::MonitorStep); }, none},
        {"control mode step", [](C* c) { return new KivRemotePage(c, KivRemotePage::Kind::ModeStep); }, none},
        {"system check", [](C* c) { return new KivFormCheck(c); }, none},
        {"system check step", [](C* c) { return new KivFormStep9(c); }, none},
        {"wizard introduction", [](C* c) { return new KivFormStep1(c); }, none},
    };
    return cases;
}

const std::vector<std::pair<const char*, Extreme>>& extremes()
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
QStringList outOfRange(const QWidget* root)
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
    for (const QProgressBar* p : root->findChildren<QProgressBar*>())
        if (p->value() < p->minimum() || p->value() > p->maximum())
            bad << QStringLiteral("%1=%2").arg(p->objectName()).arg(p->value());
    return bad;
}

QStringList marked(const QWidget* root)
{
    QStringList names;
    for (const QWidget* w : root->findChildren<QWidget*>())
        if (KivAnimationWidget::isMarkedChanged(w))
            names << w->objectName();
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Extreme)

class TestHostile : public QObject
{
    Q_OBJECT

private slots:
    void everyPageSurvivesEveryValue_data();
    void everyPageSurvivesEveryValue();
    void statusAreaSurvivesEveryValue_data();
    void statusAreaSurvivesEveryValue();
};

void TestHostile::everyPageSurvivesEveryValue_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<Extreme>("extreme");
    const auto& cases = pageCases();
    for (size_t p = 0; p < cases.size(); ++p)
        for (const auto& [name, e] : extremes())
            QTest::addRow("%s, %s", cases[p].name, name) << int(p) << e;
}

void TestHostile::everyPageSurvivesEveryValue()
{
    QFETCH(int, page);
    QFETCH(Extreme, extreme);
    const PageCase& pc = pageCases()[size_t(page)];

    KivAppModel model;
    KivCommunicationController controller(&model);
    std::unique_ptr<KivAnimationWidget> widget(pc.make(&controller));
    fill(model, extreme);
    // Twice: the centre page shows the live sticks on one refresh and its section on the next.
    KivMVC::KivView* view = widget.get();
    view->update(&model);
    view->update(&model);
    QVERIFY2(outOfRange(widget->content()).isEmpty(), qPrintable(outOfRange(widget->content()).join(QLatin1String(", "))));

    auto* configPage = dynamic_cast<KivConfigPage*>(widget.get());
    if (!configPage)
        return; // shows the model, stores nothing

    // What WRITE would send: the received values with the page stored over them. Compared with
    // itself the page marks nothing.
    KivAppModel stored;
    copyValues(stored, model);
    configPage->storeToModel(&stored);
    configPage->markChanged(&stored);
    QVERIFY2(marked(widget->content()).isEmpty(), qPrintable(marked(widget->content()).join(QLatin1String(", "))));
    QVERIFY2(outOfRange(widget->content()).isEmpty(), qPrintable(outOfRange(widget->content()).join(QLatin1String(", "))));

    // Each received value the page would replace, alone, is marked somewhere on the page.
    const std::vector<Field> received = fieldsOf(model);
    for (size_t i = 0; i < received.size(); ++i) {
        KivAppModel one;
        copyValues(one, stored);
        std::vector<Field> oneFields = fieldsOf(one);
        std::memcpy(oneFields[i].address, received[i].address, received[i].size);
        pc.settle(one, stored);
        const std::vector<Field> storedFields = fieldsOf(stored);
        bool differs = false;
        for (size_t k = 0; k < oneFields.size(); ++k)
            differs = differs || !sameValue(oneFields[k], storedFields[k]);
        if (!differs)
            continue;
        configPage->markChanged(&one);
        QVERIFY2(!marked(widget->content()).isEmpty(),
                 qPrintable(QStringLiteral("%1 field %2 is replaced on writing but nothing is marked")
                                .arg(QLatin1String(received[i].section))
                                .arg(received[i].index)));
    }
}

void TestHostile::statusAreaSurvivesEveryValue_data()
{
    QTest::addColumn<Extreme>("extreme");
    for (const auto& [name, e] : extremes())
        QTest::newRow(name) << e;
}

// The main window's status area and the version dialog show the live numbers as they are;
// a control mode outside the four known ones reads as unknown.
void TestHostile::statusAreaSurvivesEveryValue()
{
    QFETCH(Extreme, extreme);
    KivAppModel model;
    KivCommunicationController controller(&model);
    auto frame = std::make_unique<KivAppFrame>(&model, &controller);
    KivFormVersionInfo info(&controller);
    fill(model, extreme);
    static_cast<KivMVC::KivView*>(frame.get())->update(&model);
    static_cast<KivMVC::KivView&>(info).update(&model);
    const auto* mode = frame->findChild<QLabel*>(QStringLiteral("ControlMode"));
    QVERIFY(mode);
    if (model.controlMode >= 4)
        QCOMPARE(mode->text(), QStringLiteral("UNKnown"));
    const auto* error = frame->findChild<QLabel*>(QStringLiteral("ErrorCode"));
    QVERIFY(error);
    QCOMPARE(error->text(), model.errorCode ? QString::number(model.errorCode) : QStringLiteral("OK!"));
    QCOMPARE(info.firmware(), QStringLiteral("%1.%2.%3").arg(model.versionMajor).arg(model.versionMinor).arg(model.versionBuild));
    frame.reset();
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"

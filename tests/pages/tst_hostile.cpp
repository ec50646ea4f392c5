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
#include <QRadioButton>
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

// A code outside a page's choices: what the page checks, what it marks, what a write stores.
struct CodeCase
{
    const char* name;
    int page; // index into pageCases()
    std::function<void(KivAppModel&)> set;
    std::function<int(const KivAppModel&)> field;
    QStringList group;
    QStringList checked;
    QStringList marked;
    int stored;
};

const std::vector<CodeCase>& codeCases()
{
    const QStringList swash{"RB_H1", "RB_H3", "RB_H140", "RB_HE3", "RB_H4", "RB_HR3"};
    const QStringList orientation{"RB_FRONT", "RB_RIGHT", "RB_BACK", "RB_LEFT"};
    const QStringList flybarless{"RB_ON", "RB_OFF"};
    const QStringList servoType{"RB_Analog", "RB_Digital760", "RB_Digital1520"};
    const QStringList direction{"RB_Normal", "RB_Reverse"};
    const QStringList method{"RB_HOVER", "RB_GOHOME"};
    const QStringList mode{"RB_Direct", "RB_SpeedGovernor"};
    const auto swashType = [](quint8 v) { return [v](KivAppModel& m) { m.swashplate.setSwashType(v); }; };
    const auto readSwash = [](const KivAppModel& m) { return int(m.swashplate.swashType()); };
    const auto imu = [](qint32 v) { return [v](KivAppModel& m) { m.offset.setImuOrientation(v); }; };
    const auto readImu = [](const KivAppModel& m) { return int(m.offset.imuOrientation()); };
    const auto servo = [](quint16 v) { return [v](KivAppModel& m) { m.servoType.setServoType(v); }; };
    const auto readServo = [](const KivAppModel& m) { return int(m.servoType.servoType()); };
    const auto gyro = [](quint8 v) { return [v](KivAppModel& m) { m.headlock.setGyroReverse(v); }; };
    const auto readGyro = [](const KivAppModel& m) { return int(m.headlock.gyroReverse()); };
    static const std::vector<CodeCase> cases{
        {"swash type 0: none checked, all marked, no type written", 2, swashType(0), readSwash, swash, {}, swash, 255},
        {"swash type 2 (between codes)", 2, swashType(2), readSwash, swash, {}, swash, 255},
        {"swash type 'none' as the page writes it", 2, swashType(255), readSwash, swash, {}, {}, 255},
        {"swash type H140", 2, swashType(8), readSwash, swash, {"RB_H140"}, {}, 8},
        {"orientation 7: as it was, FRONT marked", 0, imu(7), readImu, orientation, {}, {"RB_FRONT"}, 0},
        {"orientation -1", 0, imu(-1), readImu, orientation, {}, {"RB_FRONT"}, 0},
        {"orientation largest", 0, imu(std::numeric_limits<qint32>::max()), readImu, orientation, {}, {"RB_FRONT"}, 0},
        {"flybarless mode 2: as it was, OFF marked", 4, [](KivAppModel& m) { m.flybarless.setFlybarlessMode(2); },
         [](const KivAppModel& m) { return int(m.flybarless.flybarlessMode()); }, flybarless, {}, {"RB_OFF"}, 0},
        {"servo type 9: low three bits", 6, servo(9), readServo, servoType, {"RB_Digital760"}, {"RB_Digital760"}, 1},
        {"servo type 7: none checked, kept", 6, servo(7), readServo, servoType, {}, {}, 7},
        {"servo type largest", 6, servo(0xFFFF), readServo, servoType, {}, {}, 0xFFFF},
        {"gyro direction 2: reverse, marked", 6, gyro(2), readGyro, direction, {"RB_Reverse"}, {"RB_Reverse"}, 1},
        {"gyro direction 1", 6, gyro(1), readGyro, direction, {"RB_Reverse"}, {}, 1},
        {"fail-safe method 7: none checked, kept", 12, [](KivAppModel& m) { m.centerSet.setFailSafeMethod(7); },
         [](const KivAppModel& m) { return int(m.centerSet.failSafeMethod()); }, method, {}, {}, 7},
        {"engine mode with every bit: governor", 8, [](KivAppModel& m) { m.engine.setEngineMode(0xFF); },
         [](const KivAppModel& m) { return int(m.engine.engineMode()); }, mode, {"RB_SpeedGovernor"}, {}, 0x80},
    };
    return cases;
}

QStringList namesOf(const QWidget* root, const QStringList& group, bool (*test)(const QWidget*))
{
    QStringList names;
    for (const QString& name : group) {
        const auto* w = root->findChild<QWidget*>(name);
        if (!w)
            names << QStringLiteral("<missing %1>").arg(name);
        else if (test(w))
            names << name;
    }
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
    void codesWithoutAChoice_data();
    void codesWithoutAChoice();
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

void TestHostile::codesWithoutAChoice_data()
{
    QTest::addColumn<int>("index");
    const auto& cases = codeCases();
    for (size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << int(i);
}

void TestHostile::codesWithoutAChoice()
{
    QFETCH(int, index);
    const CodeCase& cc = codeCases()[size_t(index)];
    KivAppModel model;
    KivCommunicationController controller(&model);
    std::unique_ptr<KivAnimationWidget> widget(pageCases()[size_t(cc.page)].make(&controller));
    auto* page = dynamic_cast<KivConfigPage*>(widget.get());
    QVERIFY(page);
    model.swashplateValid = model.headlockValid = model.servoTypeValid = model.engineValid = 1;
    cc.set(model);
    static_cast<KivMVC::KivView*>(page)->update(&model);
    page->markChanged(&model);
    const auto isChecked = [](const QWidget* w) { return static_cast<const QAbstractButton*>(w)->isChecked(); };
    QCOMPARE(namesOf(page->content(), cc.group, isChecked), cc.checked);
    QCOMPARE(namesOf(page->content(), cc.group, &KivAnimationWidget::isMarkedChanged), cc.marked);
    page->storeToModel(&model);
    QCOMPARE(cc.field(model), cc.stored);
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

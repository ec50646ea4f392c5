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
#include "support/hostilevalues.h"

#include <QAbstractButton>
#include <QCheckBox>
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

using namespace TestSupport;

namespace {

// One page under test: the name used in row names, a factory that builds the page on a given
// controller, and the settle step used when a single received field is put back.
struct PageCase
{
    const char* name;
    std::function<KivAnimationWidget*(KivCommunicationController*)> make;
    Settle settle;
};

// The position of each case is its index in codeCases, so reordering this list breaks those rows.
const std::vector<PageCase>& pageCases()
{
    const Settle none = settleNothing;
    const Settle engine = settleEngine;
    const Settle swash = settleSwash;
    const Settle gimbal = settleGimbal;
    const Settle centre = settleCentre;
    using C = KivCommunicationController;
    // Built once, on the first call, and shared by every row after that.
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

// In order, the indices used below are 0 sensor mounting, 2 swashplate, 4 flybarless, 6 tail gyro,
// 8 engine and 12 centre.
const std::vector<CodeCase>& codeCases()
{
    const QStringList swash{"RB_H1", "RB_H3", "RB_H140", "RB_HE3", "RB_H4", "RB_HR3"};
    const QStringList orientation{"RB_FRONT", "RB_RIGHT", "RB_BACK", "RB_LEFT"};
    const QStringList flybarless{"RB_ON", "RB_OFF"};
    const QStringList servoType{"RB_Analog", "RB_Digital760", "RB_Digital1520"};
    const QStringList direction{"RB_Normal", "RB_Reverse"};
    const QStringList method{"RB_HOVER", "RB_GOHOME"};
    const QStringList mode{"RB_Direct", "RB_SpeedGovernor"};
    // Each of these builds a setter lambda that holds its own code value, so every row sets the
    // value it names.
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
        {"confirmation 7: neither, marked", 12, [](KivAppModel& m) { m.centerSet.setConfirmed(7); },
         [](const KivAppModel& m) { return int(m.centerSet.confirmed()); }, {"CB_Confirmed"}, {}, {"CB_Confirmed"}, 255},
        {"confirmation 255: partly checked, as the page writes it", 12, [](KivAppModel& m) { m.centerSet.setConfirmed(255); },
         [](const KivAppModel& m) { return int(m.centerSet.confirmed()); }, {"CB_Confirmed"}, {}, {}, 255},
        {"engine mode with every bit: governor", 8, [](KivAppModel& m) { m.engine.setEngineMode(0xFF); },
         [](const KivAppModel& m) { return int(m.engine.engineMode()); }, mode, {"RB_SpeedGovernor"}, {}, 0x80},
    };
    return cases;
}

// The names in `group` that pass `test`, in the group's order. A name that does not exist under
// `root` is listed as "<missing ...>", so the comparison fails instead of silently ignoring it.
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

// Each case builds its own model, controller and page, so no state passes between rows.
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

// One row for each page paired with each extreme value, named "page, extreme"; the row holds the
// page's index into pageCases.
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
    // The page is owned here and destroyed before the controller and the model, which were
    // declared before it.
    std::unique_ptr<KivAnimationWidget> widget(pc.make(&controller));
    fill(model, extreme);
    // Twice: the centre page shows the live sticks on one refresh and its section on the next.
    KivMVC::KivView* view = widget.get();
    view->update(&model);
    view->update(&model);
    // After showing the extremes, no widget holds a value outside its range; the failure message
    // lists the offenders.
    QVERIFY2(outOfRange(widget->content()).isEmpty(), qPrintable(outOfRange(widget->content()).join(QLatin1String(", "))));

    auto* configPage = dynamic_cast<KivConfigPage*>(widget.get());
    if (!configPage)
        return; // shows the model, stores nothing

    // What WRITE would send: the received values with the page stored over them. Compared with
    // itself the page marks nothing.
    KivAppModel stored;
    // The stored model starts as a copy of the received values, so fields the page does not store
    // keep them.
    copyValues(stored, model);
    configPage->storeToModel(&stored);
    configPage->markChanged(&stored);
    // A page compared with what it has itself just stored must mark nothing.
    QVERIFY2(marked(widget->content()).isEmpty(), qPrintable(marked(widget->content()).join(QLatin1String(", "))));
    QVERIFY2(outOfRange(widget->content()).isEmpty(), qPrintable(outOfRange(widget->content()).join(QLatin1String(", "))));

    // Each received value the page would replace, alone, is marked somewhere on the page.
    const std::vector<Field> received = fieldsOf(model);
    for (size_t i = 0; i < received.size(); ++i) {
        KivAppModel one;
        copyValues(one, stored);
        std::vector<Field> oneFields = fieldsOf(one);
        // Copies raw bytes, so NaN bit patterns and -0.0 arrive exactly as received.
        std::memcpy(oneFields[i].address, received[i].address, received[i].size);
        // settle may change the one-field model further before the comparison.
        pc.settle(one, stored);
        const std::vector<Field> storedFields = fieldsOf(stored);
        bool differs = false;
        for (size_t k = 0; k < oneFields.size(); ++k)
            differs = differs || !sameValue(oneFields[k], storedFields[k]);
        // If the model still equals what the page stored, the page would write this value back
        // unchanged, so nothing needs to be marked.
        if (!differs)
            continue;
        // Otherwise, writing would replace the received value, and at least one widget must show
        // that.
        configPage->markChanged(&one);
        QVERIFY2(!marked(widget->content()).isEmpty(),
                 qPrintable(QStringLiteral("%1 field %2 is replaced on writing but nothing is marked")
                                .arg(QLatin1String(received[i].section))
                                .arg(received[i].index)));
    }
}

void TestHostile::codesWithoutAChoice_data()
{
    // One row per code case; the row holds the index into codeCases.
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
    // All four flags are set before the update.
    model.swashplateValid = model.headlockValid = model.servoTypeValid = model.engineValid = 1;
    cc.set(model);
    static_cast<KivMVC::KivView*>(page)->update(&model);
    // Compared with the same model it has just shown, only widgets that could not show the code
    // are marked.
    page->markChanged(&model);
    // A partly checked box counts as checked for Qt; here it is no choice.
    const auto isChecked = [](const QWidget* w) {
        if (const auto* box = qobject_cast<const QCheckBox*>(w))
            return box->checkState() == Qt::Checked;
        // Every name in a group is a radio button or a check box, so the cast holds for every
        // widget the lookup finds.
        return static_cast<const QAbstractButton*>(w)->isChecked();
    };
    QCOMPARE(namesOf(page->content(), cc.group, isChecked), cc.checked);
    QCOMPARE(namesOf(page->content(), cc.group, &KivAnimationWidget::isMarkedChanged), cc.marked);
    // Stores into the same model, so a field the page leaves alone keeps the code set above.
    page->storeToModel(&model);
    QCOMPARE(cc.field(model), cc.stored);
}

void TestHostile::statusAreaSurvivesEveryValue_data()
{
    // One row per extreme value.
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
    // The frame is held by a unique_ptr so that it can be destroyed explicitly at the end, before
    // the version dialog declared after it.
    auto frame = std::make_unique<KivAppFrame>(&model, &controller);
    KivFormVersionInfo info(&controller);
    fill(model, extreme);
    static_cast<KivMVC::KivView*>(frame.get())->update(&model);
    static_cast<KivMVC::KivView&>(info).update(&model);
    const auto* mode = frame->findChild<QLabel*>(QStringLiteral("ControlMode"));
    QVERIFY(mode);
    // Codes 0 to 3 are not checked; any code from 4 up must read as UNKnown.
    if (model.controlMode >= 4)
        QCOMPARE(mode->text(), QStringLiteral("UNKnown"));
    const auto* error = frame->findChild<QLabel*>(QStringLiteral("ErrorCode"));
    QVERIFY(error);
    // Error code 0 reads "OK!"; any other code is shown as its number.
    QCOMPARE(error->text(), model.errorCode ? QString::number(model.errorCode) : QStringLiteral("OK!"));
    // The firmware text is major.minor.build, each number printed as stored.
    QCOMPARE(info.firmware(), QStringLiteral("%1.%2.%3").arg(model.versionMajor).arg(model.versionMinor).arg(model.versionBuild));
    frame.reset();
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"

// The airframe pages on their own: model values shown on the widgets, widget values stored back,
// the bytes of the write frames, and the rules each page has for what it shows and sends.

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "pages/enginepage.h"
#include "pages/flybarlesspage.h"
#include "pages/sensormountingpage.h"
#include "pages/swashpage.h"
#include "pages/tailgyropage.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "shell/pushbutton.h"
#include "shell/wizard.h"
#include "support/testsupport.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using TestSupport::Payload;

namespace {

// Takes ownership of the command, renders its frame and keeps only the payload: it drops the first
// 30 bytes and the last 4. A 50-byte frame yields 16 bytes. Callers pass a freshly created command
// and never use it afterwards.
QByteArray payloadOf(KivCommand* command)
{
    // The unique_ptr deletes the command when the function returns, so each call can hand over a
    // new factory result without leaking it.
    std::unique_ptr<KivCommand> owned(command);
    const QByteArray frame = command->toFrame();
    return frame.mid(30, frame.size() - 34);
}

// A model and the link the pages reach it through (no port: nothing is sent).
struct Bench
{
    // Declared before the controller so it is constructed first. Members are initialised in
    // declaration order, and the controller is given this model's address.
    KivAppModel model;
    KivCommunicationController controller{&model};
    // Builds commands from model sections. Tests either compare their payloads through payloadOf
    // or enqueue them by hand to seed the queue.
    KivVer4Factory factory;
    KivSerialManager* manager() { return controller.serialManager(); }
    // Lists the command ids in queue order, which is what the write checks compare, for example
    // head lock before servo type.
    QList<quint16> queuedIds()
    {
        QList<quint16> ids;
        for (KivCommand* c : manager()->commandQueue())
            ids << c->commandId();
        return ids;
    }
};

} // namespace

// QtTest runs each private slot as one test. A slot ending in _data supplies the rows that the
// slot of the same name without the suffix reads with QFETCH or QTEST.
class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void swashRoundTrip_data();
    void swashRoundTrip();
    void swashOutputsAndFlags();
    void flybarlessRoundTrip_data();
    void flybarlessRoundTrip();
    void flybarlessButtonsSetTheFlagAtOnce();
    void tailGyroRoundTrip();
    void tailGyroShowsWhatIsValid();
    void engineRoundTrip_data();
    void engineRoundTrip();
    void engineCommands_data();
    void engineCommands();
    void engineWritesAndSensor();
    void swashMarksItsChanges();
    void reshowingTheShownPageKeepsTheQueue();
    void shownPageAndItsQueue_data();
    void shownPageAndItsQueue();
    void stepNextMovesTheWizardFirst_data();
    void stepNextMovesTheWizardFirst();
    void mountingOffsetsOutOfRange_data();
    void mountingOffsetsOutOfRange();
};

// Each row gives a model swashplate and what the page must show and store. Direction bits go one
// per servo from the top bit down, so 0xA0 checks servos 0 and 2. The sine and cosine columns are
// the stored rotation values times 1000, truncated toward zero: -135 degrees gives -0.7071, times
// 1000 is -707.1, stored as -707. At 90 degrees the cosine is a tiny float that truncates to 0.
void TestPages::swashRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("directions");
    QTest::addColumn<QList<int>>("mixes");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("checkedType"); // index of the checked type button, -1 none
    QTest::addColumn<int>("storedType");
    QTest::addColumn<int>("sin1000");
    QTest::addColumn<int>("cos1000");
    QTest::newRow("H3, rotation 90, aileron -100") << 4 << 0xA0 << QList<int>{-100, 55, 0} << 90 << 1 << 4 << 1000 << 0;
    QTest::newRow("HR3, rotation -360") << 64 << 0x50 << QList<int>{10, -20, -30} << -360 << 5 << 64 << 0 << 1000;
    QTest::newRow("H1, rotation -135") << 1 << 0x00 << QList<int>{100, 100, 100} << -135 << 0 << 1 << -707 << -707;
    // Type 7 matches no button, so all six end unchecked and the page stores 255 instead of 7.
    QTest::newRow("a type that is none of the six") << 7 << 0xF0 << QList<int>{0, 0, -1} << 45 << -1 << 255 << 707 << 707;
}

void TestPages::swashRoundTrip()
{
    QFETCH(int, type);
    QFETCH(int, directions);
    QFETCH(QList<int>, mixes);
    QFETCH(int, rotation);
    QFETCH(int, checkedType);
    Bench b;
    KivFormSwash page(&b.controller);
    // Pre-checking button 2 shows that update clears an earlier choice: no row expects button 2,
    // and the type 7 row expects none checked.
    page.typeButtons[2]->setChecked(true); // something checked before
    KivSectionSwashplate& s = b.model.swashplate;
    s.setSwashType(quint8(type));
    s.setServoDirection(quint8(directions));
    s.setAileMix(qint8(mixes[0]));
    s.setElevMix(qint8(mixes[1]));
    s.setPitchMix(qint8(mixes[2]));
    s.setRotation(qint16(rotation));
    s.setTrimLeft(-1);
    s.setTrimFront(2);
    s.setTrimRight(-3);
    s.setTrimBack(4);
    // Without this flag, update leaves the widgets as they were, as swashOutputsAndFlags shows for
    // a trim.
    b.model.swashplateValid = 1;
    page.update(&b.model);

    for (int i = 0; i < 6; ++i)
        QCOMPARE(page.typeButtons[size_t(i)]->isChecked(), i == checkedType);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(page.servos[size_t(i)].direction->isChecked(), bool(directions & (0x80 >> i)));
    for (int i = 0; i < 3; ++i) {
        // A mix shows as a magnitude plus a sign box: -100 shows 100 with the sign checked, and 55
        // shows 55 with it unchecked.
        QCOMPARE(page.mixes[size_t(i)].magnitude->value(), std::abs(mixes[i]));
        QCOMPARE(page.mixes[size_t(i)].sign->isChecked(), mixes[i] < 0);
    }
    QCOMPARE(page.rotation->value(), rotation);
    // The spin box and the slider must agree after update, including at -360.
    QCOMPARE(page.rotationSlider->value(), rotation); // kept equal
    QCOMPARE(page.servos[0].trim->value(), -1);
    QCOMPARE(page.servos[3].trim->value(), 4);

    // Storing into a fresh model proves the payload comes from the widgets alone, not from the
    // bench model that fed them.
    KivAppModel stored;
    page.storeToModel(&stored);
    // Computed in double and narrowed to float to match the f32 fields. The i32 fields take these
    // floats times 1000 and truncate.
    const float sine = float(std::sin(rotation * M_PI / 180.0));
    const float cosine = float(std::cos(rotation * M_PI / 180.0));
    // Payload layout: type, direction bits, three signed mixes, rotation as int16, four signed
    // trims, sine and cosine as float32, then the same two scaled by 1000 as int32. The
    // unknown-type row expects 255 in the first byte.
    const QByteArray expected = Payload().u8(quint8(QTest::currentDataTag() == QByteArray("a type that is none of the six") ? 255 : type))
                                    .u8(quint8(directions)).i8(qint8(mixes[0])).i8(qint8(mixes[1])).i8(qint8(mixes[2]))
                                    .i16(qint16(rotation)).i8(-1).i8(2).i8(-3).i8(4).f32(sine).f32(cosine)
                                    .i32(qint32(sine * 1000.0f)).i32(qint32(cosine * 1000.0f));
    QTEST(int(stored.swashplate.swashType()), "storedType");
    QTEST(int(stored.swashplate.rotationSin1000()), "sin1000");
    QTEST(int(stored.swashplate.rotationCos1000()), "cos1000");
    QCOMPARE(payloadOf(b.factory.createSwashplate(stored.swashplate)).toHex(' '), expected.toHex(' '));
}

// Checks how the main page and the swashplate wizard step show servo outputs, and which mixes the
// flybarless flag disables.
void TestPages::swashOutputsAndFlags()
{
    Bench b;
    KivFormSwash main(&b.controller);
    KivFormStep4 step(&b.controller);
    // Outputs come from places 2, 3, 6 and 5, in that order, for servos 0 to 3.
    b.model.servoPlace.setPlace2(-160);
    b.model.servoPlace.setPlace3(33);
    b.model.servoPlace.setPlace6(-15);
    b.model.servoPlace.setPlace5(1600);
    b.model.flybarlessFlag = 1;
    // swashplateValid is still 0 here, so update must leave this trim at 7.
    main.servos[1].trim->setValue(7); // not valid yet: left as it is
    main.update(&b.model);
    QCOMPARE(main.servos[1].trim->value(), 7);
    // The main page divides by 16 as integers: -160/16 = -10, 33/16 = 2, 1600/16 = 100.
    QCOMPARE(main.servos[0].output->value(), -10); // sixteenths on the main page
    QCOMPARE(main.servos[1].output->value(), 2);
    QCOMPARE(main.servos[2].output->value(), 0); // -15 / 16 truncates toward zero
    QCOMPARE(main.servos[3].output->value(), 100);
    step.update(&b.model);
    QCOMPARE(step.servos[0].output->value(), -160); // raw on the step
    // With flybarlessFlag at 1, the aileron and elevator mixes are disabled and only the pitch mix
    // stays editable.
    QVERIFY(!main.mixes[0].magnitude->isEnabled());
    QVERIFY(!main.mixes[1].magnitude->isEnabled());
    QVERIFY(main.mixes[2].magnitude->isEnabled());

    // The step shows received values once; the main page keeps the flag.
    b.model.swashplateValid = 1;
    b.model.flybarlessFlag = 0;
    main.update(&b.model);
    // The main page reads the section without clearing the flag, so a later update shows it again.
    QCOMPARE(int(b.model.swashplateValid), 1);
    QVERIFY(main.mixes[0].magnitude->isEnabled());
    step.update(&b.model);
    // The step clears swashplateValid after showing. A later step update therefore leaves its
    // widgets alone until the flag is set again.
    QCOMPARE(int(b.model.swashplateValid), 0);
}

// Mode 1 checks ON and mode 0 checks OFF. Mode 2 leaves both buttons as update found them, here
// ON, so the gains stay enabled.
void TestPages::flybarlessRoundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("onChecked");
    QTest::addColumn<bool>("offChecked");
    QTest::addColumn<bool>("gainsEnabled");
    QTest::newRow("on") << 1 << true << false << true;
    QTest::newRow("off") << 0 << false << true << false;
    QTest::newRow("2 leaves the buttons as they were") << 2 << true << false << true;
}

void TestPages::flybarlessRoundTrip()
{
    QFETCH(int, mode);
    QFETCH(bool, gainsEnabled);
    Bench b;
    KivFormFlybarless page(&b.controller);
    // ON is checked beforehand so the mode 2 row has a known earlier state to keep.
    page.on->setChecked(true); // as shown before
    KivSectionFlybarless& s = b.model.flybarless;
    s.setFlybarlessMode(quint8(mode));
    s.setAileFeedForward(1000);
    s.setAileFeedBack(1);
    s.setElevFeedForward(500);
    s.setElevFeedBack(0);
    // Word 3 has no widget. The payload check expects 33 back, so storeToModel must leave it in
    // the section.
    s.setFlybarlessWord3(33); // not on the page: carried unchanged
    page.update(&b.model);
    QTEST(page.on->isChecked(), "onChecked");
    QTEST(page.off->isChecked(), "offChecked");
    QCOMPARE(page.aileron->isEnabled(), gainsEnabled);
    QCOMPARE(page.elevator->isEnabled(), gainsEnabled);
    QCOMPARE(page.aileFF->value(), 1000);
    QCOMPARE(page.elevFF->value(), 500);

    page.storeToModel(&b.model);
    // The stored mode follows the ON button, not the model, so mode 2 is written back as 1.
    const quint8 storedMode = page.on->isChecked() ? 1 : 0;
    // The payload is the mode byte followed by ten uint16 words. Aileron feed forward 1000 and
    // feed back 1 come first, word 3 carries 33, and elevator feed forward 500 is the sixth word.
    QCOMPARE(payloadOf(b.factory.createFlybarless(b.model.flybarless)).toHex(' '),
             Payload().u8(storedMode).u16(1000).u16(1).u16(33).u16(0).u16(0).u16(500).u16(0).u16(0).u16(0).u16(0).bytes().toHex(' '));
}

// Clicking ON or OFF writes flybarlessFlag into the model at once and toggles the gain widgets,
// queuing nothing. The swashplate page reflects the new flag only on its next update.
void TestPages::flybarlessButtonsSetTheFlagAtOnce()
{
    Bench b;
    KivFormFlybarless page(&b.controller);
    KivFormSwash swash(&b.controller);
    page.on->click();
    QCOMPARE(int(b.model.flybarlessFlag), 1);
    QVERIFY(page.aileron->isEnabled());
    page.off->click();
    QCOMPARE(int(b.model.flybarlessFlag), 0);
    QVERIFY(!page.aileron->isEnabled() && !page.elevator->isEnabled());
    QVERIFY(b.manager()->commandQueue().isEmpty()); // nothing goes to the controller
    swash.update(&b.model);
    QVERIFY(swash.mixes[0].magnitude->isEnabled());
    page.on->click();
    swash.update(&b.model);
    QVERIFY(!swash.mixes[0].magnitude->isEnabled());
}

void TestPages::tailGyroRoundTrip()
{
    Bench b;
    KivFormHeadLock page(&b.controller);
    b.model.headlock.setGyroReverse(1);
    b.model.headlock.setServoLimit1(140);
    b.model.headlock.setServoLimit2(0);
    b.model.headlock.setHeadlockExtra1(-7);
    b.model.headlock.setHeadlockValues({1.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.5f});
    // Shown as button 1 and stored back as 1, as the servo type payload below expects.
    b.model.servoType.setServoType(9); // 9 modulo 8 is 1
    b.model.headlockValid = 1;
    b.model.servoTypeValid = 1;
    // The gain is shown as text with a percent sign: 45 becomes "45%".
    b.model.gyroGain = 45;
    // headHold 1 shows "Head-Holding"; tailGyroShowsWhatIsValid gets "Rate" when this is not set.
    b.model.headHold = 1;
    page.update(&b.model);
    QVERIFY(page.reverse->isChecked());
    QCOMPARE(page.limit1->value(), 140);
    QVERIFY(page.servoTypes[1]->isChecked());
    QCOMPARE(page.gain->text(), QStringLiteral("45%"));
    QCOMPARE(page.rateMode->text(), QStringLiteral("Head-Holding"));

    // Only limit 2 is edited on the page, so the payload carries 140 from the model and 99 from
    // the widget.
    page.limit2->setValue(99);
    page.storeToModel(&b.model);
    Payload expected;
    // Payload: reverse 1, a zero byte, limits 140 and 99, extra -7 as a signed byte, then eleven
    // float32 values, the first 1.5 and the last 2.5.
    expected.u8(1).u8(0).u8(140).u8(99).i8(-7).f32(1.5f);
    for (int i = 0; i < 9; ++i)
        expected.f32(0);
    expected.f32(2.5f);
    QCOMPARE(payloadOf(b.factory.createHeadlock(b.model.headlock)).toHex(' '), expected.bytes().toHex(' '));
    QCOMPARE(payloadOf(b.factory.createServoType(b.model.servoType)), Payload().u16(1).bytes());

    // WRITE of a fully shown page: head lock first, then servo type.
    page.setOpacity(1.0);
    page.writeIfCurrent();
    QCOMPARE(b.queuedIds(), (QList<quint16>{KivCmd::CMDID_HEADLOCK_WRITE, KivCmd::CMDID_SERVOTYPE_WRITE}));
}

// The step shows each section only if its valid flag is set, and clears the servo type flag once
// it has shown it.
void TestPages::tailGyroShowsWhatIsValid()
{
    Bench b;
    KivFormStep6 step(&b.controller);
    step.normal->setChecked(true);
    step.limit1->setValue(50);
    b.model.headlock.setGyroReverse(1);
    b.model.headlock.setServoLimit1(120);
    b.model.servoType.setServoType(2);
    b.model.servoTypeValid = 1;
    b.model.gyroGain = 0;
    step.update(&b.model);
    // headlockValid was never set, so the mode buttons and limit 1 keep what the test set, despite
    // the model's 1 and 120.
    QVERIFY(step.normal->isChecked()); // head-lock values not valid: unchanged
    QCOMPARE(step.limit1->value(), 50);
    QVERIFY(step.servoTypes[2]->isChecked());
    QCOMPARE(step.rateMode->text(), QStringLiteral("Rate"));
    QCOMPARE(int(b.model.servoTypeValid), 0); // the step shows them once
}

// Engine speed is rotor speed times gear ratio. Every period in these rows equals 1080000000
// divided by the engine speed, rounded down: 1080000000 / 12750 = 84705.9 gives 84705.
void TestPages::engineRoundTrip_data()
{
    QTest::addColumn<int>("rotor");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("engineSpeed");
    QTest::addColumn<quint32>("period");
    QTest::newRow("1500 x 8.5") << 1500 << 8.5 << 12750 << 84705u;
    QTest::newRow("6000 rpm") << 800 << 7.5 << 6000 << 180000u;
    QTest::newRow("25000 rpm") << 2500 << 10.0 << 25000 << 43200u;
    // Products that binary floating point puts just below the whole number.
    QTest::newRow("800 x 8.2") << 800 << 8.2 << 6560 << 164634u;
    QTest::newRow("1305 x 9.2") << 1305 << 9.2 << 12006 << 89955u;
}

void TestPages::engineRoundTrip()
{
    QFETCH(int, rotor);
    QFETCH(double, ratio);
    QFETCH(int, engineSpeed);
    QFETCH(quint32, period);
    Bench b;
    KivFormEngine page(&b.controller);
    b.model.engine.setRotorRpm(quint16(rotor));
    // The ratio passes through float, as the model stores it, which is what produces the
    // just-below products.
    b.model.engine.setGearRatio(float(ratio));
    // 0x80 makes the page check the governor button; engineWritesAndSensor shows 0x02 checking
    // direct instead.
    b.model.engine.setEngineMode(0x80);
    b.model.engineValid = 1;
    page.update(&b.model);
    QCOMPARE(page.rotorRpm->value(), rotor);
    QCOMPARE(page.engineRpm->value(), engineSpeed);
    QVERIFY(page.governor->isChecked());

    KivAppModel stored;
    page.storeToModel(&stored);
    // The period is derived from the rotor speed and ratio the page shows, then stored.
    QCOMPARE(stored.engine.enginePeriod(), period);
    // Payload: period as uint32, the mode byte, rotor speed as uint16, gear ratio as float32.
    QCOMPARE(payloadOf(b.factory.createEngine(stored.engine)).toHex(' '),
             Payload().u32(period).u8(0x80).u16(quint16(rotor)).f32(float(ratio)).bytes().toHex(' '));
}

// Each row names a button by object name and the mode byte the queued engine write must carry. The
// byte depends on both the button and whether governor or direct is checked.
void TestPages::engineCommands_data()
{
    QTest::addColumn<bool>("governor");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    QTest::newRow("SET-MAX, governor") << true << "pB_SETMAX" << 0xB0;
    QTest::newRow("SET-IDEL, governor") << true << "pB_SETMIN" << 0xA8;
    QTest::newRow("SET-STOP, direct") << false << "pB_SETCUT" << 0x38;
    QTest::newRow("TEST maximum, direct") << false << "pB_TEST1" << 0x50;
    QTest::newRow("TEST idle, governor") << true << "pB_TEST2" << 0xC8;
    QTest::newRow("TEST stop, direct") << false << "pB_TEST3" << 0x58;
}

void TestPages::engineCommands()
{
    QFETCH(bool, governor);
    QFETCH(QString, button);
    QFETCH(int, mode);
    Bench b;
    KivFormEngine page(&b.controller);
    // 0x13 matches no expected mode, so finding it in the section afterwards shows the command's
    // mode went only into the sent frame.
    b.model.engine.setEngineMode(0x13); // the model's section is never changed by a command
    (governor ? page.governor : page.direct)->setChecked(true);
    // The buttons are found by object name inside the page content, so renaming them in the form
    // breaks this lookup.
    auto* pushed = page.content()->findChild<QPushButton*>(button);
    QVERIFY(pushed);
    for (int click = 0; click < 2; ++click) { // a second click sends the same command again
        b.manager()->clearQueue();
        pushed->click();
        QCOMPARE(b.queuedIds(), (QList<quint16>{KivCmd::CMDID_ENGINE_WRITE, KivCmd::CMDID_GV1COF_REQUEST}));
        // Byte 4 of the payload is the mode, after the four-byte period.
        QCOMPARE(payloadOf(b.factory.createEngine(b.model.engine)).at(4), char(0x13));
        const QByteArray sent = b.manager()->commandQueue().first()->toFrame();
        // Offset 30 skips the leading bytes that payloadOf also drops, so byte 34 is the mode byte
        // of the sent write.
        QCOMPARE(int(quint8(sent.at(30 + 4))), mode);
    }
    if (button.startsWith(QLatin1String("pB_TEST"))) {
        // The two clicks above checked and then unchecked this TEST button, returning its text to
        // TEST. A third click shows STOP.
        QCOMPARE(pushed->text(), QStringLiteral("TEST")); // checked, then unchecked again
        pushed->click();
        QCOMPARE(pushed->text(), QStringLiteral("STOP"));
        // Only the pushed test button shows STOP; the others keep TEST.
        for (QPushButton* other : page.tests)
            if (other != pushed)
                QCOMPARE(other->text(), QStringLiteral("TEST"));
        // Clicking a SET button releases a running test: its text returns to TEST and it is
        // unchecked.
        page.sets[0]->click();
        QCOMPARE(pushed->text(), QStringLiteral("TEST"));
        QVERIFY(!pushed->isChecked());
    }
}

void TestPages::engineWritesAndSensor()
{
    Bench b;
    KivFormEngine main(&b.controller);
    KivFormStep7 step(&b.controller);
    // Opacity is set to 1 first because writeIfCurrent queues only on a fully shown page.
    main.setOpacity(1.0);
    b.manager()->clearQueue();
    main.writeIfCurrent(); // WRITE on the main page also asks for the governor coefficients
    QCOMPARE(b.queuedIds(), (QList<quint16>{KivCmd::CMDID_ENGINE_WRITE, KivCmd::CMDID_GV1COF_REQUEST}));
    b.manager()->clearQueue();
    step.handleNextClicked(); // the step's NEXT does not
    QCOMPARE(b.queuedIds(), (QList<quint16>{KivCmd::CMDID_ENGINE_WRITE}));
    b.manager()->clearQueue();
    // The step's mode buttons queue the engine write alone, like the step's NEXT.
    step.governor->click(); // nor do its commands
    QCOMPARE(b.queuedIds(), (QList<quint16>{KivCmd::CMDID_ENGINE_WRITE}));

    // The sensor signal is shown as is. The check image depends on the engine mode: false.png for
    // 0x02 and true.png for 0x80.
    b.model.engineSensorSignal = 4321;
    b.model.engine.setEngineMode(0x02);
    main.update(&b.model);
    QCOMPARE(main.sensor->value(), 4321);
    QCOMPARE(main.sensorCheck->pixmap().toImage(), QPixmap(QStringLiteral(":/png/Resources/Engine/false.png")).toImage());
    QVERIFY(main.direct->isChecked());
    b.model.engine.setEngineMode(0x80);
    main.update(&b.model);
    QCOMPARE(main.sensorCheck->pixmap().toImage(), QPixmap(QStringLiteral(":/png/Resources/Engine/true.png")).toImage());
    QVERIFY(main.governor->isChecked());
}

// The page compares its widgets with the model and marks what differs. A WRITE stores the widgets,
// queues the section and clears the marks.
void TestPages::swashMarksItsChanges()
{
    Bench b;
    KivFormSwash page(&b.controller);
    // Attached under key 5 and detached at the end, before the page and then the bench are
    // destroyed.
    b.model.attach(5, &page);
    b.model.swashplate.setTrimFront(5);
    b.model.swashplate.setAileMix(-40);
    b.model.swashplateValid = 1;
    page.update(&b.model);
    // Right after update every widget equals the model, so nothing is marked.
    page.markChanged(&b.model);
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.servos[1].trim));
    page.servos[1].trim->setValue(6);
    // Unchecking the sign turns the shown mix from -40 to +40 while the magnitude stays 40, so
    // only the sign box is marked.
    page.mixes[0].sign->setCheckedShown(false);
    page.markChanged(&b.model);
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.servos[1].trim));
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.mixes[0].sign));
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.mixes[0].magnitude));

    // WRITE while the page is still fading in: nothing queued, the marks still follow.
    for (const double fading : {0.5, 0.9999}) {
        page.setOpacity(fading);
        page.writeIfCurrent();
        QVERIFY(b.manager()->commandQueue().isEmpty());
    }
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.servos[1].trim));
    // Reaching full opacity refreshes the widgets from the model and drops the edit. The trim
    // reads 5 again, so both edits are made again.
    page.setOpacity(1.0); // fully shown: the page shows the model again
    QCOMPARE(page.servos[1].trim->value(), 5);
    page.servos[1].trim->setValue(6);
    page.mixes[0].sign->setCheckedShown(false);
    page.writeIfCurrent();
    QCOMPARE(b.queuedIds(), QList<quint16>{KivCmd::CMDID_SWASHPLATE_WRITE});
    // After the write the model holds 6, so the widget no longer differs from it.
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.servos[1].trim)); // the model holds it now
    QCOMPARE(int(b.model.swashplate.trimFront()), 6);
    // Magnitude 40 with the sign unchecked is stored as +40.
    QCOMPARE(int(b.model.swashplate.aileMix()), 40);
    b.model.detach(5);
}

// Clicking the menu entry of the page already shown sets its opacity to 1 again: a write queued
// meanwhile must still go out, and the link stays where it is.
void TestPages::reshowingTheShownPageKeepsTheQueue()
{
    Bench b;
    KivFormEngine engine(&b.controller);
    KivFormSwash swash(&b.controller);
    b.model.notYetRead = 0;
    // The same sequence runs for the engine page and for the swashplate page.
    for (KivConfigPage* page : {static_cast<KivConfigPage*>(&engine), static_cast<KivConfigPage*>(&swash)}) {
        page->setOpacity(0.0);
        b.manager()->enqueue(b.factory.createHeader(KivCmd::CMDID_SCAN));
        // Going from opacity 0 to 1 drops the scan header queued while the page was hidden.
        page->setOpacity(1.0); // shown from below: the page starts afresh
        QVERIFY(b.manager()->commandQueue().isEmpty());
        KivState* live = b.manager()->state();
        page->writeIfCurrent();
        const QList<quint16> queued = b.queuedIds();
        QVERIFY(!queued.isEmpty());
        // Setting 1.0 again on a page already fully shown must not restart it: the queue and the
        // link state stay as they were.
        page->setOpacity(1.0);
        QCOMPARE(b.queuedIds(), queued);
        QCOMPARE(b.manager()->state(), live);
        b.manager()->clearQueue();
        // Reset so the next page starts from an empty queue in the read state.
        b.manager()->changeState(KivReadState::instance());
    }
}

// A main page shown afresh drops what other pages left queued. A wizard step does not: its queue
// holds the writes the previous step's NEXT queued while this step faded in.
void TestPages::shownPageAndItsQueue_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("state");
    QTest::newRow("swashplate page") << "swash" << false << "ServoPlace";
    QTest::newRow("swashplate step") << "step4" << true << "Read";
    QTest::newRow("engine page") << "engine" << false << "Engine";
    QTest::newRow("engine step") << "step7" << true << "Engine";
}

void TestPages::shownPageAndItsQueue()
{
    QFETCH(QString, page);
    QFETCH(bool, kept);
    QFETCH(QString, state);
    Bench b;
    b.model.notYetRead = 0;
    // The link starts in the read state, so the state name afterwards shows what showing the page
    // chose.
    b.manager()->changeState(KivReadState::instance());
    std::unique_ptr<KivConfigPage> p;
    if (page == QLatin1String("swash"))
        p = std::make_unique<KivFormSwash>(&b.controller);
    else if (page == QLatin1String("step4"))
        p = std::make_unique<KivFormStep4>(&b.controller);
    else if (page == QLatin1String("engine"))
        p = std::make_unique<KivFormEngine>(&b.controller);
    else
        p = std::make_unique<KivFormStep7>(&b.controller);
    p->setOpacity(0.0);
    // What the tail gyro step's NEXT leaves queued.
    b.manager()->enqueue(b.factory.createHeadlock(b.model.headlock));
    b.manager()->enqueue(b.factory.createServoType(b.model.servoType));
    p->setOpacity(1.0);
    // 0x225 and 0x23D are the ids of the head lock and servo type writes enqueued above, in that
    // order.
    QCOMPARE(b.queuedIds(), kept ? (QList<quint16>{0x225, 0x23D}) : QList<quint16>{});
    // After showing, the swashplate page moves the link to ServoPlace and both engine pages move
    // it to Engine. The swashplate step leaves it at Read.
    QCOMPARE(QString::fromLatin1(b.manager()->state()->name()), state);
    b.manager()->clearQueue();
    b.manager()->changeState(KivReadState::instance());
}

// A step's NEXT reaches the wizard before the page's own handler: when the next page's trigger
// fires, the step has not queued its writes yet; right after the click they are queued. BACK
// only moves the wizard.
void TestPages::stepNextMovesTheWizardFirst_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QList<quint16>>("writes");
    QTest::newRow("1/8 sensor mounting") << "step2" << QList<quint16>{0x20F};
    QTest::newRow("3/8 flybarless") << "step5" << QList<quint16>{0x252};
    QTest::newRow("4/8 swashplate") << "step4" << QList<quint16>{0x20B};
    QTest::newRow("5/8 tail gyro") << "step6" << QList<quint16>{0x225, 0x23D};
    QTest::newRow("6/8 engine") << "step7" << QList<quint16>{0x231};
}

void TestPages::stepNextMovesTheWizardFirst()
{
    QFETCH(QString, step);
    QFETCH(QList<quint16>, writes);
    Bench b;
    KivWizard wizard(nullptr);
    KivWizardItem before(nullptr), after(nullptr);
    wizard.addItem(&before);
    wizard.addItem(&after);
    std::unique_ptr<KivConfigPage> page;
    if (step == QLatin1String("step2"))
        page = std::make_unique<KivFormStep2>(&b.controller, &wizard);
    else if (step == QLatin1String("step5"))
        page = std::make_unique<KivFormStep5>(&b.controller, &wizard);
    else if (step == QLatin1String("step4"))
        page = std::make_unique<KivFormStep4>(&b.controller, &wizard);
    else if (step == QLatin1String("step6"))
        page = std::make_unique<KivFormStep6>(&b.controller, &wizard);
    else
        page = std::make_unique<KivFormStep7>(&b.controller, &wizard);
    wizard.start();
    // 0xFFFF is a sentinel: if the next item's trigger never fires, the comparison with an empty
    // list fails.
    QList<quint16> queuedWhenShown{0xFFFF};
    // Records the queue at the moment the wizard shows the next item, before the step's own
    // handler runs.
    connect(after.triggerButton(), &QPushButton::clicked, this, [&] { queuedWhenShown = b.queuedIds(); });
    page->nextButton()->click();
    QCOMPARE(wizard.currentIndex(), 1);
    QCOMPARE(queuedWhenShown, QList<quint16>{});
    QCOMPARE(b.queuedIds(), writes);
    // Cleared so that BACK is seen to queue nothing.
    b.manager()->clearQueue();
    page->backButton()->click();
    QCOMPARE(wizard.currentIndex(), 0);
    QCOMPARE(b.queuedIds(), QList<quint16>{});
}

// Offsets beyond what the page can show appear as 999 or -999, keeping their sign, and are marked.
// NaN shows 0 and is marked. 9.99 and -9.99 fit and are not marked.
void TestPages::mountingOffsetsOutOfRange_data()
{
    QTest::addColumn<float>("metres");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("marked");
    QTest::newRow("9.99 m") << 9.99f << 999 << false;
    QTest::newRow("-9.99 m") << -9.99f << -999 << false;
    QTest::newRow("1e8 m") << 1e8f << 999 << true;
    QTest::newRow("2^25 m") << 33554432.0f << 999 << true;
    QTest::newRow("-1e8 m") << -1e8f << -999 << true;
    QTest::newRow("largest float") << std::numeric_limits<float>::max() << 999 << true;
    QTest::newRow("+inf") << std::numeric_limits<float>::infinity() << 999 << true;
    QTest::newRow("-inf") << -std::numeric_limits<float>::infinity() << -999 << true;
    QTest::newRow("NaN (erased memory)") << std::numeric_limits<float>::quiet_NaN() << 0 << true;
}

// Whatever the controller holds shows with its sign, and what the page cannot show exactly is
// marked, so a WRITE never sends a silently different value.
void TestPages::mountingOffsetsOutOfRange()
{
    QFETCH(float, metres);
    QFETCH(int, shown);
    QFETCH(bool, marked);
    Bench b;
    KivFormSensorMounting page(&b.controller);
    // Two fields are set so that both ends of the position list are checked.
    b.model.offset.setImuX(metres);
    b.model.offset.setGpsZ(metres);
    page.update(&b.model);
    page.markChanged(&b.model);
    // Positions 0 and 5 are the widgets checked for the IMU X and GPS Z offsets set above.
    for (QDoubleSpinBox* position : {page.form()->positions[0], page.form()->positions[5]}) {
        QCOMPARE(int(position->value()), shown);
        QCOMPARE(KivAnimationWidget::isMarkedChanged(position), marked);
    }
}

// QTEST_MAIN supplies main, creating the application and running every slot. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPages)
#include "tst_pages.moc"

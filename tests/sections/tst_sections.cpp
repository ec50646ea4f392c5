// Every parameter section: decoded from a hand-built payload at its wire offsets, applied to the
// model (fields, flags and the views told, in order), and encoded back to the same bytes.

#include "model/appmodel.h"
#include "protocol/ver4factory.h"
#include "protocol/ver4parser.h"
#include "support/testsupport.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using TestSupport::controllerFrame;
using TestSupport::Payload;
using TestSupport::RecordingViews;

namespace {

const QList<int> header{2, 6, 0, 12}; // what every reply's header updates

struct SectionCase
{
    const char* name;
    quint16 dataId;
    QByteArray payload; // without the result byte
    std::function<void(const KivAppModel&)> check;
    QList<int> views; // every view updated, in order
    std::function<KivCommand*(KivVer4Factory&, const KivAppModel&)> write; // empty when never sent
    int writtenBytes = -1; // payload bytes a write carries, when fewer than received
};

std::vector<SectionCase> sectionCases()
{
    std::vector<SectionCase> cases;

    cases.push_back({"swashplate", 0x20A,
        Payload().u8(4).u8(0xA0).i8(-100).i8(55).i8(-7).i16(-270).i8(-1).i8(2).i8(-3).i8(4)
                 .f32(0.5f).f32(-0.25f).i32(500).i32(-250),
        [](const KivAppModel& m) {
            const auto& s = m.swashplate;
            QCOMPARE(s.swashType(), quint8(4));
            QCOMPARE(s.servoDirection(), quint8(0xA0));
            QCOMPARE(s.aileMix(), qint8(-100));
            QCOMPARE(s.elevMix(), qint8(55));
            QCOMPARE(s.pitchMix(), qint8(-7));
            QCOMPARE(s.rotation(), qint16(-270));
            QCOMPARE(s.trimLeft(), qint8(-1));
            QCOMPARE(s.trimFront(), qint8(2));
            QCOMPARE(s.trimRight(), qint8(-3));
            QCOMPARE(s.trimBack(), qint8(4));
            QCOMPARE(s.rotationSin(), 0.5f);
            QCOMPARE(s.rotationCos(), -0.25f);
            QCOMPARE(s.rotationSin1000(), 500);
            QCOMPARE(s.rotationCos1000(), -250);
            QCOMPARE(int(m.swashplateValid), 1);
        },
        header + QList<int>{5, 21, 1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createSwashplate(m.swashplate); }});

    cases.push_back({"servo type", 0x238, Payload().u16(2),
        [](const KivAppModel& m) {
            QCOMPARE(m.servoType.servoType(), quint16(2));
            QCOMPARE(int(m.servoTypeValid), 1);
        },
        header + QList<int>{6, 23, 1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createServoType(m.servoType); }});

    cases.push_back({"servo place", 0x255,
        Payload().i16(1).i16(-32).i16(48).i16(4).i16(80).i16(-96).i16(7).i16(8).i16(9).i16(-10),
        [](const KivAppModel& m) {
            const auto& s = m.servoPlace;
            QCOMPARE(s.place1(), qint16(1));
            QCOMPARE(s.place2(), qint16(-32));
            QCOMPARE(s.place3(), qint16(48));
            QCOMPARE(s.place5(), qint16(80));
            QCOMPARE(s.place6(), qint16(-96));
            QCOMPARE(s.place10(), qint16(-10));
        },
        header + QList<int>{5, 1}, {}});

    {
        Payload p;
        p.u16(10);
        for (int i = 0; i < 10; ++i)
            p.u16(quint16(100 + i));
        for (int i = 0; i < 10; ++i)
            p.u16(quint16(200 + i));
        cases.push_back({"servo coefficients", 0x268, p,
            [](const KivAppModel& m) {
                QCOMPARE(m.servoscof.coefficientCount, quint16(10));
                QCOMPARE(m.servoscof.coefficientsA[0], quint16(100));
                QCOMPARE(m.servoscof.coefficientsA[9], quint16(109));
                QCOMPARE(m.servoscof.coefficientsB[0], quint16(200));
                QCOMPARE(m.servoscof.coefficientsB[9], quint16(209));
            },
            QList<int>{16} + header + QList<int>{1},
            [](KivVer4Factory& f, const KivAppModel& m) { return f.createServoscof(m.servoscof); }});
    }

    cases.push_back({"flybarless", 0x251,
        Payload().u8(1).u16(101).u16(102).u16(3).u16(4).u16(5).u16(106).u16(107).u16(8).u16(9).u16(10),
        [](const KivAppModel& m) {
            const auto& s = m.flybarless;
            QCOMPARE(s.flybarlessMode(), quint8(1));
            QCOMPARE(s.aileFeedForward(), quint16(101));
            QCOMPARE(s.aileFeedBack(), quint16(102));
            QCOMPARE(s.flybarlessWord3(), quint16(3));
            QCOMPARE(s.flybarlessWord4(), quint16(4));
            QCOMPARE(s.flybarlessWord5(), quint16(5));
            QCOMPARE(s.elevFeedForward(), quint16(106));
            QCOMPARE(s.elevFeedBack(), quint16(107));
            QCOMPARE(s.flybarlessWord8(), quint16(8));
            QCOMPARE(s.flybarlessWord9(), quint16(9));
            QCOMPARE(s.flybarlessWord10(), quint16(10));
            QCOMPARE(int(m.flybarlessFlag), 1);
        },
        QList<int>{7, 22} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createFlybarless(m.flybarless); }});

    {
        Payload p;
        p.u8(1).u8(0x22).u8(130).u8(120).i8(-5);
        for (int i = 0; i < 11; ++i)
            p.f32(1.5f * float(i + 1));
        cases.push_back({"head lock", 0x224, p,
            [](const KivAppModel& m) {
                const auto& s = m.headlock;
                QCOMPARE(s.gyroReverse(), quint8(1));
                QCOMPARE(s.headlockExtra2(), quint8(0x22));
                QCOMPARE(s.servoLimit1(), quint8(130));
                QCOMPARE(s.servoLimit2(), quint8(120));
                QCOMPARE(s.headlockExtra1(), qint8(-5));
                QCOMPARE(s.headlockValues()[0], 1.5f);
                QCOMPARE(s.headlockValues()[10], 16.5f);
                QCOMPARE(int(m.headlockValid), 1);
            },
            QList<int>{6, 23} + header + QList<int>{1},
            [](KivVer4Factory& f, const KivAppModel& m) { return f.createHeadlock(m.headlock); }});
    }

    cases.push_back({"feedback", 0x23A, Payload().u16(0x0102).u16(0x0304),
        [](const KivAppModel& m) {
            QCOMPARE(m.feedback.feedbackValue(), quint16(0x0102));
            QCOMPARE(m.feedback.feedbackResult(), quint16(0x0304));
            QCOMPARE(int(m.ack23a), 1);
        },
        QList<int>{12} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createFeedback(m.feedback.feedbackValue()); }, 2});

    cases.push_back({"notch set", 0x271, Payload().u8(12).u8(34).u8(56),
        [](const KivAppModel& m) {
            QCOMPARE(m.notchSet.notch1, quint8(12));
            QCOMPARE(m.notchSet.notch2, quint8(34));
            QCOMPARE(m.notchSet.notch3, quint8(56));
        },
        QList<int>{11} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createNotchSet(m.notchSet); }});

    cases.push_back({"engine", 0x230, Payload().u32(84705).u8(0x80).u16(1500).f32(8.5f),
        [](const KivAppModel& m) {
            QCOMPARE(m.engine.enginePeriod(), quint32(84705));
            QCOMPARE(m.engine.engineMode(), quint8(0x80));
            QCOMPARE(m.engine.rotorRpm(), quint16(1500));
            QCOMPARE(m.engine.gearRatio(), 8.5f);
            QCOMPARE(int(m.engineValid), 1);
        },
        QList<int>{4, 24} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createEngine(m.engine); }});

    cases.push_back({"engine sensor", 0x24B, Payload().u16(4321).u8(0x58),
        [](const KivAppModel& m) {
            QCOMPARE(m.engineSensorSignal, quint16(4321));
            QCOMPARE(m.engine.engineMode(), quint8(0x58));
            QCOMPARE(m.engine.enginePeriod(), quint32(800)); // nothing else of the engine section
            QCOMPARE(m.engine.gearRatio(), 10.0f);
            QCOMPARE(int(m.engineValid), 0);
        },
        QList<int>{4, 24} + header + QList<int>{1}, {}});

    cases.push_back({"governor coefficients", 0x275,
        Payload().u32(0x11111111).u16(0x2222).f32(3.25f).u32(0x44444444).u32(0x55555555).u32(0x66666666).u8(0x77),
        [](const KivAppModel& m) {
            const auto& s = m.gv1cof;
            QCOMPARE(s.governorWord1(), 0x11111111u);
            QCOMPARE(s.governorWord2(), quint16(0x2222));
            QCOMPARE(s.governorFactor(), 3.25f);
            QCOMPARE(s.governorWord3(), 0x44444444u);
            QCOMPARE(s.governorWord4(), 0x55555555u);
            QCOMPARE(s.governorWord5(), 0x66666666u);
            QCOMPARE(s.governorByte(), quint8(0x77));
        },
        header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createGv1COF(m.gv1cof); }});

    cases.push_back({"stick position", 0x266, Payload().i16(-1000).i16(-500).i16(0).i16(500).i16(1000),
        [](const KivAppModel& m) {
            const auto& s = m.currentStickPosition;
            QCOMPARE(s.stick1(), qint16(-1000));
            QCOMPARE(s.stick2(), qint16(-500));
            QCOMPARE(s.stick3(), qint16(0));
            QCOMPARE(s.stick4(), qint16(500));
            QCOMPARE(s.stick5(), qint16(1000));
            QCOMPARE(int(m.stickFlagA), 1);
        },
        header + QList<int>{14, 1}, {}});

    cases.push_back({"center set", 0x24D,
        Payload().u8(1).u8(1).u16(1).u16(11).u16(12).u16(13).u16(14).i16(-10).i16(20).i16(-30).i16(40).i16(-50),
        [](const KivAppModel& m) {
            const auto& s = m.centerSet;
            QCOMPARE(s.confirmed(), quint8(1));
            QCOMPARE(s.failSafeMethod(), quint8(1));
            QCOMPARE(s.writeMode(), quint16(1));
            QCOMPARE(s.centerWord1(), quint16(11));
            QCOMPARE(s.centerWord4(), quint16(14));
            QCOMPARE(s.centreThrottle(), qint16(-10));
            QCOMPARE(s.centreAileron(), qint16(20));
            QCOMPARE(s.centreElevator(), qint16(-30));
            QCOMPARE(s.centreRudder(), qint16(40));
            QCOMPARE(s.centrePitch(), qint16(-50));
        },
        header + QList<int>{14, 1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createCenterSet(m.centerSet); }});

    cases.push_back({"offset", 0x20E,
        Payload().f32(0.01f).f32(-0.02f).f32(0.03f).f32(9.99f).f32(-9.99f).f32(0.5f).i32(3),
        [](const KivAppModel& m) {
            const auto& s = m.offset;
            QCOMPARE(s.imuX(), 0.01f);
            QCOMPARE(s.imuY(), -0.02f);
            QCOMPARE(s.imuZ(), 0.03f);
            QCOMPARE(s.gpsX(), 9.99f);
            QCOMPARE(s.gpsY(), -9.99f);
            QCOMPARE(s.gpsZ(), 0.5f);
            QCOMPARE(s.imuOrientation(), qint32(KivSectionOffset::left));
        },
        QList<int>{3, 19} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createOffset(m.offset); }});

    {
        Payload p;
        p.u32(0xDEADBEEF);
        for (int i = 0; i < 22; ++i)
            p.i8(qint8(i - 11));
        p.u16(0x1111).u16(0x3333).u16(0x2222).u32(0x44444444).u16(4).u16(5).u16(6).u16(7);
        cases.push_back({"IMU information", 0x257, p,
            [](const KivAppModel& m) {
                const auto& s = m.imuInfo;
                QCOMPARE(s.infoStatus(), 0xDEADBEEFu);
                QCOMPARE(s.infoBytesA[0], qint8(-11));
                QCOMPARE(s.infoBytesA[11], qint8(0));
                QCOMPARE(s.infoBytesB[0], qint8(1));
                QCOMPARE(s.infoBytesB[9], qint8(10));
                QCOMPARE(s.infoWord1(), quint16(0x1111));
                QCOMPARE(s.infoWord2(), quint16(0x2222)); // word 3 comes first on the wire
                QCOMPARE(s.infoWord3(), quint16(0x3333));
                QCOMPARE(s.infoLong(), 0x44444444u);
                QCOMPARE(s.infoWord4(), quint16(4));
                QCOMPARE(s.infoWord7(), quint16(7));
            },
            QList<int>{13} + header + QList<int>{1}, {}});
    }

    cases.push_back({"voltage", 0x247,
        Payload().u16(8400).u16(6000).u16(3).u16(6600).u8(1).u16(12600).u16(9000).u16(7).u16(9900).u8(2).u8(4),
        [](const KivAppModel& m) {
            const auto& s = m.voltage;
            QCOMPARE(s.servoMaxVoltage(), quint16(8400));
            QCOMPARE(s.servoMinVoltage(), quint16(6000));
            QCOMPARE(s.voltageWord3(), quint16(3));
            QCOMPARE(s.servoWarnVoltage(), quint16(6600));
            QCOMPARE(s.masterUsed(), quint8(1));
            QCOMPARE(s.masterMaxVoltage(), quint16(12600));
            QCOMPARE(s.masterMinVoltage(), quint16(9000));
            QCOMPARE(s.voltageWord7(), quint16(7));
            QCOMPARE(s.masterWarnVoltage(), quint16(9900));
            QCOMPARE(s.servoPowerType(), quint8(2));
            QCOMPARE(s.masterPowerType(), quint8(4));
            QCOMPARE(int(m.voltageValid), 1);
        },
        header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createVoltage(m.voltage); }});

    cases.push_back({"count voltage", 0x245, Payload().u16(7400).u16(11100),
        [](const KivAppModel& m) {
            QCOMPARE(m.cntVoltage.servoVoltage(), quint16(7400));
            QCOMPARE(m.cntVoltage.masterVoltage(), quint16(11100));
            QCOMPARE(int(m.cntVoltageValid), 1);
        },
        header + QList<int>{1}, {}});

    {
        Payload p;
        p.u16(1).u16(2).u16(3).u16(4);
        for (int i = 1; i <= 20; ++i)
            p.f32(float(i) + 0.25f);
        cases.push_back({"autopilot", 0x22A, p,
            [](const KivAppModel& m) {
                const auto& s = m.autoPilot;
                QCOMPARE(s.autoWord1(), quint16(1));
                QCOMPARE(s.autoWord4(), quint16(4));
                QCOMPARE(s.autoValue1(), 1.25f);
                QCOMPARE(s.autoValue16(), 16.25f);
                QCOMPARE(s.autoValue17(), 17.25f);
                QCOMPARE(s.autoValue20(), 20.25f);
            },
            QList<int>{11} + header + QList<int>{1},
            [](KivVer4Factory& f, const KivAppModel& m) { return f.createAutoPilot(m.autoPilot); }});
    }

    cases.push_back({"gimbal", 0x264,
        Payload().i32(9).i32(-300).i32(0).i32(1000).i32(-250).i32(5).i32(250).f32(-15.0f).f32(22.5f),
        [](const KivAppModel& m) {
            const auto& s = m.gimbal;
            QCOMPARE(s.gimbalWord(), 9);
            QCOMPARE(s.pitchMin(), -300);
            QCOMPARE(s.pitchCenter(), 0);
            QCOMPARE(s.pitchMax(), 1000);
            QCOMPARE(s.rollMin(), -250);
            QCOMPARE(s.rollCenter(), 5);
            QCOMPARE(s.rollMax(), 250);
            QCOMPARE(s.pitchGain(), -15.0f);
            QCOMPARE(s.rollGain(), 22.5f);
        },
        QList<int>{15} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createGimbal(m.gimbal); }});

    return cases;
}

std::unique_ptr<KivCommand> parseOne(const QByteArray& frame)
{
    auto sections = TestSupport::parseFrames(frame);
    return sections.size() == 1 ? std::move(sections.front()) : nullptr;
}

} // namespace

class TestSections : public QObject
{
    Q_OBJECT

private slots:
    void receiveApplyAndWriteBack_data();
    void receiveApplyAndWriteBack();
    void shortPayloadKeepsDefaults();
    void rotation_data();
    void rotation();
    void engineSpeed_data();
    void engineSpeed();
    void mountingOffsetCentimetres();
    void flybarlessFlagRule_data();
    void flybarlessFlagRule();
    void stickFlagFollowsResultCode_data();
    void stickFlagFollowsResultCode();
    void channelPayloads_data();
    void channelPayloads();
    void imuInformationIsNeverSent();
};

void TestSections::receiveApplyAndWriteBack_data()
{
    QTest::addColumn<int>("index");
    const auto cases = sectionCases();
    for (size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << int(i);
}

void TestSections::receiveApplyAndWriteBack()
{
    QFETCH(int, index);
    const SectionCase c = sectionCases()[size_t(index)];

    KivAppModel model;
    RecordingViews recorder(model);
    std::unique_ptr<KivCommand> section = parseOne(controllerFrame(c.dataId, c.payload, 3));
    QVERIFY(section);
    section->apply(&model);
    c.check(model);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(recorder.log.updates(), c.views);

    if (!c.write)
        return;
    KivVer4Factory factory;
    std::unique_ptr<KivCommand> write(c.write(factory, model));
    const QByteArray frame = write->toFrame();
    const int size = c.writtenBytes < 0 ? int(c.payload.size()) : c.writtenBytes;
    QCOMPARE(frame.size(), 34 + size);
    QCOMPARE(frame.mid(30, size).toHex(' '), c.payload.left(size).toHex(' '));
}

void TestSections::shortPayloadKeepsDefaults()
{
    const QByteArray engine = Payload().u32(180000).u8(0x80).u16(2000).f32(12.5f);
    KivSectionEngine e;
    e.decode(engine.constData(), 6); // period, mode and half of rotorRpm
    QCOMPARE(e.enginePeriod(), quint32(180000));
    QCOMPARE(e.engineMode(), quint8(0x80));
    QCOMPARE(e.rotorRpm(), quint16(0));
    QCOMPARE(e.gearRatio(), 10.0f);

    KivSectionSwashplate s;
    s.decode(nullptr, 0);
    QCOMPARE(s.swashType(), quint8(1));
    const QByteArray swash = Payload().u8(8).u8(0x10).i8(5).i8(6).i8(7).i16(90).raw(QByteArray(20, 9));
    s.decode(swash.constData(), 24); // rotationCos1000 at 23 is cut
    QCOMPARE(s.swashType(), quint8(8));
    QCOMPARE(s.rotation(), qint16(90));
    QCOMPARE(s.rotationSin1000(), qint32(0x09090909));
    QCOMPARE(s.rotationCos1000(), 0);

    // Through the parser: a short reply applies defaults past its end.
    KivAppModel model;
    model.offset.setImuOrientation(2);
    std::unique_ptr<KivCommand> reply = parseOne(controllerFrame(0x20E, Payload().f32(0.25f).i16(7)));
    QVERIFY(reply);
    reply->apply(&model);
    QCOMPARE(model.offset.imuX(), 0.25f);
    QCOMPARE(model.offset.imuY(), 0.0f);
    QCOMPARE(model.offset.imuOrientation(), 0);
}

void TestSections::rotation_data()
{
    QTest::addColumn<int>("degrees");
    QTest::addColumn<float>("sine");
    QTest::addColumn<float>("cosine");
    QTest::addColumn<int>("sine1000");
    QTest::addColumn<int>("cosine1000");
    QTest::newRow("0") << 0 << 0.0f << 1.0f << 0 << 1000;
    QTest::newRow("90") << 90 << 1.0f << float(std::cos(M_PI / 2)) << 1000 << 0;
    QTest::newRow("-360") << -360 << float(std::sin(-2 * M_PI)) << 1.0f << 0 << 1000;
    QTest::newRow("30") << 30 << 0.5f << float(std::cos(M_PI / 6)) << 500 << 866;
    QTest::newRow("44: truncated, not rounded") << 44 << float(std::sin(44 * M_PI / 180)) << float(std::cos(44 * M_PI / 180)) << 694 << 719;
    QTest::newRow("-135") << -135 << float(std::sin(-3 * M_PI / 4)) << float(std::cos(-3 * M_PI / 4)) << -707 << -707;
}

void TestSections::rotation()
{
    QFETCH(int, degrees);
    KivSectionSwashplate s;
    s.storeRotation(qint16(degrees));
    QCOMPARE(s.rotation(), qint16(degrees));
    QTEST(s.rotationSin(), "sine");
    QTEST(s.rotationCos(), "cosine");
    QTEST(int(s.rotationSin1000()), "sine1000");
    QTEST(int(s.rotationCos1000()), "cosine1000");
}

void TestSections::engineSpeed_data()
{
    QTest::addColumn<quint32>("rpm");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<quint32>("period");
    QTest::newRow("6000") << 6000u << true << 180000u;
    QTest::newRow("25000") << 25000u << true << 43200u;
    QTest::newRow("12750") << 12750u << true << 84705u;
    QTest::newRow("0 keeps the period") << 0u << false << 800u;
}

void TestSections::engineSpeed()
{
    QFETCH(quint32, rpm);
    KivSectionEngine e;
    QTEST(e.storeEngineSpeed(rpm), "stored");
    QTEST(e.enginePeriod(), "period");
}

void TestSections::mountingOffsetCentimetres()
{
    QCOMPARE(KivSectionOffset::metresFromCentimetres(999), 9.99f);
    for (int cm = -999; cm <= 999; ++cm)
        QCOMPARE(KivSectionOffset::centimetresFromMetres(KivSectionOffset::metresFromCentimetres(cm)), cm);
}

void TestSections::flybarlessFlagRule_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("flag");
    QTest::newRow("off") << 0 << 0;
    QTest::newRow("on") << 1 << 1;
    QTest::newRow("2 is not on") << 2 << 0;
    QTest::newRow("255") << 255 << 0;
}

void TestSections::flybarlessFlagRule()
{
    QFETCH(int, mode);
    KivAppModel model;
    model.flybarlessFlag = 1;
    std::unique_ptr<KivCommand> reply = parseOne(controllerFrame(0x251, Payload().u8(quint8(mode)).raw(QByteArray(20, 0))));
    reply->apply(&model);
    QTEST(int(model.flybarlessFlag), "flag");
}

void TestSections::stickFlagFollowsResultCode_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("flagB");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("4") << 4 << 0;
}

void TestSections::stickFlagFollowsResultCode()
{
    QFETCH(int, result);
    KivAppModel model;
    model.stickFlagB = 1;
    std::unique_ptr<KivCommand> reply = parseOne(controllerFrame(0x266, QByteArray(10, 0), quint8(result)));
    reply->apply(&model);
    QCOMPARE(int(model.stickFlagA), 1);
    QTEST(int(model.stickFlagB), "flagB");
}

void TestSections::channelPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("lastChannel");
    QTest::addColumn<int>("lastValue");

    auto record = [](quint16 channel, qint16 value, quint8 reverse) {
        return Payload().u32(0xAABBCCDD).u16(channel).i16(value).u8(reverse).raw(QByteArray(3, 0)).bytes();
    };
    QByteArray three;
    for (quint16 ch = 1; ch <= 3; ++ch)
        three += record(ch, qint16(ch * -100), ch & 1);
    QByteArray twentyFive;
    for (quint16 ch = 1; ch <= 25; ++ch)
        twentyFive += record(ch, qint16(ch), 0);

    QTest::newRow("three records") << Payload().u32(36).u32(3).raw(three).bytes() << 3 << 3 << -300;
    QTest::newRow("no records") << Payload().u32(0).u32(0).bytes() << 0 << -1 << 0;
    QTest::newRow("25 records: the first 20, each at its place") << Payload().u32(300).u32(25).raw(twentyFive).bytes() << 20 << 20 << 20;
    QTest::newRow("records past the end are skipped") << Payload().u32(36).u32(3).raw(three.left(20)).bytes() << 2 << 2 << -200;
    QTest::newRow("8-byte records fill the leading part")
        << Payload().u32(16).u32(2).u32(1).u16(7).i16(-7).u32(2).u16(8).i16(-8).bytes() << 2 << 8 << -8;
    QTest::newRow("absurd byte count") << Payload().u32(0xFFFFFFFF).u32(3).raw(three).bytes() << 1 << 1 << -100;
    QTest::newRow("absurd entry count") << Payload().u32(36).u32(0xFFFFFFFF).raw(three).bytes() << 20 << 0 << 0;
    QTest::newRow("counts cut off") << QByteArray::fromHex("240000") << 0 << -1 << 0;
}

void TestSections::channelPayloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, entries);
    QFETCH(int, lastChannel);
    QFETCH(int, lastValue);

    // An exact-size copy, so the sanitizers see any read past the payload.
    std::unique_ptr<char[]> exact(new char[size_t(payload.size()) + 1]);
    memcpy(exact.get(), payload.constData(), size_t(payload.size()));
    KivSectionChannel channel;
    channel.decode(exact.get(), quint16(payload.size()));
    QCOMPARE(channel.entries.size(), entries);
    if (lastChannel >= 0) {
        QCOMPARE(int(channel.entries.last().channel), lastChannel);
        QCOMPARE(int(channel.entries.last().value), lastValue);
    }

    KivAppModel model;
    model.channel.appendEntry(KivChannelEntry());
    std::unique_ptr<KivCommand> reply = parseOne(controllerFrame(0x21D, payload));
    reply->apply(&model);
    QCOMPARE(model.channel.entries.size(), entries); // replaced, not appended
    QCOMPARE(int(model.channelFlagA), 1);
    QCOMPARE(int(model.channelFlagB), 1);
}

void TestSections::imuInformationIsNeverSent()
{
    KivSectionIMUInfo info;
    char* buffer = nullptr;
    quint16 length = 0;
    QCOMPARE(info.encode(buffer, length), -1);
    QVERIFY(!buffer);
}

QTEST_GUILESS_MAIN(TestSections)
#include "tst_sections.moc"

// Every parameter section: decoded from a hand-built payload at its wire offsets, applied to the
// model (every field, flags and the views told, in order), and encoded back to the same bytes.
// Every field holds a value other than its default, and no two neighbouring fields hold the same
// value, so a field read from or written to the wrong offset, or with its bytes swapped, shows.

#include "model/appmodel.h"
#include "protocol/ver4factory.h"
#include "protocol/ver4parser.h"
#include "sections/convert.h"
#include "sections/enginemag.h"
#include "support/testsupport.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using TestSupport::controllerFrame;
using TestSupport::Payload;
using TestSupport::RecordingViews;

namespace {

// The views that every reply's header updates, in the order the recorder logs them. Each case
// places them within its own list of views.
const QList<int> header{2, 6, 0, 12}; // what every reply's header updates

// One row of receiveApplyAndWriteBack: a reply payload to decode and apply, the model and view
// changes it must cause, and how to write the section back.
struct SectionCase
{
    const char* name;
    // Identifier of the reply frame that carries the payload.
    quint16 dataId;
    int size;           // the payload size of the layout, without the result byte
    QByteArray payload; // without the result byte
    // Runs QCOMPARE on the model after apply(). A failed compare returns from this lambda only.
    std::function<void(const KivAppModel&)> check;
    QList<int> views; // every view updated, in order
    // Builds the section to encode from the model's values; empty when it cannot be sent.
    std::function<KivCommand*(KivVer4Factory&, const KivAppModel&)> write;
    quint16 writeId = 0;   // the write's identifier; 0 for a section only ever received
    QByteArray written {}; // the written payload, when it is not the received one
};

// Built afresh on each call, so the data function and each test row get their own copy.
std::vector<SectionCase> sectionCases()
{
    std::vector<SectionCase> cases;

    // 27 = five single bytes, a 2-byte rotation, four 1-byte trims, two floats and two 32-bit
    // integers (5 + 2 + 4 + 8 + 8).
    cases.push_back({"swashplate", 0x20A, 27,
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
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createSwashplate(m.swashplate); }, 0x20B});

    // Little-endian 0x0002, which must equal KivSectionServoType::digital1520.
    cases.push_back({"servo type", 0x238, 2, QByteArray::fromHex("0200"),
        [](const KivAppModel& m) {
            QCOMPARE(m.servoType.servoType(), quint16(KivSectionServoType::digital1520));
            QCOMPARE(int(m.servoTypeValid), 1);
        },
        header + QList<int>{6, 23, 1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createServoType(m.servoType); }, 0x23D});

    // Ten 16-bit places. Values such as 0x0304 and -0x0808 have two different non-zero bytes, so
    // swapped bytes show. No write identifier is given, so the write is checked for payload and
    // frame shape only.
    cases.push_back({"servo place", 0x255, 20,
        Payload().i16(1).i16(-32).i16(48).i16(0x0304).i16(80).i16(-96).i16(7).i16(-0x0808).i16(9).i16(-10),
        [](const KivAppModel& m) {
            const auto& s = m.servoPlace;
            QCOMPARE(s.place1(), qint16(1));
            QCOMPARE(s.place2(), qint16(-32));
            QCOMPARE(s.place3(), qint16(48));
            QCOMPARE(s.place4(), qint16(0x0304));
            QCOMPARE(s.place5(), qint16(80));
            QCOMPARE(s.place6(), qint16(-96));
            QCOMPARE(s.place7(), qint16(7));
            QCOMPARE(s.place8(), qint16(-0x0808));
            QCOMPARE(s.place9(), qint16(9));
            QCOMPARE(s.place10(), qint16(-10));
        },
        header + QList<int>{5, 1},
        [](KivVer4Factory&, const KivAppModel& m) { return new KivSectionServoPlace(m.servoPlace, new KivSectionHeader); }});

    {
        // 42 = the 2-byte count and two tables of ten 16-bit words, each word 0x0101 above the one
        // before.
        Payload p;
        p.u16(0x010A);
        for (int i = 0; i < 10; ++i)
            p.u16(quint16(0x1100 + 0x0101 * i));
        for (int i = 0; i < 10; ++i)
            p.u16(quint16(0xA200 + 0x0101 * i));
        cases.push_back({"servo coefficients", 0x268, 42, p,
            [](const KivAppModel& m) {
                QCOMPARE(m.servoscof.coefficientCount, quint16(0x010A));
                for (int i = 0; i < 10; ++i) {
                    QCOMPARE(m.servoscof.coefficientsA[size_t(i)], quint16(0x1100 + 0x0101 * i));
                    QCOMPARE(m.servoscof.coefficientsB[size_t(i)], quint16(0xA200 + 0x0101 * i));
                }
            },
            QList<int>{16} + header + QList<int>{1},
            [](KivVer4Factory& f, const KivAppModel& m) { return f.createServoscof(m.servoscof); }, 0x269});
    }

    // 21 = one mode byte and ten 16-bit words.
    cases.push_back({"flybarless", 0x251, 21,
        Payload().u8(1).u16(0x0165).u16(102).u16(0x0A03).u16(4).u16(0x0B05).u16(0x026A).u16(107).u16(0x0C08).u16(9).u16(0x0D0A),
        [](const KivAppModel& m) {
            const auto& s = m.flybarless;
            QCOMPARE(s.flybarlessMode(), quint8(1));
            QCOMPARE(s.aileFeedForward(), quint16(0x0165));
            QCOMPARE(s.aileFeedBack(), quint16(102));
            QCOMPARE(s.flybarlessWord3(), quint16(0x0A03));
            QCOMPARE(s.flybarlessWord4(), quint16(4));
            QCOMPARE(s.flybarlessWord5(), quint16(0x0B05));
            QCOMPARE(s.elevFeedForward(), quint16(0x026A));
            QCOMPARE(s.elevFeedBack(), quint16(107));
            QCOMPARE(s.flybarlessWord8(), quint16(0x0C08));
            QCOMPARE(s.flybarlessWord9(), quint16(9));
            QCOMPARE(s.flybarlessWord10(), quint16(0x0D0A));
            QCOMPARE(int(m.flybarlessFlag), 1);
        },
        QList<int>{7, 22} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createFlybarless(m.flybarless); }, 0x252});

    {
        // The wire puts gyroReverse and headlockExtra2 first, unlike the order in memory.
        Payload p;
        // 49 = five single bytes, then eleven floats 1.5, 3.0, up to 16.5.
        p.u8(1).u8(0x22).u8(130).u8(120).i8(-5);
        for (int i = 0; i < 11; ++i)
            p.f32(1.5f * float(i + 1));
        cases.push_back({"head lock", 0x224, 49, p,
            [](const KivAppModel& m) {
                const auto& s = m.headlock;
                QCOMPARE(s.gyroReverse(), quint8(1));
                QCOMPARE(s.headlockExtra2(), quint8(0x22));
                QCOMPARE(s.servoLimit1(), quint8(130));
                QCOMPARE(s.servoLimit2(), quint8(120));
                QCOMPARE(s.headlockExtra1(), qint8(-5));
                for (int i = 0; i < 11; ++i)
                    QCOMPARE(s.headlockValues()[size_t(i)], 1.5f * float(i + 1));
                QCOMPARE(int(m.headlockValid), 1);
            },
            QList<int>{6, 23} + header + QList<int>{1},
            [](KivVer4Factory& f, const KivAppModel& m) { return f.createHeadlock(m.headlock); }, 0x225});
    }

    // Bytes 02 01 and 04 03 read little-endian as 0x0102 and 0x0304.
    cases.push_back({"feedback", 0x23A, 4, QByteArray::fromHex("0201 0403"),
        [](const KivAppModel& m) {
            QCOMPARE(m.feedback.feedbackValue(), quint16(0x0102));
            QCOMPARE(m.feedback.feedbackResult(), quint16(0x0304));
            QCOMPARE(int(m.ack23a), 1);
        },
        QList<int>{12} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createFeedback(m.feedback.feedbackValue()); }, 0x239,
        QByteArray::fromHex("0201")}); // written: the value alone

    // 0x0C, 0x22 and 0x38 are 12, 34 and 56.
    cases.push_back({"notch set", 0x271, 3, QByteArray::fromHex("0C 22 38"),
        [](const KivAppModel& m) {
            QCOMPARE(m.notchSet.notch1, quint8(12));
            QCOMPARE(m.notchSet.notch2, quint8(34));
            QCOMPARE(m.notchSet.notch3, quint8(56));
        },
        QList<int>{11} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createNotchSet(m.notchSet); }, 0x272});

    // 84705 = 0x00014AE1, 1500 = 0x05DC, 8.5f = 0x41080000
    cases.push_back({"engine", 0x230, 11, QByteArray::fromHex("E14A0100 80 DC05 00000841"),
        [](const KivAppModel& m) {
            QCOMPARE(m.engine.enginePeriod(), quint32(84705));
            QCOMPARE(m.engine.engineMode(), quint8(0x80));
            QCOMPARE(m.engine.rotorRpm(), quint16(1500));
            QCOMPARE(m.engine.gearRatio(), 8.5f);
            QCOMPARE(int(m.engineValid), 1);
        },
        QList<int>{4, 24} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createEngine(m.engine); }, 0x231});

    // E1 10 read little-endian is 0x10E1 = 4321, followed by mode byte 0x58.
    cases.push_back({"engine sensor", 0x24B, 3, QByteArray::fromHex("E110 58"),
        [](const KivAppModel& m) {
            QCOMPARE(m.engineSensorSignal, quint16(4321));
            QCOMPARE(m.engine.engineMode(), quint8(0x58));
            QCOMPARE(m.engine.enginePeriod(), quint32(800)); // nothing else of the engine section
            QCOMPARE(m.engine.gearRatio(), 10.0f);
            QCOMPARE(int(m.engineValid), 0);
        },
        QList<int>{4, 24} + header + QList<int>{1},
        [](KivVer4Factory&, const KivAppModel& m) {
            // No factory method is used. The section is assembled from the two model values that
            // the reply set.
            auto* s = new KivSectionEngineMAG(new KivSectionHeader);
            s->setSensorSignal(m.engineSensorSignal);
            s->setSensorMode(m.engine.engineMode());
            return s;
        }});

    // The wire puts governorByte last, unlike the order in memory.
    cases.push_back({"governor coefficients", 0x275, 23,
        Payload().u32(0x11223344).u16(0x5566).f32(3.25f).u32(0x778899AA).u32(0xBBCCDDEE).u32(0x01020304).u8(0x7F),
        [](const KivAppModel& m) {
            const auto& s = m.gv1cof;
            QCOMPARE(s.governorWord1(), 0x11223344u);
            QCOMPARE(s.governorWord2(), quint16(0x5566));
            QCOMPARE(s.governorFactor(), 3.25f);
            QCOMPARE(s.governorWord3(), 0x778899AAu);
            QCOMPARE(s.governorWord4(), 0xBBCCDDEEu);
            QCOMPARE(s.governorWord5(), 0x01020304u);
            QCOMPARE(s.governorByte(), quint8(0x7F));
        },
        header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createGv1COF(m.gv1cof); }, 0x274});

    {
        // Two 12-byte records; the write carries the low byte of the first one's channel and
        // its reverse flag.
        const QByteArray records = QByteArray::fromHex("44332211 0501 18FC 01 A1A2A3"
                                                       "88776655 0600 E803 00 B1B2B3");
        // 32 = byte count 24 (two 12-byte records) + entry count 2 + the records, each 4 + 2 + 2 +
        // 1 + 3 bytes.
        cases.push_back({"channel", 0x21D, 32, Payload().u32(24).u32(2).raw(records),
            [](const KivAppModel& m) {
                const auto& e = m.channel.entries;
                QCOMPARE(e.size(), 2);
                QCOMPARE(e[0].entryWord, 0x11223344u);
                QCOMPARE(e[0].channel, quint16(0x0105));
                // 18 FC is 0xFC18 = -1000. In the second record, E8 03 is 1000.
                QCOMPARE(e[0].value, qint16(-1000));
                QCOMPARE(e[0].reverse, quint8(1));
                QCOMPARE(e[0].entrySpare, (std::array<quint8, 3>{0xA1, 0xA2, 0xA3}));
                QCOMPARE(e[1].entryWord, 0x55667788u);
                QCOMPARE(e[1].channel, quint16(6));
                QCOMPARE(e[1].value, qint16(1000));
                QCOMPARE(e[1].reverse, quint8(0));
                QCOMPARE(e[1].entrySpare, (std::array<quint8, 3>{0xB1, 0xB2, 0xB3}));
                QCOMPARE(int(m.channelFlagA), 1);
                QCOMPARE(int(m.channelFlagB), 1);
            },
            QList<int>{8, 20, 25} + header + QList<int>{1},
            [](KivVer4Factory& f, const KivAppModel& m) { return f.createChannel(m.channel.entries.first()); }, 0x227,
            QByteArray::fromHex("05 01")});
    }

    // 10 = five 16-bit stick values.
    cases.push_back({"stick position", 0x266, 10, Payload().i16(-1000).i16(-499).i16(3).i16(0x0201).i16(998),
        [](const KivAppModel& m) {
            const auto& s = m.currentStickPosition;
            QCOMPARE(s.stick1(), qint16(-1000));
            QCOMPARE(s.stick2(), qint16(-499));
            QCOMPARE(s.stick3(), qint16(3));
            QCOMPARE(s.stick4(), qint16(0x0201));
            QCOMPARE(s.stick5(), qint16(998));
            QCOMPARE(int(m.stickFlagA), 1);
        },
        header + QList<int>{14, 1},
        [](KivVer4Factory&, const KivAppModel& m) {
            return new KivSectionCurrentStickPosition(m.currentStickPosition, new KivSectionHeader);
        }});

    // 22 = two bytes, a 16-bit write mode, four 16-bit words and five 16-bit centres.
    cases.push_back({"center set", 0x24D, 22,
        Payload().u8(255).u8(1).u16(0x0201).u16(0x1101).u16(0x1202).u16(0x1303).u16(0x1404)
                 .i16(-10).i16(20).i16(-0x0130).i16(40).i16(-50),
        [](const KivAppModel& m) {
            const auto& s = m.centerSet;
            QCOMPARE(s.confirmed(), quint8(255));
            QCOMPARE(s.failSafeMethod(), quint8(1));
            QCOMPARE(s.writeMode(), quint16(0x0201));
            QCOMPARE(s.centerWord1(), quint16(0x1101));
            QCOMPARE(s.centerWord2(), quint16(0x1202));
            QCOMPARE(s.centerWord3(), quint16(0x1303));
            QCOMPARE(s.centerWord4(), quint16(0x1404));
            QCOMPARE(s.centreThrottle(), qint16(-10));
            QCOMPARE(s.centreAileron(), qint16(20));
            QCOMPARE(s.centreElevator(), qint16(-0x0130));
            QCOMPARE(s.centreRudder(), qint16(40));
            QCOMPARE(s.centrePitch(), qint16(-50));
        },
        header + QList<int>{14, 1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createCenterSet(m.centerSet); }, 0x24E});

    // 28 = six floats and a 32-bit orientation, where 3 must equal KivSectionOffset::left.
    cases.push_back({"offset", 0x20E, 28,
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
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createOffset(m.offset); }, 0x20F});

    {
        // The wire puts infoWord3 before infoWord2, unlike the order in memory.
        Payload p;
        // 44 = a 4-byte status + 22 single bytes + three 16-bit words + a 4-byte long + four
        // 16-bit words.
        p.u32(0xDEADBEEF);
        for (int i = 0; i < 22; ++i)
            p.i8(qint8(i < 12 ? i - 12 : i - 11));
        p.u16(0x1A11).u16(0x3C33).u16(0x2B22).u32(0x44556677).u16(0x0104).u16(0x0205).u16(0x0306).u16(0x0407);
        cases.push_back({"IMU information", 0x257, 44, p,
            [](const KivAppModel& m) {
                const auto& s = m.imuInfo;
                QCOMPARE(s.infoStatus(), 0xDEADBEEFu);
                for (int i = 0; i < 12; ++i)
                    QCOMPARE(s.infoBytesA[size_t(i)], qint8(i - 12));
                for (int i = 0; i < 10; ++i)
                    QCOMPARE(s.infoBytesB[size_t(i)], qint8(i + 1));
                QCOMPARE(s.infoWord1(), quint16(0x1A11));
                QCOMPARE(s.infoWord2(), quint16(0x2B22));
                QCOMPARE(s.infoWord3(), quint16(0x3C33));
                QCOMPARE(s.infoLong(), 0x44556677u);
                QCOMPARE(s.infoWord4(), quint16(0x0104));
                QCOMPARE(s.infoWord5(), quint16(0x0205));
                QCOMPARE(s.infoWord6(), quint16(0x0306));
                QCOMPARE(s.infoWord7(), quint16(0x0407));
            },
            QList<int>{13} + header + QList<int>{1}, {}}); // never sent: see imuInformationIsNeverSent
    }

    // 19 = four 16-bit servo values, a byte, four 16-bit master values, then two bytes.
    cases.push_back({"voltage", 0x247, 19,
        Payload().u16(8400).u16(6000).u16(0x0103).u16(6600).u8(1).u16(12600).u16(9000).u16(0x0207).u16(9900).u8(2).u8(4),
        [](const KivAppModel& m) {
            const auto& s = m.voltage;
            QCOMPARE(s.servoMaxVoltage(), quint16(8400));
            QCOMPARE(s.servoMinVoltage(), quint16(6000));
            QCOMPARE(s.voltageWord3(), quint16(0x0103));
            QCOMPARE(s.servoWarnVoltage(), quint16(6600));
            QCOMPARE(s.masterUsed(), quint8(1));
            QCOMPARE(s.masterMaxVoltage(), quint16(12600));
            QCOMPARE(s.masterMinVoltage(), quint16(9000));
            QCOMPARE(s.voltageWord7(), quint16(0x0207));
            QCOMPARE(s.masterWarnVoltage(), quint16(9900));
            QCOMPARE(s.servoPowerType(), quint8(2));
            QCOMPARE(s.masterPowerType(), quint8(4));
            QCOMPARE(int(m.voltageValid), 1);
        },
        header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createVoltage(m.voltage); }, 0x248});

    // 7400 = 0x1CE8, 11100 = 0x2B5C
    cases.push_back({"count voltage", 0x245, 4, QByteArray::fromHex("E81C 5C2B"),
        [](const KivAppModel& m) {
            QCOMPARE(m.cntVoltage.servoVoltage(), quint16(7400));
            QCOMPARE(m.cntVoltage.masterVoltage(), quint16(11100));
            QCOMPARE(int(m.cntVoltageValid), 1);
        },
        header + QList<int>{1},
        [](KivVer4Factory&, const KivAppModel& m) { return new KivSectionCntVoltage(m.cntVoltage, new KivSectionHeader); }});

    {
        // 88 = four 16-bit words and twenty floats from 1.25 to 20.25.
        Payload p;
        p.u16(0x0101).u16(0x0202).u16(0x0303).u16(0x0404);
        for (int i = 1; i <= 20; ++i)
            p.f32(float(i) + 0.25f);
        cases.push_back({"autopilot", 0x22A, 88, p,
            [](const KivAppModel& m) {
                const auto& s = m.autoPilot;
                QCOMPARE(s.autoWord1(), quint16(0x0101));
                QCOMPARE(s.autoWord2(), quint16(0x0202));
                QCOMPARE(s.autoWord3(), quint16(0x0303));
                QCOMPARE(s.autoWord4(), quint16(0x0404));
                const float values[] = {s.autoValue1(), s.autoValue2(), s.autoValue3(), s.autoValue4(),
                                        s.autoValue5(), s.autoValue6(), s.autoValue7(), s.autoValue8(),
                                        s.autoValue9(), s.autoValue10(), s.autoValue11(), s.autoValue12(),
                                        s.autoValue13(), s.autoValue14(), s.autoValue15(), s.autoValue16(),
                                        s.autoValue17(), s.autoValue18(), s.autoValue19(), s.autoValue20()};
                for (int i = 0; i < 20; ++i)
                    QCOMPARE(values[i], float(i + 1) + 0.25f);
            },
            QList<int>{11} + header + QList<int>{1},
            [](KivVer4Factory& f, const KivAppModel& m) { return f.createAutoPilot(m.autoPilot); }, 0x22B});
    }

    // 36 = seven 32-bit integers and two floats.
    cases.push_back({"gimbal", 0x264, 36,
        Payload().i32(0x01020309).i32(-300).i32(12).i32(1000).i32(-250).i32(5).i32(250).f32(-15.0f).f32(22.5f),
        [](const KivAppModel& m) {
            const auto& s = m.gimbal;
            QCOMPARE(s.gimbalWord(), 0x01020309);
            QCOMPARE(s.pitchMin(), -300);
            QCOMPARE(s.pitchCenter(), 12);
            QCOMPARE(s.pitchMax(), 1000);
            QCOMPARE(s.rollMin(), -250);
            QCOMPARE(s.rollCenter(), 5);
            QCOMPARE(s.rollMax(), 250);
            QCOMPARE(s.pitchGain(), -15.0f);
            QCOMPARE(s.rollGain(), 22.5f);
        },
        QList<int>{15} + header + QList<int>{1},
        [](KivVer4Factory& f, const KivAppModel& m) { return f.createGimbal(m.gimbal); }, 0x263});

    return cases;
}

// Null unless the frame yields exactly one section, which the caller then owns.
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
    void conversionsNeverOverflow_data();
    void conversionsNeverOverflow();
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
    // Rows carry only an index, because a SectionCase holds lambdas. The test rebuilds the case
    // and picks it by that index.
    QTest::addColumn<int>("index");
    const auto cases = sectionCases();
    for (size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << int(i);
}

void TestSections::receiveApplyAndWriteBack()
{
    QFETCH(int, index);
    const SectionCase c = sectionCases()[size_t(index)];
    // Checks the hand-built payload against the layout size before anything else.
    QCOMPARE(int(c.payload.size()), c.size);

    KivAppModel model;
    RecordingViews recorder(model);
    // controllerFrame's third argument is the result byte, here 3.
    std::unique_ptr<KivCommand> section = parseOne(controllerFrame(c.dataId, c.payload, 3));
    QVERIFY(section);
    section->apply(&model);
    c.check(model);
    // A QCOMPARE inside check returns from the lambda only, so a failure there has to stop this
    // test here.
    if (QTest::currentTestFailed())
        return;
    // RecordingViews logs every view update made during apply(), in order.
    QCOMPARE(recorder.log.updates(), c.views);

    // Rows without a write lambda are only ever received.
    if (!c.write)
        return;
    KivVer4Factory factory;
    std::unique_ptr<KivCommand> write(c.write(factory, model));
    const QByteArray frame = write->toFrame();
    const QByteArray expected = c.written.isEmpty() ? c.payload : c.written;
    // A write frame has no result byte: 30 header bytes, the payload and a 4-byte trailer, for
    // example 61 bytes for the 27-byte swashplate.
    QCOMPARE(frame.size(), 34 + int(expected.size()));
    QCOMPARE(frame.mid(30, expected.size()).toHex(' '), expected.toHex(' '));
    // Bytes 4 and 5 hold the little-endian length of header plus payload, for example 57 for the
    // swashplate.
    QCOMPARE(quint16(quint8(frame[4]) | quint8(frame[5]) << 8), quint16(30 + expected.size()));
    // Bytes 9 and 10 hold the little-endian identifier, checked only where the row names one.
    if (c.writeId)
        QCOMPARE(quint16(quint8(frame[9]) | quint8(frame[10]) << 8), c.writeId);
    // The trailer must equal the checksum that TestSupport computes over the frame.
    QCOMPARE(frame.right(4).toHex(' '), TestSupport::checksumTrailer(frame).toHex(' '));
}

void TestSections::shortPayloadKeepsDefaults()
{
    // Wire layout: period (4 bytes), mode (1), rpm (2), ratio (4).
    const QByteArray engine = Payload().u32(180000).u8(0x80).u16(2000).f32(12.5f);
    KivSectionEngine e;
    e.decode(engine.constData(), 6); // period, mode and half of rotorRpm
    QCOMPARE(e.enginePeriod(), quint32(180000));
    QCOMPARE(e.engineMode(), quint8(0x80));
    // A field only partly inside the given length stays at its default, 0 here, and gearRatio
    // stays at 10.0.
    QCOMPARE(e.rotorRpm(), quint16(0));
    QCOMPARE(e.gearRatio(), 10.0f);

    KivSectionSwashplate s;
    // A null pointer with length 0 reads nothing and keeps the default swash type 1.
    s.decode(nullptr, 0);
    QCOMPARE(s.swashType(), quint8(1));
    // Offsets: type 0, direction 1, mixes 2 to 4, rotation 5 and 6, then 0x09 bytes from 7
    // onwards: trims, both floats, sin1000 at 19 to 22 and cos1000 at 23 to 26.
    const QByteArray swash = Payload().u8(8).u8(0x10).i8(5).i8(6).i8(7).i16(90).raw(QByteArray(20, 9));
    s.decode(swash.constData(), 24); // rotationCos1000 at 23 is cut
    QCOMPARE(s.swashType(), quint8(8));
    QCOMPARE(s.rotation(), qint16(90));
    // All four bytes, 19 to 22, lie inside the 24, and each is 0x09.
    QCOMPARE(s.rotationSin1000(), qint32(0x09090909));
    QCOMPARE(s.rotationCos1000(), 0);

    // Through the parser: a short reply applies defaults past its end.
    KivAppModel model;
    // A non-default orientation first, to show that a short reply resets it rather than keeping
    // it.
    model.offset.setImuOrientation(2);
    // Six bytes: imuX and only the first two bytes of imuY.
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
    // The expected sine is computed the same way, since sin(-2π) in double is not exactly 0.
    QTest::newRow("-360") << -360 << float(std::sin(-2 * M_PI)) << 1.0f << 0 << 1000;
    // The 1000-scaled values are truncated toward zero: cos 30° = 0.8660 gives 866.
    QTest::newRow("30") << 30 << 0.5f << float(std::cos(M_PI / 6)) << 500 << 866;
    // sin 44° = 0.6947 and cos 44° = 0.7193 give 694 and 719, where rounding would give 695 for
    // the sine.
    QTest::newRow("44: truncated, not rounded") << 44 << float(std::sin(44 * M_PI / 180)) << float(std::cos(44 * M_PI / 180)) << 694 << 719;
    // -0.7071 truncates toward zero to -707 for both.
    QTest::newRow("-135") << -135 << float(std::sin(-3 * M_PI / 4)) << float(std::cos(-3 * M_PI / 4)) << -707 << -707;
}

void TestSections::rotation()
{
    QFETCH(int, degrees);
    KivSectionSwashplate s;
    // storeRotation keeps the degrees and sets the four sine and cosine fields from them.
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
    // The rows agree with period = 1 080 000 000 / rpm: 6000 × 180000 and 25000 × 43200 both make
    // 1.08e9.
    QTest::newRow("6000") << 6000u << true << 180000u;
    QTest::newRow("25000") << 25000u << true << 43200u;
    // 1.08e9 / 12750 = 84705.88 is stored as 84705, so the division truncates.
    QTest::newRow("12750") << 12750u << true << 84705u;
    // 0 returns false and leaves the default period 800.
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
    // Every centimetre value from -999 to 999 must survive the trip to float metres and back.
    for (int cm = -999; cm <= 999; ++cm)
        QCOMPARE(KivSectionOffset::centimetresFromMetres(KivSectionOffset::metresFromCentimetres(cm)), cm);
}

void TestSections::flybarlessFlagRule_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("flag");
    QTest::newRow("off") << 0 << 0;
    QTest::newRow("on") << 1 << 1;
    // Only mode 1 sets the flag; 2 and 255 clear it like 0.
    QTest::newRow("2 is not on") << 2 << 0;
    QTest::newRow("255") << 255 << 0;
}

void TestSections::flybarlessFlagRule()
{
    QFETCH(int, mode);
    KivAppModel model;
    // Preset to 1, so a reply that clears it shows.
    model.flybarlessFlag = 1;
    // 21 payload bytes: the mode, then twenty zeros.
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
    // Only result codes 2 and 3 set stickFlagB; the others clear it.
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("4") << 4 << 0;
}

void TestSections::stickFlagFollowsResultCode()
{
    QFETCH(int, result);
    KivAppModel model;
    // Preset to 1, so a reply that clears it shows.
    model.stickFlagB = 1;
    std::unique_ptr<KivCommand> reply = parseOne(controllerFrame(0x266, QByteArray(10, 0), quint8(result)));
    reply->apply(&model);
    // stickFlagA is set whatever the result code is.
    QCOMPARE(int(model.stickFlagA), 1);
    QTEST(int(model.stickFlagB), "flagB");
}

void TestSections::channelPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("lastChannel");
    QTest::addColumn<int>("lastValue");

    // One 12-byte record: word, channel, value, reverse and three zero bytes.
    auto record = [](quint16 channel, qint16 value, quint8 reverse) {
        return Payload().u32(0xAABBCCDD).u16(channel).i16(value).u8(reverse).raw(QByteArray(3, 0)).bytes();
    };
    QByteArray three;
    // Channels 1 to 3 with values -100, -200 and -300, and reverse flags 1, 0 and 1.
    for (quint16 ch = 1; ch <= 3; ++ch)
        three += record(ch, qint16(ch * -100), ch & 1);
    QByteArray twentyFive;
    for (quint16 ch = 1; ch <= 25; ++ch)
        twentyFive += record(ch, qint16(ch), 0);

    QTest::newRow("three records") << Payload().u32(36).u32(3).raw(three).bytes() << 3 << 3 << -300;
    // A lastChannel of -1 tells channelPayloads there is no entry to check.
    QTest::newRow("no records") << Payload().u32(0).u32(0).bytes() << 0 << -1 << 0;
    // 300 bytes = 25 × 12, but only 20 entries are kept, so the last is channel 20 with value 20.
    QTest::newRow("25 records: the first 20, each at its place") << Payload().u32(300).u32(25).raw(twentyFive).bytes() << 20 << 20 << 20;
    // 20 bytes hold the first record and 8 bytes of the second, enough for its word, channel and
    // value. The third record is absent.
    QTest::newRow("records past the end are skipped") << Payload().u32(36).u32(3).raw(three.left(20)).bytes() << 2 << 2 << -200;
    // 16 bytes for 2 entries: 8-byte records with word, channel and value only, and no reverse or
    // spare bytes.
    QTest::newRow("8-byte records fill the leading part")
        << Payload().u32(16).u32(2).u32(1).u16(7).i16(-7).u32(2).u16(8).i16(-8).bytes() << 2 << 8 << -8;
    // A byte count of 0xFFFFFFFF with three records present gives only the first entry.
    QTest::newRow("absurd byte count") << Payload().u32(0xFFFFFFFF).u32(3).raw(three).bytes() << 1 << 1 << -100;
    // An entry count of 0xFFFFFFFF gives 20 entries, the last with channel 0 and value 0.
    QTest::newRow("absurd entry count") << Payload().u32(36).u32(0xFFFFFFFF).raw(three).bytes() << 20 << 0 << 0;
    // Three bytes, not even the whole byte count.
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
    // Decoded directly here, then again through the parser below.
    channel.decode(exact.get(), quint16(payload.size()));
    QCOMPARE(channel.entries.size(), entries);
    if (lastChannel >= 0) {
        QCOMPARE(int(channel.entries.last().channel), lastChannel);
        QCOMPARE(int(channel.entries.last().value), lastValue);
    }

    KivAppModel model;
    // An entry is already present before the reply, to show that apply() replaces the list.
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
    // encode returns -1 and leaves the buffer null, so there is no write frame for this section.
    QCOMPARE(info.encode(buffer, length), -1);
    QVERIFY(!buffer);
}

// Any value a controller or a file can hold becomes a widget value with its sign kept: the
// float-to-int conversions below would be undefined behaviour without the clamping.
void TestSections::conversionsNeverOverflow_data()
{
    QTest::addColumn<std::function<double()>>("convert");
    QTest::addColumn<double>("expected");
    using namespace KivConvert;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = double(std::numeric_limits<float>::max());
    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();
    // Each row pairs a name, a conversion that runs in the test function, and the expected result
    // as a double.
    const auto row = [](const char* name, std::function<double()> f, double expected) {
        QTest::newRow(name) << f << expected;
    };
    // An offset in metres shown in centimetres (-999..999), a ratio in tenths (0..255).
    row("cm: 9.99 m", [] { return scaledToRange(9.99, 100, -999, 999); }, 999);
    // -0.125 × 100 = -12.5, which rounds half away from zero to -13.
    row("cm: -0.125 m, half away from zero", [] { return scaledToRange(-0.125, 100, -999, 999); }, -13);
    // 2^25 × 100 is far past 999 and is clamped to it.
    row("cm: 2^25 m", [] { return scaledToRange(33554432.0, 100, -999, 999); }, 999);
    row("cm: largest float", [=] { return scaledToRange(big, 100, -999, 999); }, 999);
    row("cm: -largest float", [=] { return scaledToRange(-big, 100, -999, 999); }, -999);
    row("cm: +inf", [=] { return scaledToRange(inf, 100, -999, 999); }, 999);
    row("cm: -inf", [=] { return scaledToRange(-inf, 100, -999, 999); }, -999);
    // NaN becomes 0 when 0 lies in the range.
    row("cm: NaN", [=] { return scaledToRange(nan, 100, -999, 999); }, 0);
    // Otherwise NaN becomes the low end of the range, 50 here.
    row("tenths: NaN with 0 outside the range", [=] { return scaledToRange(nan, 10, 50, 200); }, 50);
    // 8.25 × 10 = 82.5, which rounds up to 83.
    row("tenths: 8.25", [] { return scaledToRange(8.25, 10, 0, 255); }, 83);
    // ±4e9 lies outside the int range and is clamped to its ends.
    row("int: above the largest", [=] { return roundToInt(4e9); }, intMax);
    row("int: below the smallest", [=] { return roundToInt(-4e9); }, intMin);
    row("int: -inf", [=] { return roundToInt(-inf); }, intMin);
    row("int: NaN", [=] { return roundToInt(nan); }, 0);
    // integerToRange clamps integers of any width and signedness, including unsigned values above
    // every signed maximum.
    row("integer: u32 largest into 0..100", [] { return integerToRange(quint32(0xFFFFFFFF), 0, 100); }, 100);
    row("integer: u64 largest into -5..5", [] { return integerToRange(std::numeric_limits<quint64>::max(), -5, 5); }, 5);
    row("integer: i64 smallest into -5..5", [] { return integerToRange(std::numeric_limits<qint64>::min(), -5, 5); }, -5);
    // 7 lies above a range that is wholly negative, so it is clamped to -1.
    row("integer: u8 into a negative range", [] { return integerToRange(quint8(7), -9, -1); }, -1);
    row("integer: i16 inside", [] { return integerToRange(qint16(-300), -999, 999); }, -300);
    // toFloat clamps finite doubles beyond the float range to ± the largest float, while infinity
    // passes through unchanged.
    row("float: 1e300", [] { return double(toFloat(1e300)); }, big);
    row("float: -1e300", [] { return double(toFloat(-1e300)); }, -big);
    row("float: +inf stays", [=] { return double(toFloat(inf)); }, inf);
}

void TestSections::conversionsNeverOverflow()
{
    QFETCH(std::function<double()>, convert);
    QFETCH(double, expected);
    QCOMPARE(convert(), expected);
}

QTEST_GUILESS_MAIN(TestSections)
#include "tst_sections.moc"

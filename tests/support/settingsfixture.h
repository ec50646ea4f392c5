#pragma once

// A settings file with a known, non-default value in every field, no two fields of a record
// alike (so a swap of two fields shows): the values to give a model
// (or the simulated controller), and the 542 bytes the file must hold, written out by hand per
// record from the file layout (big-endian, single-precision values as doubles).

#include "sections/swashplate.h"

#include <QByteArray>
#include <QList>

#include <cmath>

namespace TestSupport {

// Fills the recorded sections of `m` (a KivAppModel or the simulator's KivSimParameters).
template <class M>
void setKnownValues(M& m)
{
    auto& a = m.autoPilot;
    a.setAutoWord1(130);
    a.setAutoWord2(140);
    a.setAutoWord3(50);
    a.setAutoWord4(7);
    const float v[20] = {2.5f, 0.7f, 1.5f, 0.25f, 0.8f, 1.4f, 3.75f, 20.0f, 2.0f, -1.5f,
                         100.0f, 0.125f, 10.0f, 8.0f, 1.8f, 1.2f, 0.5f, 0.6f, 42.0f, -0.5f};
    a.setAutoValue1(v[0]); a.setAutoValue2(v[1]); a.setAutoValue3(v[2]); a.setAutoValue4(v[3]);
    a.setAutoValue5(v[4]); a.setAutoValue6(v[5]); a.setAutoValue7(v[6]); a.setAutoValue8(v[7]);
    a.setAutoValue9(v[8]); a.setAutoValue10(v[9]); a.setAutoValue11(v[10]); a.setAutoValue12(v[11]);
    a.setAutoValue13(v[12]); a.setAutoValue14(v[13]); a.setAutoValue15(v[14]); a.setAutoValue16(v[15]);
    a.setAutoValue17(v[16]); a.setAutoValue18(v[17]); a.setAutoValue19(v[18]); a.setAutoValue20(v[19]);
    m.notchSet.notch1 = 50;
    m.notchSet.notch2 = 45;
    m.notchSet.notch3 = 35;
    m.engine.setEnginePeriod(70588); // 1800 rpm at 8.5:1
    m.engine.setGearRatio(8.5f);
    m.engine.setRotorRpm(1800);
    m.engine.setEngineMode(0x80);
    m.headlock.setGyroReverse(1);
    m.headlock.setHeadlockExtra2(3);
    m.headlock.setServoLimit1(120);
    m.headlock.setServoLimit2(118);
    m.headlock.setHeadlockExtra1(-4);
    m.headlock.setHeadlockValues({0.8f, 0.35f, 0.02f, 1.0f, 0.5f, 0.25f, 0.1f, 0.75f, 1.25f, 1.5f, 2.0f});
    m.offset.setImuOrientation(2);
    m.offset.setImuX(0.05f);
    m.offset.setImuY(-0.03f);
    m.offset.setImuZ(0.02f);
    m.offset.setGpsX(-0.30f);
    m.offset.setGpsY(0.12f);
    m.offset.setGpsZ(0.15f);
    m.servoType.setServoType(2);
    auto& s = m.swashplate;
    s.setSwashType(4);
    s.setAileMix(60);
    s.setElevMix(-60);
    s.setPitchMix(70);
    s.setServoDirection(0x50);
    s.setTrimBack(6);
    s.setTrimFront(3);
    s.setTrimLeft(-2);
    s.setTrimRight(5);
    s.setRotation(30);
    s.setRotationSin(float(std::sin(30 * M_PI / 180.0)));
    s.setRotationCos(float(std::cos(30 * M_PI / 180.0)));
    s.setRotationSin1000(500);
    s.setRotationCos1000(866);
    auto& f = m.flybarless;
    f.setFlybarlessMode(1);
    f.setFlybarlessWord5(12);
    f.setAileFeedForward(300);
    f.setAileFeedBack(520);
    f.setFlybarlessWord4(11);
    f.setFlybarlessWord3(100);
    f.setFlybarlessWord10(14);
    f.setElevFeedForward(320);
    f.setElevFeedBack(540);
    f.setFlybarlessWord9(13);
    f.setFlybarlessWord8(101);
    auto& g = m.gimbal;
    g.setGimbalWord(3);
    g.setPitchMin(-300);
    g.setPitchCenter(50);
    g.setPitchMax(300);
    g.setRollMin(-250);
    g.setRollCenter(-20);
    g.setRollMax(250);
    g.setPitchGain(15.0f);
    g.setRollGain(-12.0f);
    m.servoscof.coefficientCount = 10;
    for (int i = 0; i < 10; ++i) {
        m.servoscof.coefficientsA[size_t(i)] = quint16(1000 + 10 * i);
        m.servoscof.coefficientsB[size_t(i)] = quint16(2000 - 10 * i);
    }
    m.gv1cof.setGovernorWord1(15300);
    m.gv1cof.setGovernorWord2(1800);
    m.gv1cof.setGovernorFactor(8.5f);
    m.gv1cof.setGovernorWord3(101);
    m.gv1cof.setGovernorWord4(202);
    m.gv1cof.setGovernorWord5(303);
    m.gv1cof.setGovernorByte(1);
}

// The twelve records of the known file, by hand; record 9 (centre set) has no bytes.
inline QList<QByteArray> knownRecords()
{
    auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    const QByteArray tableB = hex("07d0 07c6 07bc 07b2 07a8 079e 0794 078a 0780 0776");
    return {
        // 1 autopilot: words 1-4, values 17-20, values 1-16
        hex("0082 008c 0032 0007"
            "3fe0000000000000 3fe3333340000000 4045000000000000 bfe0000000000000"
            "4004000000000000 3fe6666660000000 3ff8000000000000 3fd0000000000000"
            "3fe99999a0000000 3ff6666660000000 400e000000000000 4034000000000000"
            "4000000000000000 bff8000000000000 4059000000000000 3fc0000000000000"
            "4024000000000000 4020000000000000 3ffcccccc0000000 3ff3333340000000"),
        hex("32 2d 23"),                                        // 2 notch set
        hex("000113bc 4021000000000000 0708 80"),               // 3 engine: period, ratio, rpm, mode
        hex("01 03 78 76 fc"                                     // 4 head lock
            "3fe99999a0000000 3fd6666660000000 3f947ae140000000 3ff0000000000000"
            "3fe0000000000000 3fd0000000000000 3fb99999a0000000 3fe8000000000000"
            "3ff4000000000000 3ff8000000000000 4000000000000000"),
        hex("00000002"                                           // 5 offset: orientation, IMU, GPS
            "3fa99999a0000000 bf9eb851e0000000 3f947ae140000000"
            "bfd3333340000000 3fbeb851e0000000 3fc3333340000000"),
        hex("0002"),                                             // 6 servo type
        hex("04 3c c4 46 50 001e 06 03 fe 05"                    // 7 swashplate
            "3fe0000000000000 3febb67ae0000000 000001f4 00000362"),
        hex("01 000c 012c 0208 000b 0064 000e 0140 021c 000d 0065"), // 8 flybarless
        QByteArray(),                                            // 9 centre set
        hex("00000003 fffffed4 00000032 0000012c ffffff06 ffffffec 000000fa" // 10 gimbal
            "402e000000000000 c028000000000000"),
        hex("000a 03e8 03f2 03fc 0406 0410 041a 0424 042e 0438 0442") + tableB + tableB + QByteArray(20, 0), // 11
        hex("00003bc4 0708 4021000000000000 00000065 000000ca 0000012f 01"), // 12 governor coefficients
    };
}

inline QByteArray knownFile()
{
    QByteArray file;
    for (const QByteArray& r : knownRecords())
        file += r;
    return file;
}

} // namespace TestSupport

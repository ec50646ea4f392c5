/*
 * Holds the controller's parameter sections and answers the catalogue's parameter traffic. Each
 * table entry ties one section member to its request, data and write identifiers. `read` turns a
 * request into a data reply carrying the section's current bytes. `write` decodes a write's
 * payload into the section, and `stored` returns those bytes again by write identifier. The IMU
 * information block sits outside the table as raw bytes, and `acknowledgementFor` picks the
 * identifier a write is answered with.
 */
#include "sim/parameters.h"

#include "protocol/commandids.h"

#include <cmath>

using namespace KivCmd;

// Each entry points at a section member of this same object, so the table is only valid while this
// object lives. The autopilot entry answers its request with CMDID_AUTOPILOT_REQUEST_ACK rather
// than a _DATA identifier.
KivSimParameters::KivSimParameters()
    : m_entries{
          {CMDID_SWASHPLATE_REQUEST, CMDID_SWASHPLATE_DATA, CMDID_SWASHPLATE_WRITE, &swashplate},
          {CMDID_OFFSET_REQUEST, CMDID_OFFSET_DATA, CMDID_OFFSET_WRITE, &offset},
          {CMDID_HEADLOCK_REQUEST, CMDID_HEADLOCK_DATA, CMDID_HEADLOCK_WRITE, &headlock},
          {CMDID_AUTOPILOT_REQUEST, CMDID_AUTOPILOT_REQUEST_ACK, CMDID_AUTOPILOT_WRITE, &autoPilot},
          {CMDID_ENGINE_REQUEST, CMDID_ENGINE_DATA, CMDID_ENGINE_WRITE, &engine},
          {CMDID_SERVOTYPE_REQUEST, CMDID_SERVOTYPE_DATA, CMDID_SERVOTYPE_WRITE, &servoType},
          {CMDID_VOLTAGE_REQUEST, CMDID_VOLTAGE_DATA, CMDID_VOLTAGE_WRITE, &voltage},
          {CMDID_CENTERSET_REQUEST, CMDID_CENTERSET_DATA, CMDID_CENTERSET_WRITE, &centerSet},
          {CMDID_FLYBARLESS_REQUEST, CMDID_FLYBARLESS_DATA, CMDID_FLYBARLESS_WRITE, &flybarless},
          {CMDID_GIMBAL_REQUEST, CMDID_GIMBAL_DATA, CMDID_GIMBAL_WRITE, &gimbal},
          {CMDID_SERVOSCOF_REQUEST, CMDID_SERVOSCOF_DATA, CMDID_SERVOSCOF_WRITE, &servoscof},
          {CMDID_NOTCHSET_REQUEST, CMDID_NOTCHSET_DATA, CMDID_NOTCHSET_WRITE, &notchSet},
          {CMDID_GV1COF_REQUEST, CMDID_GV1COF_DATA, CMDID_GV1COF_WRITE, &gv1cof},
      }
{
    // A 450-size helicopter with an H3 head, governor on, 1800 rpm rotor, 8.5:1 gearing.
    swashplate.setSwashType(KivSectionSwashplate::typeH3);
    swashplate.setAileMix(60);
    swashplate.setElevMix(60);
    swashplate.setPitchMix(70);
    swashplate.setServoDirection(0x40);
    swashplate.storeRotation(0);
    swashplate.setTrimFront(3);
    servoType.setServoType(KivSectionServoType::digital760);
    flybarless.setFlybarlessMode(1);
    flybarless.setAileFeedForward(300);
    flybarless.setAileFeedBack(520);
    flybarless.setElevFeedForward(320);
    flybarless.setElevFeedBack(540);
    flybarless.setFlybarlessWord3(100);
    flybarless.setFlybarlessWord8(100);
    headlock.setServoLimit1(120);
    headlock.setServoLimit2(118);
    headlock.setHeadlockValues({0.8f, 0.35f, 0.02f, 1.0f, 0.5f, 0.25f, 0.1f, 0.0f, 0.0f, 1.5f, 2.0f});
    engine.setEngineMode(KivSectionEngine::governorBit);
    engine.setRotorRpm(1800);
    engine.setGearRatio(8.5f);
    // The stored engine speed is the rotor rpm times the gearing: 1800 × 8.5 = 15300, the same
    // three figures the governor section gets below.
    engine.storeEngineSpeed(15300);
    offset.setImuX(0.05f);
    offset.setImuZ(0.02f);
    offset.setGpsX(-0.30f);
    offset.setGpsZ(0.15f);
    voltage.setServoMaxVoltage(8400);
    voltage.setServoMinVoltage(6600);
    voltage.setServoWarnVoltage(7000);
    voltage.setMasterUsed(1);
    voltage.setMasterMaxVoltage(12600);
    voltage.setMasterMinVoltage(9900);
    voltage.setMasterWarnVoltage(10500);
    voltage.setServoPowerType(1);
    voltage.setMasterPowerType(2);
    centerSet.setConfirmed(1);
    centerSet.setCentreThrottle(-5);
    centerSet.setCentreAileron(11);
    centerSet.setCentreElevator(-6);
    centerSet.setCentreRudder(2);
    centerSet.setCentrePitch(8);
    centerSet.setCenterWord1(0x5A5A); // words no page shows: they must come back unchanged
    centerSet.setCenterWord4(700);
    autoPilot.setAutoWord1(130);
    autoPilot.setAutoWord2(140);
    autoPilot.setAutoWord3(50);
    autoPilot.setAutoWord4(7);
    autoPilot.setAutoValue1(2.5f);
    autoPilot.setAutoValue2(0.7f);
    autoPilot.setAutoValue3(1.5f);
    autoPilot.setAutoValue4(0.25f);
    autoPilot.setAutoValue5(0.8f);
    autoPilot.setAutoValue6(1.4f);
    autoPilot.setAutoValue7(3.75f);
    autoPilot.setAutoValue8(20.0f);
    autoPilot.setAutoValue9(2.0f);
    autoPilot.setAutoValue10(-1.5f);
    autoPilot.setAutoValue11(100.0f);
    autoPilot.setAutoValue12(0.125f);
    autoPilot.setAutoValue13(10.0f);
    autoPilot.setAutoValue14(8.0f);
    autoPilot.setAutoValue15(1.5f);
    autoPilot.setAutoValue16(1.2f);
    autoPilot.setAutoValue17(0.5f);
    autoPilot.setAutoValue18(0.6f);
    autoPilot.setAutoValue19(42.0f);
    autoPilot.setAutoValue20(-0.5f);
    gimbal.setGimbalWord(3);
    gimbal.setPitchMin(-300);
    gimbal.setPitchCenter(50);
    gimbal.setPitchMax(300);
    gimbal.setRollMin(-250);
    gimbal.setRollCenter(-20);
    gimbal.setRollMax(250);
    gimbal.setPitchGain(15.0f);
    gimbal.setRollGain(-12.0f);
    // Ten coefficient pairs move in opposite directions: i = 0 gives 1000 and 2000, and i = 9
    // gives 1090 and 1910.
    servoscof.coefficientCount = 10;
    for (int i = 0; i < 10; ++i) {
        servoscof.coefficientsA[size_t(i)] = quint16(1000 + 10 * i);
        servoscof.coefficientsB[size_t(i)] = quint16(2000 - 10 * i);
    }
    notchSet.notch1 = 50;
    notchSet.notch2 = 45;
    notchSet.notch3 = 35;
    gv1cof.setGovernorWord1(15300);
    gv1cof.setGovernorWord2(1800);
    gv1cof.setGovernorFactor(8.5f);
    gv1cof.setGovernorByte(1);

    // Forty-four zero bytes, of which only byte 0, the 12 bytes at 4–15, the 10 bytes at 16–25 and
    // bytes 26, 28 and 30 are set. Every other byte stays zero.
    imuInfo = QByteArray(44, 0);
    imuInfo[0] = 1;
    imuInfo.replace(4, 12, QByteArray("ZOR1IMU00042"));
    imuInfo.replace(16, 10, QByteArray("MPU-SIM-01"));
    imuInfo[26] = 0x12;
    imuInfo[28] = 0x34;
    imuInfo[30] = 0x56;
}

// The result keeps the bytes between the first 30 and the last 4 of the section's frame. For
// example, a 50-byte frame yields 16 bytes starting at offset 30.
QByteArray KivSimParameters::payloadOf(KivCommand& section)
{
    const QByteArray frame = section.toFrame();
    return frame.mid(30, frame.size() - 34);
}

std::optional<KivSimParameters::Reply> KivSimParameters::read(quint16 requestId)
{
    // The IMU block has no table entry, so it is tested first and sent as stored, with no encoding
    // step.
    if (requestId == CMDID_IMUINFO_REQUEST)
        return Reply{CMDID_IMUINFO_DATA, imuInfo};
    // The table is scanned in order and the first entry whose request matches wins. The reply's
    // payload is built from the section's state at that moment.
    for (const Entry& e : m_entries)
        if (e.request == requestId)
            return Reply{e.data, payloadOf(*e.section)};
    return std::nullopt;
}

bool KivSimParameters::write(quint16 writeId, const QByteArray& payload)
{
    for (const Entry& e : m_entries) {
        if (e.write == writeId) {
            // The payload goes straight into the section's own decoder. The function returns true
            // as soon as the identifier matches, whatever the payload holds.
            e.section->decode(payload.constData(), quint16(payload.size()));
            return true;
        }
    }
    return false;
}

std::optional<QByteArray> KivSimParameters::stored(quint16 writeId)
{
    // The lookup is by write identifier, not by request, so a test can compare what a write left
    // behind with what it sent.
    for (const Entry& e : m_entries)
        if (e.write == writeId)
            return payloadOf(*e.section);
    return std::nullopt;
}

quint16 KivSimParameters::acknowledgementFor(quint16 commandId)
{
    // The identifier after the command's, unless that one means something else to the program
    // (a command of its own, or a data frame): then one in a range the protocol leaves free.
    switch (commandId) {
    case CMDID_GIMBAL_WRITE:
    case CMDID_NOTCHSET_WRITE:
    case CMDID_GV1COF_WRITE:
    case CMDID_IMU_CHECK:
        // Setting bit 0x1000 moves the identifier out of the normal range. If a listed command
        // were 0x0120, it would be acknowledged as 0x1120.
        return quint16(0x1000 | commandId);
    default:
        // For any other command, 0x0120 is acknowledged as 0x0121. The quint16 cast makes 0xFFFF
        // wrap to 0.
        return quint16(commandId + 1);
    }
}

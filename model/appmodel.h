#pragma once

#include "model/mvc.h"

#include "sections/autopilot.h"
#include "sections/centerset.h"
#include "sections/channel.h"
#include "sections/cntvoltage.h"
#include "sections/currentstickposition.h"
#include "sections/engine.h"
#include "sections/feedback.h"
#include "sections/flybarless.h"
#include "sections/gimbal.h"
#include "sections/gv1cof.h"
#include "sections/headlock.h"
#include "sections/imuinfo.h"
#include "sections/notchset.h"
#include "sections/offset.h"
#include "sections/servoplace.h"
#include "sections/servoscof.h"
#include "sections/servotype.h"
#include "sections/swashplate.h"
#include "sections/voltage.h"

#include <QString>

// Everything the program knows about the connected controller: the parameter sections last read
// from it (or about to be written), the live status of every reply and the program's own flags.
// It sends no signals: whoever changes it tells the views to refresh by id.
class KivAppModel : public KivMVC::KivModel
{
public:
    KivAppModel() = default;
    KivAppModel(const KivAppModel&) = delete;
    KivAppModel& operator=(const KivAppModel&) = delete;

    // Parameter sections, owned by value.
    KivSectionAutoPilot autoPilot;
    KivSectionHeadlock headlock;
    KivSectionOffset offset;
    KivSectionSwashplate swashplate;
    KivSectionServoType servoType;
    KivSectionChannel channel;
    KivSectionEngine engine;
    KivSectionVoltage voltage;
    KivSectionCntVoltage cntVoltage;
    KivSectionCenterSet centerSet;
    KivSectionFeedback feedback;
    KivSectionFlybarless flybarless;
    KivSectionServoPlace servoPlace;
    KivSectionIMUInfo imuInfo;
    KivSectionGimbal gimbal;
    KivSectionCurrentStickPosition currentStickPosition;
    KivSectionGv1COF gv1cof;
    KivSectionServoscof servoscof;
    KivSectionNotchSet notchSet;

    // Live status, state flags and buffers (flags are 0/1 unless noted).
    quint8 resultCode = 1;          // result byte of the last reply
    quint16 resultCommandId = 0;    // id of the last header that arrived while resultCode was 0
    quint16 scanAckValue = 0;       // tag of the last scan acknowledgement
    quint8 versionMajor = 0;
    quint8 versionMinor = 0;
    quint16 versionBuild = 0;
    quint16 engineSensorSignal = 0;
    quint8 errorCode = 0;           // controller status code, 0 = no error
    quint8 channelFlagA = 0;
    quint8 channelFlagB = 0;
    quint8 ack23f = 0;
    quint8 swashplateValid = 0;
    quint8 headlockValid = 0;
    quint8 servoTypeValid = 0;
    quint8 ack23a = 0;
    quint8 engineValid = 0;
    quint8 voltageValid = 0;
    quint8 cntVoltageValid = 0;
    quint8 busy = 0;
    quint64 progressDone = 0;
    quint64 progressTotal = 0;
    quint32 upgradePhase = 0;       // 1 loader entered, 2 probed, 3 ended, 4 failed
    quint8 upgradeActive = 0;
    quint8 wizardMode = 0;
    quint8 upgradeRequired = 0;
    quint8 keepNavigation = 0;
    quint8 upgradeMode = 0;
    quint8 upgradeInterrupted = 0;
    QString lastAckText;
    quint16 lastReplyId = 0; // the identifier of the last frame the controller sent
    QString logText;                // run-log lines not yet written
    quint8 continueFlag = 0;        // the queue head was acknowledged
    quint8 logPending = 0;
    quint8 connected = 0;
    quint8 mainWindowRequested = 0;
    quint8 flightLogEntered = 0;
    quint8 fblOn = 0;
    quint8 governorControl = 0;
    quint8 headHold = 0;
    quint8 controlMode = 255;       // 0 MANU, 1 AUTO, 2 ATTI, 3 F.S.; anything else is unknown
    quint8 gyroGain = 0;            // percent, 0 to 127
    quint8 transferActive = 0;
    quint8 notYetRead = 1;
    quint8 flybarlessFlag = 0;
    quint8 ack259 = 0;
    QString firmwareText;           // the controller's eight-character hardware identifier
    QString lastSettingsBackup;     // the settings file saved before the last firmware upgrade attempt
    quint8 checkRunning = 0;
    quint8 stickFlagA = 0;
    quint8 stickFlagB = 0;
};

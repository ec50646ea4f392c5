/*
 * Builds the system-check form (an output check over four channels, an IMU feedback check and a
 * battery load test) and the handle that drives it over the serial link. The form only owns
 * widgets. The handle wires their clicks to slots that enqueue or send frames, and its update()
 * reads the app model after each change to move the tests on. Every button state goes through
 * apply(), which sets all buttons for one Layout, records it in m_layout, tells the controller
 * whether a check runs and emits SignalRunning. The output check walks m_step from 1 to 4, and the
 * battery test runs on two timers.
 */
#include "check/systemcheck.h"

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "shell/animationwidget.h"
#include "shell/pushbutton.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

using namespace KivCmd;

namespace {

// Prefix shared by every picture path below.
const QString resources = QStringLiteral(":/png/Resources/");
const QString truePicture = QStringLiteral(":/png/Resources/Engine/true.png");
const QString falsePicture = QStringLiteral(":/png/Resources/Engine/false.png");

QLabel* heading(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: rgb(43, 52, 64); font-size: 12px; font-weight: bold;"));
    return label;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setMinimumHeight(24);
    return b;
}

QWidget* rule(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(176, 183, 192);"));
    return line;
}

} // namespace

// --- the form ---

QString KivSystemCheckForm::normalPicture(int index)
{
    // Index 0 to 3 follows the order of the form's channel rows; any other index gives an empty
    // path, which loads as a null pixmap.
    static const char* names[] = {"updown_check.png", "frontback_check.png", "Leftright_check.png", "rudder_check.png"};
    return index >= 0 && index < 4 ? resources + QLatin1String(names[index]) : QString();
}

QString KivSystemCheckForm::focusPicture(int index)
{
    static const char* names[] = {"updown_check_focus.png", "frontback_check_focus.png", "Leftright_check_focus.png",
                                  "rudder_check_foucs.png"};
    return index >= 0 && index < 4 ? resources + QLatin1String(names[index]) : QString();
}

// Called once per toggle at construction, from each toggle's toggled signal and from
// showReverseFlags, so the face follows either the user's click or the controller's reply.
void KivSystemCheckForm::showReversed(KivPushButton* button, bool reversed)
{
    // One greyed picture serves a disabled button: the face of its present state.
    button->setBgDisabled(QPixmap(resources + (reversed ? QStringLiteral("swash/REV_disabled.png")
                                                        : QStringLiteral("swash/NORM_disabled.png"))));
    button->setCheckedShown(reversed);
}

KivSystemCheckForm::KivSystemCheckForm(QWidget* parent)
{
    form = new QWidget(parent);
    form->setObjectName(QStringLiteral("SystemCheck"));
    // The buttons carry long instructions; a compact face keeps the battery row within the page.
    form->setStyleSheet(QStringLiteral("QPushButton { font-size: 11px; padding: 2px 6px; }"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(5);

    // 1. The controller's outputs, one channel after the other.
    layout->addWidget(heading(QStringLiteral("label_2"), QObject::tr("1.Controller output check"), form));
    startCheck = button(QStringLiteral("PB_StartCheck"), QString(), form);
    startCheck->setToolTip(QObject::tr("Moves the swashplate and the tail one channel after the other"));
    layout->addWidget(startCheck);
    auto* channels = new QGridLayout;
    channels->setHorizontalSpacing(10);
    channels->setVerticalSpacing(4);
    const QStringList pictureNames{"up_down_label", "front_back_label", "left_right_label", "rudder_label"};
    const QStringList recheckNames{"PB_UpdownReCheck", "PB_FrontbackReCheck", "PB_LeftrightReCheck", "PB_RudderReCheck"};
    const QStringList reverseNames{"DPB_UpdownReverse", "DPB_FrontbackReverse", "DPB_LeftrightReverse", "DPB_RudderReverse"};
    const QStringList captionNames{"label_4", "label_5", "label_6", "label_7"};
    const QStringList captions{QObject::tr("Up/Down"), QObject::tr("Front/Back"), QObject::tr("Left/Right"), QObject::tr("Rudder")};
    const QPixmap normFace(resources + QStringLiteral("swash/NORM.png"));
    const QPixmap revFace(resources + QStringLiteral("swash/REV.png"));
    // Four cells fill a 2x2 grid: row i / 2, column i % 2, so i = 3 lands in row 1, column 1.
    for (int i = 0; i < 4; ++i) {
        auto* cell = new QGridLayout;
        cell->setHorizontalSpacing(6);
        cell->setVerticalSpacing(2);
        QLabel* picture = new QLabel(form);
        picture->setObjectName(pictureNames[i]);
        picture->setFixedSize(48, 32);
        picture->setPixmap(QPixmap(normalPicture(i)));
        picture->setToolTip(captions[i]);
        pictures[size_t(i)] = picture;
        auto* caption = new QLabel(captions[i], form);
        caption->setObjectName(captionNames[i]);
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 10px;"));
        QPushButton* again = button(recheckNames[i], QObject::tr("RE-CHECK"), form);
        again->setMinimumHeight(22);
        again->setToolTip(QObject::tr("Moves this channel once more"));
        recheck[size_t(i)] = again;
        auto* toggle = new KivPushButton(form);
        toggle->setObjectName(reverseNames[i]);
        toggle->setCheckable(true);
        toggle->setPictures(normFace, normFace, revFace, revFace, QPixmap());
        toggle->setFixedSize(normFace.size());
        toggle->setCursor(Qt::PointingHandCursor);
        // SlotReverse reads this property back through sender() to know which output channel the
        // click writes.
        toggle->setProperty("channel", uint(outputChannels[size_t(i)]));
        toggle->setToolTip(QObject::tr("NORM: the output moves as shown; REV: it moves the other way"));
        // Every toggle starts on NORM until the controller's channel reply is shown by
        // showReverseFlags.
        showReversed(toggle, false);
        reverse[size_t(i)] = toggle;
        cell->addWidget(picture, 0, 0, 2, 1, Qt::AlignCenter);
        cell->addWidget(caption, 2, 0);
        cell->addWidget(again, 0, 1);
        cell->addWidget(toggle, 1, 1, 2, 1, Qt::AlignHCenter | Qt::AlignTop);
        channels->addLayout(cell, i / 2, i % 2);
    }
    layout->addLayout(channels);
    layout->addWidget(rule(form));

    // 2. The IMU's feedback: the user tilts the helicopter and watches the swashplate answer.
    layout->addWidget(heading(QStringLiteral("label_3"), QObject::tr("2.IMU feedback check"), form));
    imuCheck = button(QStringLiteral("PB_IMUCheck"), QString(), form);
    imuCheck->setCheckable(true);
    imuCheck->setToolTip(QObject::tr("Tilt the helicopter: the swashplate keeps itself level"));
    layout->addWidget(imuCheck);
    layout->addWidget(rule(form));

    // 3. The battery under full load.
    layout->addWidget(heading(QStringLiteral("label_8"), QObject::tr("3.Battery performance test"), form));
    auto* note = new QLabel(QObject::tr("All servos and LEDs at full load for 20 seconds."), form);
    note->setObjectName(QStringLiteral("label_9"));
    note->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 10px;"));
    layout->addWidget(note);
    auto* power = new QGridLayout;
    power->setHorizontalSpacing(8);
    power->setVerticalSpacing(4);
    // Stays without a picture until a verdict; handleTimeout reads "no pixmap" as "nothing
    // failed".
    voltageSuccess = new QLabel(form);
    voltageSuccess->setObjectName(QStringLiteral("VoltageSuccess"));
    voltageSuccess->setFixedSize(28, 28);
    voltageSuccess->setAlignment(Qt::AlignCenter);
    // Framed, so the place of the verdict shows before there is one.
    voltageSuccess->setStyleSheet(QStringLiteral("border: 1px solid rgb(196, 202, 210); border-radius: 4px;"));
    voltageSuccess->setToolTip(QObject::tr("Result of the battery test"));
    startPower = button(QStringLiteral("PB_START_POWER"), QString(), form);
    stopPower = button(QStringLiteral("PB_STOP_POWER"), QObject::tr("Emergency STOP"), form);
    stopPower->setStyleSheet(QStringLiteral("QPushButton:enabled { color: rgb(200, 30, 30); font-weight: bold; }"));
    power->addWidget(voltageSuccess, 0, 0, 2, 1, Qt::AlignCenter);
    power->addWidget(startPower, 0, 1);
    power->addWidget(stopPower, 1, 1);
    power->setColumnStretch(1, 1);
    layout->addLayout(power);
    layout->addStretch();
}

// --- the handle ---

KivSystemCheckHandle::KivSystemCheckHandle(KivSystemCheckForm* form, KivCommunicationController* controller, QObject* parent)
    : QObject(parent), m_form(form), m_controller(controller)
{
    // The test timer fires once, at the end of the battery test; the countdown timer repeats and
    // ticks the button text.
    m_testTimer.setSingleShot(true);
    connect(&m_testTimer, &QTimer::timeout, this, &KivSystemCheckHandle::handleTimeout);
    connect(&m_countdownTimer, &QTimer::timeout, this, &KivSystemCheckHandle::PrintTimeInButton);
    connect(form->startCheck, &QPushButton::clicked, this, &KivSystemCheckHandle::SlotOutputCheck);
    connect(form->imuCheck, &QPushButton::clicked, this, &KivSystemCheckHandle::SlotIMUCheck);
    for (QPushButton* b : form->recheck)
        connect(b, &QPushButton::clicked, this, &KivSystemCheckHandle::SlotRecheck);
    for (KivPushButton* b : form->reverse) {
        connect(b, &QPushButton::clicked, this, &KivSystemCheckHandle::SlotReverse);
        connect(b, &QPushButton::toggled, b, [b](bool on) { KivSystemCheckForm::showReversed(b, on); });
    }
    connect(form->startPower, &QPushButton::clicked, this, &KivSystemCheckHandle::handleVoltageCheck);
    connect(form->stopPower, &QPushButton::clicked, this, &KivSystemCheckHandle::stopVoltageCheck);
    // Nothing is known of the transmitter yet: the tests wait for AUTO.
    apply(Layout::Blocked);
}

QString KivSystemCheckHandle::idleText() const
{
    return tr("Switch to AUTO mode, and START");
}

// Both times are clamped to at least 1 ms, so 0 or a negative value becomes 1.
void KivSystemCheckHandle::setBatteryTimes(int testMs, int tickMs)
{
    m_testMs = qMax(1, testMs);
    m_tickMs = qMax(1, tickMs);
}

KivAppModel* KivSystemCheckHandle::model() const
{
    return m_controller ? m_controller->appModel() : nullptr;
}

// Ready, Blocked, Moving and Done first share one reset: the three start buttons show the idle
// text and are enabled, and the stop, re-check and reverse buttons are disabled. Blocked then
// disables the starts as well and sets m_lostAuto, so watchAuto restores Ready once controlMode is
// 1 again.
void KivSystemCheckHandle::apply(Layout layout, int channel)
{
    KivSystemCheckForm& f = *m_form;
    const int k = channel - 1; // index of the channel's buttons, when it has them
    // Ends true for Moving, Done, ImuRunning and BatteryRunning, and false for Ready and Blocked;
    // both the controller and SignalRunning receive it.
    bool running = false;
    switch (layout) {
    case Layout::Ready:
    case Layout::Blocked:
    case Layout::Moving:
    case Layout::Done: {
        const QString idle = idleText();
        for (QPushButton* b : {f.startCheck, f.imuCheck, f.startPower}) {
            b->setText(idle);
            b->setEnabled(true);
        }
        f.imuCheck->setChecked(false);
        f.stopPower->setEnabled(false);
        for (QPushButton* b : f.recheck)
            b->setEnabled(false);
        for (KivPushButton* b : f.reverse)
            b->setEnabled(false);
        if (layout == Layout::Blocked) {
            for (QPushButton* b : {f.startCheck, f.imuCheck, f.startPower})
                b->setEnabled(false);
            m_lostAuto = true;
        }
        if (layout == Layout::Moving || layout == Layout::Done) {
            const bool done = layout == Layout::Done;
            // Example: Done on channel 2 shows NEXT, enabled, and enables re-check and reverse for
            // index 1. Done on channel 4 shows the stop instruction with the button disabled.
            const bool last = done && channel == 4;
            f.startCheck->setText(last ? tr("Switch to MANUAL mode, and STOP") : tr("NEXT"));
            f.startCheck->setEnabled(done && !last);
            // A channel outside 1 to 4 leaves the per-channel buttons as the reset set them.
            if (k >= 0 && k < 4) {
                f.recheck[size_t(k)]->setEnabled(done);
                f.reverse[size_t(k)]->setEnabled(done);
            }
            for (QPushButton* b : {f.imuCheck, f.startPower, f.stopPower})
                b->setEnabled(false);
            running = true;
        }
        break;
    }
    case Layout::ImuRunning:
        f.startCheck->setEnabled(false);
        f.imuCheck->setText(tr("Switch to MANUAL mode, and STOP"));
        f.imuCheck->setEnabled(false);
        f.startPower->setEnabled(false);
        f.stopPower->setEnabled(false);
        running = true;
        break;
    // During the battery test, only the emergency stop stays usable.
    case Layout::BatteryRunning:
        f.startCheck->setText(tr("START"));
        for (QPushButton* b : {f.startCheck, f.imuCheck, f.startPower})
            b->setEnabled(false);
        for (QPushButton* b : f.recheck)
            b->setEnabled(false);
        for (KivPushButton* b : f.reverse)
            b->setEnabled(false);
        f.stopPower->setEnabled(true);
        running = true;
        break;
    }
    m_layout = layout;
    if (m_controller) {
        m_controller->setCheckRunning(running);
        if (KivAppModel* m = model())
            m->updateView(2);
    }
    emit SignalRunning(running);
}

void KivSystemCheckHandle::showPicture(int channel, bool focus)
{
    const int k = channel - 1;
    // Channels outside 1 to 4 have no picture and are ignored.
    if (k < 0 || k >= 4)
        return;
    m_form->pictures[size_t(k)]->setPixmap(QPixmap(focus ? KivSystemCheckForm::focusPicture(k) : KivSystemCheckForm::normalPicture(k)));
}

// Enqueues a header-only frame; without a controller or serial manager, nothing is sent.
void KivSystemCheckHandle::queueRequest(quint16 commandId)
{
    if (KivSerialManager* manager = m_controller ? m_controller->serialManager() : nullptr)
        manager->enqueue(manager->factory()->createHeader(commandId));
}

void KivSystemCheckHandle::queueFeedback()
{
    if (KivSerialManager* manager = m_controller ? m_controller->serialManager() : nullptr)
        manager->enqueue(manager->factory()->createFeedback(quint16(m_step)));
}

void KivSystemCheckHandle::changeToRead()
{
    changeLinkState(KivReadState::instance());
}

void KivSystemCheckHandle::changeLinkState(KivState* state)
{
    // Another page may be polling in a live state of its own by now: that state is its business.
    if (m_page && !m_page->isCurrent())
        return;
    if (KivSerialManager* manager = m_controller ? m_controller->serialManager() : nullptr)
        manager->changeState(state);
}

void KivSystemCheckHandle::endBatteryTimers()
{
    m_testTimer.stop();
    m_countdownTimer.stop();
    // Resets the countdown, so the next test counts down from the start again.
    m_countdown = countdownStart;
}

// --- page update ---

void KivSystemCheckHandle::update(KivAppModel* m, quint8 KivAppModel::*channelFlag)
{
    if (!m)
        return;
    // The page passes channelFlagA or channelFlagB, so each form consumes its own flag. Clearing
    // it makes each channel reply show once.
    if (m->*channelFlag) {
        showReverseFlags(m);
        m->*channelFlag = 0;
    }
    // watchAuto runs first and may apply Blocked; the two test updates then act on that layout.
    watchAuto(m);
    updateOutputCheck(m);
    updateBatteryTest(m);
}

void KivSystemCheckHandle::showReverseFlags(const KivAppModel* m)
{
    // Entries for channels outside outputChannels are ignored; if one channel appears twice, the
    // last entry sets its face.
    for (const KivChannelEntry& entry : m->channel.entries)
        for (size_t i = 0; i < KivSystemCheckForm::outputChannels.size(); ++i)
            if (entry.channel == KivSystemCheckForm::outputChannels[i])
                KivSystemCheckForm::showReversed(m_form->reverse[i], entry.reverse != 0);
}

void KivSystemCheckHandle::watchAuto(KivAppModel* m)
{
    // In mode 1, Ready is applied only on the way back from Blocked, so a test's layout survives
    // the model updates that arrive while it runs.
    if (m->controlMode == 1) {
        if (m_lostAuto) {
            apply(Layout::Ready);
            m_lostAuto = false;
        }
        m_sawAuto = true;
        return;
    }
    // Any other mode blocks the tests on every update and drops the pending voltage reading.
    m->cntVoltageValid = 0;
    apply(Layout::Blocked);
    // m_sawAuto limits the coefficient request to once per departure from mode 1, not once per
    // update.
    if (m_sawAuto) {
        // The output check may have left the servo coefficients changed: read them again.
        queueRequest(CMDID_SERVOSCOF_REQUEST);
        m_sawAuto = false;
    }
}

void KivSystemCheckHandle::updateOutputCheck(KivAppModel* m)
{
    // The controller's end of an IMU check is this form's only while it runs one: the other form
    // (page or wizard step) may be waiting for it.
    if (m->ack23f && m_layout == Layout::ImuRunning) {
        apply(Layout::Ready);
        m->ack23f = 0;
    }
    // A step of 0 means no output check is under way.
    if (m_step == 0)
        return;
    if (m->controlMode == 1 && m->connected) {
        // c is the channel the controller reports and p its progress; only p == 100 counts as
        // finished.
        const int c = m->feedback.feedbackValue();
        const int p = m->feedback.feedbackResult();
        if (c >= 1 && c <= 4) {
            if (p == 100) {
                // m_channelMoving makes Done fire once per movement. Example: p 65535 sets it and
                // shows the focus picture; p 100 then applies Done(c) and clears it, and a
                // repeated 100 does nothing.
                if (m_channelMoving) {
                    apply(Layout::Done, c);
                    m_channelMoving = false;
                }
            } else {
                m_channelMoving = true;
                showPicture(c, true);
            }
        }
    } else {
        showPicture(m_step, false);
        m_step = 0;
    }
}

void KivSystemCheckHandle::updateBatteryTest(KivAppModel* m)
{
    if (m->ack259) {
        // Only a start this form asked for begins the test (not one after an emergency stop or
        // after AUTO was lost while the controller was still answering).
        if (m_layout == Layout::BatteryRunning && !m_testTimer.isActive()) {
            m_testTimer.start(m_testMs);
            m_countdownTimer.start(m_tickMs);
            changeLinkState(KivVoltageState::instance());
            m->ack259 = 0;
        }
    }
    if (m->cntVoltageValid) {
        // The reading is divided by 1000, so 7400 gives 7.4. A value below lowestVoltage sets the
        // failure picture, which handleTimeout then leaves in place.
        const double volts = m->cntVoltage.servoVoltage() / 1000.0;
        qDebug("cntVoltage: %f", volts);
        if (volts < lowestVoltage)
            m_form->voltageSuccess->setPixmap(QPixmap(falsePicture));
    }
    // A test cut short by a mode change or a lost connection returns the link to Read and is
    // marked as failed.
    if (m->controlMode != 1 || !m->connected) {
        if (m_testTimer.isActive()) {
            changeToRead();
            m_testTimer.stop();
            m_form->voltageSuccess->setPixmap(QPixmap(falsePicture));
        }
        // Out of AUTO nothing may be started, also right after a test was cut short.
        apply(Layout::Blocked);
        if (m_countdownTimer.isActive()) {
            m_countdownTimer.stop();
            m_countdown = countdownStart;
        }
    }
}

// --- the output check ---

void KivSystemCheckHandle::SlotOutputCheck()
{
    // Each click moves one channel on. Example: at step 0, a click resets the feedback, sets step
    // 1, applies Moving(1) and queues feedback 1. At step 4, a click restores picture 4, applies
    // Ready and sets step 0.
    if (m_step >= 1 && m_step <= 4)
        showPicture(m_step, false);
    if (m_step >= 4) {
        apply(Layout::Ready);
        m_step = 0;
        return;
    }
    if (m_step == 0) {
        // The model may still hold the end of an earlier check (the other form's, too): no
        // channel, no progress, until the controller reports on this one.
        if (KivAppModel* m = model()) {
            m->feedback.setFeedbackValue(0);
            m->feedback.setFeedbackResult(65535);
        }
    }
    // The servo coefficients are requested before each channel's feedback frame.
    queueRequest(CMDID_SERVOSCOF_REQUEST);
    ++m_step;
    apply(Layout::Moving, m_step);
    queueFeedback();
}

void KivSystemCheckHandle::SlotRecheck()
{
    // Works only while a check is at channels 1 to 4. The result is reset, so the model holds no
    // finished value for this channel until the controller reports again.
    if (m_step < 1 || m_step > 4)
        return;
    if (KivAppModel* m = model())
        m->feedback.setFeedbackResult(65535);
    apply(Layout::Moving, m_step);
    queueFeedback();
}

// checked comes from the toggle's clicked signal; the frame writes only that channel's reverse
// flag.
void KivSystemCheckHandle::SlotReverse(bool checked)
{
    const QObject* from = sender();
    KivSerialManager* manager = m_controller ? m_controller->serialManager() : nullptr;
    if (!from || !manager)
        return;
    KivChannelEntry entry;
    entry.channel = quint16(from->property("channel").toUInt());
    entry.reverse = checked ? 1 : 0;
    manager->enqueue(manager->factory()->createChannel(entry));
}

// --- the IMU check ---

void KivSystemCheckHandle::SlotIMUCheck(bool)
{
    KivSerialManager* manager = m_controller ? m_controller->serialManager() : nullptr;
    if (KivAppModel* m = model())
        m->ack23f = 0; // an end left over from an earlier check must not end this one
    if (manager)
        manager->sendAndDelete(manager->factory()->createHeader(CMDID_IMU_CHECK));
    // ImuRunning lasts until updateOutputCheck sees ack23f with this layout.
    apply(Layout::ImuRunning);
}

// --- the battery test ---

void KivSystemCheckHandle::handleVoltageCheck()
{
    // Clearing the verdict lets handleTimeout's null-pixmap test judge this run alone.
    m_form->voltageSuccess->clear();
    if (KivAppModel* m = model()) {
        m->ack259 = 0;
        m->cntVoltageValid = 0; // a reading from before this test must not judge it
    }
    queueRequest(CMDID_BATTERY_TEST_START);
    // The timers do not start here; updateBatteryTest starts them when ack259 arrives while this
    // layout holds.
    apply(Layout::BatteryRunning);
}

void KivSystemCheckHandle::PrintTimeInButton()
{
    // The countdown is decremented before it is shown. After it reaches 0, the next tick goes
    // below 0, which stops the timer and resets the countdown.
    --m_countdown;
    if (m_countdown < 0) {
        m_countdownTimer.stop();
        m_countdown = countdownStart;
        return;
    }
    m_form->startPower->setText(QStringLiteral("00:%1").arg(m_countdown));
}

void KivSystemCheckHandle::handleTimeout()
{
    // The test ran its full length. The stop request is queued, the link returns to Read, and the
    // pass picture is set only if no low reading set the failure picture.
    queueRequest(CMDID_BATTERY_TEST_STOP);
    changeToRead();
    endBatteryTimers();
    if (KivAppModel* m = model())
        m->cntVoltageValid = 0;
    if (m_form->voltageSuccess->pixmap().isNull())
        m_form->voltageSuccess->setPixmap(QPixmap(truePicture));
    apply(Layout::Ready);
}

void KivSystemCheckHandle::stopVoltageCheck()
{
    // The emergency stop ends the test like a timeout but clears the verdict instead of judging
    // it.
    queueRequest(CMDID_BATTERY_TEST_STOP);
    changeToRead();
    endBatteryTimers();
    if (KivAppModel* m = model())
        m->cntVoltageValid = 0;
    m_form->voltageSuccess->clear();
    apply(Layout::Ready);
}

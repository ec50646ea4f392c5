/*
 * Builds and drives the engine page and its wizard step, one form whose kind is chosen at
 * construction: working-mode radio buttons, three TEST and three SET buttons for the throttle's
 * maximum, idle and stop positions, a speed-sensor bar, and rotor, gear-ratio and engine RPM
 * fields. Each mode, TEST or SET click calls sendEngine, which fills a scratch model from the
 * widgets, folds a command into the mode byte with withCommand and queues an engine write without
 * touching the application model. update shows the model's engine section, storeToModel and
 * queueWrites serve WRITE and NEXT, and becoming fully shown switches the link into the engine
 * state that polls the sensor.
 */
#include "pages/enginepage.h"

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "sections/convert.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>

// Each command sets its kind bit and forces bits 4 and 3 to its position while keeping the other
// mode bits; e.g. mode 0x01 with SetIdle gives 0x01 | 0x20 | 0x08 = 0x29, bit 4 cleared.
quint8 KivEnginePage::withCommand(quint8 mode, Command command)
{
    // Bit 6 test, bit 5 set; bits 4 and 3 the position: 10 maximum, 01 idle, 11 stop.
    constexpr quint8 test = 0x40, set = 0x20, b4 = 0x10, b3 = 0x08;
    switch (command) {
    case SetMax: return quint8((mode | set | b4) & ~b3);
    case SetIdle: return quint8((mode | set | b3) & ~b4);
    case SetStop: return quint8(mode | set | b4 | b3);
    case TestMax: return quint8((mode | test | b4) & ~b3);
    case TestIdle: return quint8((mode | test | b3) & ~b4);
    case TestStop: return quint8(mode | test | b4 | b3);
    }
    // A value matching none of the six commands returns the mode unchanged.
    return mode;
}

KivEnginePage::KivEnginePage(KivCommunicationController* controller, Kind kind)
    : KivConfigPage(controller, kind, kind == Kind::Main ? QStringLiteral("EnginePage") : QStringLiteral("Step7Page"),
                    tr("ENGINE"), tr("WIZARD STEP 6/8"))
{
    auto* form = new QWidget(m_body);
    form->setObjectName(QStringLiteral("Engine"));
    m_bodyLayout->addWidget(form);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* mode = new QGroupBox(tr("Working Mode"), form);
    mode->setObjectName(QStringLiteral("groupBox_3"));
    auto* ml = new QGridLayout(mode);
    ml->setContentsMargins(6, 0, 6, 2);
    ml->setVerticalSpacing(0);
    direct = new QRadioButton(tr("Tx Control"), mode);
    direct->setObjectName(QStringLiteral("RB_Direct"));
    governor = new QRadioButton(tr("Govenor control"), mode);
    governor->setObjectName(QStringLiteral("RB_SpeedGovernor"));
    auto note = [mode](const QString& text) {
        auto* l = new QLabel(text, mode);
        l->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 10px;"));
        return l;
    };
    ml->addWidget(direct, 0, 0);
    ml->addWidget(governor, 0, 1);
    ml->addWidget(note(tr("For Electric Motor")), 1, 0);
    ml->addWidget(note(tr("For Gas/Nitro Engine")), 1, 1);
    layout->addWidget(mode);

    auto* range = new QGroupBox(tr("Throttle Servo Working Range"), form);
    auto* rl = new QHBoxLayout(range);
    rl->setContentsMargins(6, 0, 6, 2);
    const QStringList testNames{"pB_TEST1", "pB_TEST2", "pB_TEST3"};
    const QStringList setNames{"pB_SETMAX", "pB_SETMIN", "pB_SETCUT"};
    const QStringList setCaptions{tr("SET-MAX"), tr("SET-IDEL"), tr("SET-STOP")};
    // One column per throttle position (maximum, idle, stop), each explained by the help on its own.
    for (int i = 0; i < 3; ++i) {
        auto* column = new QWidget(range);
        column->setObjectName(QStringLiteral("Engine_Widget_%1").arg(i + 1));
        auto* cl = new QVBoxLayout(column);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(2);
        tests[size_t(i)] = new QPushButton(tr("TEST"), column);
        tests[size_t(i)]->setObjectName(testNames[i]);
        // Checkable so a running test stays pressed and slotTestButton can label it STOP.
        tests[size_t(i)]->setCheckable(true);
        sets[size_t(i)] = new QPushButton(setCaptions[i], column);
        sets[size_t(i)]->setObjectName(setNames[i]);
        cl->addWidget(tests[size_t(i)]);
        cl->addWidget(sets[size_t(i)]);
        rl->addWidget(column);
    }
    layout->addWidget(range);

    auto* sensorGroup = new QGroupBox(tr("Magnetic Speed Sensor Check"), form);
    sensorGroup->setObjectName(QStringLiteral("Engine_GB_SensorMounting"));
    auto* sg = new QHBoxLayout(sensorGroup);
    sg->setContentsMargins(6, 0, 6, 2);
    sensor = new QProgressBar(sensorGroup);
    sensor->setObjectName(QStringLiteral("progressBar"));
    // update clamps the sensor signal to this 5000 maximum.
    sensor->setRange(0, 5000);
    sensor->setTextVisible(false);
    sensor->setFixedHeight(14);
    sensorCheck = new QLabel(sensorGroup);
    sensorCheck->setObjectName(QStringLiteral("SensorCheck"));
    sg->addWidget(sensor, 1);
    sg->addWidget(sensorCheck);
    layout->addWidget(sensorGroup);

    auto* speed = new QGroupBox(tr("Rotor/Engine Speed"), form);
    speed->setObjectName(QStringLiteral("groupBox"));
    auto* pl = new QGridLayout(speed);
    pl->setContentsMargins(6, 0, 6, 2);
    pl->setVerticalSpacing(1);
    rotorRpm = new QSpinBox(speed);
    rotorRpm->setObjectName(QStringLiteral("sB_RotorRPM"));
    rotorRpm->setRange(800, 3000);
    rotorRpm->setValue(800);
    ratio = new QDoubleSpinBox(speed);
    ratio->setObjectName(QStringLiteral("dsb_Ratio"));
    ratio->setRange(1.0, 20.0);
    ratio->setDecimals(1);
    ratio->setSingleStep(0.1);
    ratio->setValue(10.0);
    engineRpm = new QSpinBox(speed);
    engineRpm->setObjectName(QStringLiteral("sB_EngineRPM"));
    // Never typed: slotReclac computes it, and values outside 6000 to 25000 are clamped, so 800 ×
    // 1.0 shows 6000.
    engineRpm->setRange(6000, 25000);
    engineRpm->setReadOnly(true);
    engineRpm->setButtonSymbols(QAbstractSpinBox::NoButtons);
    engineRpm->setFocusPolicy(Qt::NoFocus);
    engineRpm->setStyleSheet(QStringLiteral("background-color: rgb(226, 230, 235);"));
    pl->addWidget(new QLabel(tr("Rotor RPM"), speed), 0, 0);
    pl->addWidget(new QLabel(tr("Gear Ratio"), speed), 0, 1);
    pl->addWidget(new QLabel(tr("Engine RPM"), speed), 0, 2);
    pl->addWidget(rotorRpm, 1, 0);
    pl->addWidget(ratio, 1, 1);
    pl->addWidget(engineRpm, 1, 2);
    layout->addWidget(speed);

    for (int i = 0; i < 3; ++i) {
        // The command goes out before the labels change; clicked carries the new checked state, so
        // a second click returns the button to TEST.
        connect(tests[size_t(i)], &QPushButton::clicked, this, [this, i](bool checked) {
            sendEngine(TestMax + i);
            slotTestButton(i, checked);
        });
        connect(sets[size_t(i)], &QPushButton::clicked, this, [this, i](bool checked) {
            // A SET click sends its command and then releases every TEST button.
            sendEngine(SetMax + i);
            slotClickButton(checked);
        });
    }
    connect(direct, &QRadioButton::clicked, this, &KivEnginePage::slotWriteEngine);
    connect(governor, &QRadioButton::clicked, this, &KivEnginePage::slotWriteEngine);
    // Either rotor RPM or ratio recomputes engine RPM; the call below fills it once at
    // construction (800 × 10.0 = 8000).
    connect(ratio, &QDoubleSpinBox::valueChanged, this, &KivEnginePage::slotReclac);
    connect(rotorRpm, &QSpinBox::valueChanged, this, &KivEnginePage::slotReclac);
    slotReclac();
    embed();
}

void KivEnginePage::slotTestButton(int index, bool checked)
{
    // Only one test shows as running: every other TEST button is unchecked and relabelled.
    for (int i = 0; i < 3; ++i) {
        if (i == index) {
            tests[size_t(i)]->setText(checked ? tr("STOP") : tr("TEST"));
        } else {
            tests[size_t(i)]->setChecked(false);
            tests[size_t(i)]->setText(tr("TEST"));
        }
    }
}

void KivEnginePage::slotClickButton(bool)
{
    for (QPushButton* t : tests) {
        t->setChecked(false);
        t->setText(tr("TEST"));
    }
}

void KivEnginePage::slotReclac()
{
    // The ratio has one decimal: multiplying in tenths keeps the product exact (800 × 8.2 is
    // 6560, where the binary product is just below it and would truncate to 6559).
    const int ratioTenths = KivConvert::scaledToRange(ratio->value(), 10, 0, std::numeric_limits<int>::max());
    // qint64 keeps rotor RPM times tenths from overflowing before the division, which truncates:
    // 801 × 8.3 gives 66483 / 10 = 6648.
    engineRpm->setValue(int(qint64(rotorRpm->value()) * ratioTenths / 10));
}

void KivEnginePage::slotWriteEngine()
{
    // -1 means no command: the mode byte goes out as the radio buttons set it.
    sendEngine(-1);
}

void KivEnginePage::sendEngine(int command)
{
    KivSerialManager* m = manager();
    if (!m)
        return;
    // A scratch model keeps the test and set commands out of the application model, so markChanged
    // never compares against them.
    auto scratch = std::make_unique<KivAppModel>();
    storeToModel(scratch.get());
    if (command >= 0)
        scratch->engine.setEngineMode(withCommand(scratch->engine.engineMode(), Command(command)));
    m->enqueue(m->factory()->createEngine(scratch->engine));
    // On the main page each engine write is followed by a request for the governor coefficients;
    // the step only writes.
    if (!isStep())
        m->enqueue(m->factory()->createHeader(KivCmd::CMDID_GV1COF_REQUEST));
}

void KivEnginePage::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionEngine& e = m->engine;
    // RPM and ratio are shown only while engineValid is set; the step clears it after showing
    // them, so later updates leave its fields alone until the flag is set again, while the main
    // page re-applies them on every such update.
    if (m->engineValid) {
        rotorRpm->setValue(e.rotorRpm());
        // The stored float is clamped into the box's 1.0 to 20.0 range before it is shown.
        ratio->setValue(KivConvert::clampToRange(e.gearRatio(), ratio->minimum(), ratio->maximum()));
        slotReclac();
        if (isStep())
            m->engineValid = 0;
    }
    // Signals above 5000 simply fill the bar.
    sensor->setValue(qMin<int>(m->engineSensorSignal, sensor->maximum()));
    (e.engineMode() & KivSectionEngine::governorBit ? governor : direct)->setChecked(true);
    // Mode bit 1 (0x02) set selects the no-signal picture and tooltip.
    const bool sensorOk = !(e.engineMode() & 0x02);
    sensorCheck->setPixmap(QPixmap(sensorOk ? QStringLiteral(":/png/Resources/Engine/true.png") : QStringLiteral(":/png/Resources/Engine/false.png")));
    sensorCheck->setToolTip(sensorOk ? tr("Sensor signal OK") : tr("No sensor signal"));
}

void KivEnginePage::markChanged(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionEngine& e = m->engine;
    // Only the governor bit of the mode is compared; command and sensor bits are ignored.
    const bool gov = e.engineMode() & KivSectionEngine::governorBit;
    markWidget(governor->isChecked() == gov, governor);
    markWidget(direct->isChecked() == !gov, direct);
    markWidget(rotorRpm->value() == e.rotorRpm(), rotorRpm);
    // Compared in tenths, so a stored 8.24 matches a shown 8.2; a NaN or infinite stored ratio is
    // always marked.
    markWidget(std::isfinite(e.gearRatio()) && KivConvert::roundToInt(ratio->value() * 10) == KivConvert::roundToInt(double(e.gearRatio()) * 10),
               ratio); // shown to one decimal
}

void KivEnginePage::storeToModel(KivAppModel* model) const
{
    if (!model)
        return;
    KivSectionEngine& e = model->engine;
    // The computed engine RPM is stored alongside the rotor RPM and ratio it came from.
    e.storeEngineSpeed(quint32(engineRpm->value()));
    e.setRotorRpm(quint16(rotorRpm->value()));
    e.setGearRatio(float(ratio->value()));
    // The mode is rebuilt from the governor bit alone, so any command or sensor bits in the model
    // are cleared.
    e.setEngineMode(governor->isChecked() ? KivSectionEngine::governorBit : 0);
}

// WRITE (main page) also asks for the governor coefficients the controller derives; the step's
// NEXT does not.
void KivEnginePage::queueWrites(KivSerialManager* manager, KivAppModel* model, bool forStep)
{
    // Built from the section storeToModel just filled.
    manager->enqueue(manager->factory()->createEngine(model->engine));
    if (!forStep)
        manager->enqueue(manager->factory()->createHeader(KivCmd::CMDID_GV1COF_REQUEST));
}

QList<quint16> KivEnginePage::readRequests() const
{
    return {KivCmd::CMDID_ENGINE_REQUEST};
}

// Fully shown: the controller's speed sensor is polled while the page is up. The step keeps the
// queue: it holds the writes the previous step's NEXT queued as this page faded in, which the
// Engine state sends before its first poll.
QVariant KivEnginePage::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const bool shown = becomesCurrent(change, value);
    onItemChange(change, value);
    if (shown && manager()) {
        if (!isStep())
            manager()->clearQueue();
        // Switches the link so the engine state polls the speed sensor while the page is up.
        manager()->changeState(KivEngineState::instance());
    }
    return QGraphicsWidget::itemChange(change, value);
}

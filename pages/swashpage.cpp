/*
 * Edits the controller's swashplate section and shows the live servo outputs. buildForm() lays out
 * the type radio buttons, a rotation spin box tied to a slider, four servo rows and three mix
 * controls. update() copies the model's section into these widgets, markChanged() passes each
 * widget to markWidget with whether it agrees with the section, and storeToModel() writes the
 * widgets back. All three index the typeCodes and directionBits tables in the same order, so they
 * agree. update() also refreshes the servo outputs from the model's servo-place section, and
 * itemChange() switches the serial manager's state and redraws once the page is fully shown.
 */
#include "pages/swashpage.h"

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "shell/pushbutton.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

QSpinBox* spin(const QString& name, int min, int max, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(min, max);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// The first two picture slots get the off image and the next two the on image, and the button is
// sized to the off image.
KivPushButton* toggle(const QString& name, const QString& off, const QString& on, QWidget* parent)
{
    auto* b = new KivPushButton(parent);
    b->setObjectName(name);
    b->setCheckable(true);
    const QPixmap normal(off), reversed(on);
    b->setPictures(normal, normal, reversed, reversed, QPixmap());
    b->setFixedSize(normal.size());
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

const QString swashPictures = QStringLiteral(":/png/Resources/swash/");

} // namespace

KivSwashPage::KivSwashPage(KivCommunicationController* controller, Kind kind)
    : KivConfigPage(controller, kind, kind == Kind::Main ? QStringLiteral("SwashPage") : QStringLiteral("Step4Page"),
                    tr("SWASHPLATE"), tr("WIZARD STEP 4/8"), QStringLiteral("pB_DEFAULT"))
{
    buildForm();
    embed();
}

void KivSwashPage::buildForm()
{
    auto* form = new QWidget(m_body);
    form->setObjectName(QStringLiteral("Swash"));
    m_bodyLayout->addWidget(form);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    auto* typeGroup = new QGroupBox(tr("Swash Type"), form);
    typeGroup->setObjectName(QStringLiteral("GB_SWAHTYPE"));
    auto* tg = new QGridLayout(typeGroup);
    tg->setContentsMargins(6, 2, 6, 2);
    tg->setVerticalSpacing(0);
    m_types = new QButtonGroup(this);
    const QStringList names{"RB_H1", "RB_H3", "RB_H140", "RB_HE3", "RB_H4", "RB_HR3"};
    const QStringList captions{"H1", "H3", "H140", "HE3", "H4", "HR-3"};
    // Button id i matches index i in typeButtons and typeCodes. The grid puts three buttons per
    // row; for example, i = 4 (H4) sits at row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        typeButtons[size_t(i)] = new QRadioButton(captions[i], typeGroup);
        typeButtons[size_t(i)]->setObjectName(names[i]);
        m_types->addButton(typeButtons[size_t(i)], i);
        tg->addWidget(typeButtons[size_t(i)], i / 3, i % 3);
    }
    top->addWidget(typeGroup, 3);

    auto* rotationGroup = new QGroupBox(tr("Rotation"), form);
    rotationGroup->setObjectName(QStringLiteral("GB_ROTATION"));
    auto* rg = new QVBoxLayout(rotationGroup);
    rg->setContentsMargins(6, 2, 6, 2);
    rg->setSpacing(0);
    rotation = spin(QStringLiteral("SB_Rotation"), -360, 360, rotationGroup);
    rotation->setSuffix(QStringLiteral("\u00B0"));
    rotationSlider = new QSlider(Qt::Horizontal, rotationGroup);
    rotationSlider->setObjectName(QStringLiteral("Slider_Rotation"));
    rotationSlider->setRange(-360, 360);
    rg->addWidget(rotation);
    rg->addWidget(rotationSlider);
    // These two connections mirror the slider and the spin box. The loop stops because setValue
    // with an unchanged value emits no valueChanged.
    connect(rotationSlider, &QSlider::valueChanged, rotation, &QSpinBox::setValue);
    connect(rotation, &QSpinBox::valueChanged, rotationSlider, &QSlider::setValue);
    top->addWidget(rotationGroup, 2);
    layout->addLayout(top);

    auto* servoGroup = new QGroupBox(tr("Swashplate Servos"), form);
    servoGroup->setObjectName(QStringLiteral("GB_ServoDirection"));
    auto* sg = new QGridLayout(servoGroup);
    sg->setContentsMargins(6, 0, 6, 2);
    sg->setVerticalSpacing(1);
    const QStringList heads{tr("Direction"), tr("Trim"), tr("Current Output")};
    for (int c = 0; c < 3; ++c) {
        auto* head = new QLabel(heads[c], servoGroup);
        head->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 11px;"));
        head->setAlignment(Qt::AlignCenter);
        sg->addWidget(head, 0, c + 1);
    }
    const QStringList dirNames{"pB_AUXFlags", "pB_PitchFlags", "pB_ElevFlags", "pB_AileFlags"};
    const QStringList trimNames{"SB_TRIMLEFT", "SB_TRIMFRONT", "SB_TRIMRIGHT", "SB_TRIMBACK"};
    const QStringList outputNames{"Place1", "Place2", "Place5", "Place4"};
    // Servo row i + 1 holds picture S(i+1), the direction toggle, the trim and the output.
    // update(), markChanged() and storeToModel() use the same index i with directionBits and with
    // the trim order left, front, right, back.
    for (int i = 0; i < 4; ++i) {
        auto* picture = new QLabel(servoGroup);
        picture->setPixmap(QPixmap(swashPictures + QStringLiteral("S%1.png").arg(i + 1)));
        sg->addWidget(picture, i + 1, 0);
        Servo& s = servos[size_t(i)];
        s.direction = toggle(dirNames[i], swashPictures + QStringLiteral("NORM.png"), swashPictures + QStringLiteral("REV.png"), servoGroup);
        s.trim = spin(trimNames[i], -100, 100, servoGroup);
        // The output box is read-only and cannot take focus: update() fills it from the
        // servo-place section, and nothing is written back from it.
        s.output = spin(outputNames[i], -9999, 9999, servoGroup);
        s.output->setReadOnly(true);
        s.output->setButtonSymbols(QAbstractSpinBox::NoButtons);
        s.output->setFocusPolicy(Qt::NoFocus);
        s.output->setStyleSheet(QStringLiteral("background-color: rgb(226, 230, 235);"));
        sg->addWidget(s.direction, i + 1, 1, Qt::AlignCenter);
        sg->addWidget(s.trim, i + 1, 2);
        sg->addWidget(s.output, i + 1, 3);
    }
    layout->addWidget(servoGroup);

    auto* mixGroup = new QGroupBox(tr("Swash Mix"), form);
    mixGroup->setObjectName(QStringLiteral("GB_ServoMix"));
    auto* mg = new QGridLayout(mixGroup);
    mg->setContentsMargins(6, 0, 6, 2);
    mg->setVerticalSpacing(0);
    static const char* const mixCaptions[] = {QT_TR_NOOP("AILE"), QT_TR_NOOP("ELEV"), QT_TR_NOOP("PITCH")};
    const QStringList mixNames{"sB_AileMix", "sB_ElevMix", "sB_Pitch"};
    const QStringList signNames{"DPB_AileSign", "DPB_ElevSign", "DPB_PitchSign"};
    // Mix i occupies columns 2i and 2i + 1, sign then magnitude, under a caption spanning both.
    // The captions are marked with QT_TR_NOOP for extraction and translated here by tr().
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(tr(mixCaptions[i]), mixGroup);
        caption->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 11px;"));
        mg->addWidget(caption, 0, 2 * i, 1, 2, Qt::AlignCenter);
        Mix& m = mixes[size_t(i)];
        m.sign = toggle(signNames[i], swashPictures + QStringLiteral("PLUS.png"), swashPictures + QStringLiteral("MINUS.png"), mixGroup);
        m.sign->setToolTip(tr("Sign of the mix"));
        m.magnitude = spin(mixNames[i], 0, 100, mixGroup);
        mg->addWidget(m.sign, 1, 2 * i);
        mg->addWidget(m.magnitude, 1, 2 * i + 1);
    }
    layout->addWidget(mixGroup);
}

void KivSwashPage::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionSwashplate& s = m->swashplate;
    if (m->swashplateValid) {
        // The section's type code is looked up in typeCodes and its index picks the button; a code
        // missing from the table goes to the else branch.
        const auto code = std::find(typeCodes.begin(), typeCodes.end(), s.swashType());
        if (code != typeCodes.end()) {
            typeButtons[size_t(code - typeCodes.begin())]->setChecked(true);
        } else { // no button for another value: none checked
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // while all six buttons are cleared and then restored.
            m_types->setExclusive(false);
            for (QRadioButton* b : typeButtons)
                b->setChecked(false);
            m_types->setExclusive(true);
        }
        for (size_t i = 0; i < servos.size(); ++i)
            servos[i].direction->setCheckedShown(s.servoDirection() & directionBits[i]);
        servos[0].trim->setValue(s.trimLeft());
        servos[1].trim->setValue(s.trimFront());
        servos[2].trim->setValue(s.trimRight());
        servos[3].trim->setValue(s.trimBack());
        // Each signed mix splits into a magnitude and a sign. For example, -35 shows 35 with the
        // sign button checked, and 0 shows 0 with the sign unchecked.
        const std::array<qint8, 3> values{s.aileMix(), s.elevMix(), s.pitchMix()};
        for (size_t i = 0; i < mixes.size(); ++i) {
            mixes[i].magnitude->setValue(std::abs(int(values[i])));
            mixes[i].sign->setCheckedShown(values[i] < 0);
        }
        // The rotation is set on the slider; the connection made in buildForm() passes it on to
        // the spin box.
        rotationSlider->setValue(s.rotation());
        if (isStep())
            m->swashplateValid = 0; // the step shows received values once
    }
    // This sits outside the validity check, so every update applies it. The aileron and elevator
    // mixes are disabled while the flybarless flag is set; the pitch mix stays enabled.
    mixes[0].magnitude->setEnabled(!m->flybarlessFlag);
    mixes[1].magnitude->setEnabled(!m->flybarlessFlag);

    const KivSectionServoPlace& p = m->servoPlace;
    // Servo-place readings map in the order place2, place3, place6, place5 onto servo rows 0 to 3.
    // The main page divides by 16 with integer division, truncating toward zero: 100 shows 6 and
    // -100 shows -6. The step shows the raw value. The outputs refresh whether or not
    // swashplateValid is set.
    const std::array<qint16, 4> places{p.place2(), p.place3(), p.place6(), p.place5()};
    for (size_t i = 0; i < servos.size(); ++i)
        servos[i].output->setValue(isStep() ? places[i] : places[i] / 16);
}

void KivSwashPage::markChanged(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionSwashplate& s = m->swashplate;
    // A type without a button shows none checked, and the write would store "no type": then
    // every type button shows the change.
    quint8 chosen = KivSectionSwashplate::typeNone;
    // The last checked button wins, and none checked leaves typeNone.
    for (size_t i = 0; i < typeButtons.size(); ++i)
        if (typeButtons[i]->isChecked())
            chosen = typeCodes[i];
    // For example, if the section holds a code that is not in typeCodes and no button is checked,
    // unshownType is true and all six buttons disagree. If the section itself holds typeNone,
    // unshownType is false and each button is compared as usual.
    const bool unshownType = chosen == KivSectionSwashplate::typeNone && s.swashType() != chosen;
    for (size_t i = 0; i < typeButtons.size(); ++i)
        markWidget(!unshownType && typeButtons[i]->isChecked() == (s.swashType() == typeCodes[i]), typeButtons[i]);
    for (size_t i = 0; i < servos.size(); ++i)
        markWidget(servos[i].direction->isChecked() == bool(s.servoDirection() & directionBits[i]), servos[i].direction);
    const std::array<qint8, 4> trims{s.trimLeft(), s.trimFront(), s.trimRight(), s.trimBack()};
    for (size_t i = 0; i < servos.size(); ++i)
        markWidget(servos[i].trim->value() == trims[i], servos[i].trim);
    const std::array<qint8, 3> values{s.aileMix(), s.elevMix(), s.pitchMix()};
    for (size_t i = 0; i < mixes.size(); ++i) {
        // A zero mix agrees with an unchecked sign, matching how update() shows it.
        markWidget(mixes[i].magnitude->value() == std::abs(int(values[i])), mixes[i].magnitude);
        markWidget(mixes[i].sign->isChecked() == (values[i] < 0), mixes[i].sign);
    }
    markWidget(rotation->value() == s.rotation(), rotation);
}

void KivSwashPage::storeToModel(KivAppModel* model) const
{
    if (!model)
        return;
    KivSectionSwashplate& s = model->swashplate;
    // With no button checked, typeNone is stored, the same value markChanged() computes.
    quint8 type = KivSectionSwashplate::typeNone;
    for (size_t i = 0; i < typeButtons.size(); ++i)
        if (typeButtons[i]->isChecked())
            type = typeCodes[i];
    s.setSwashType(type);
    quint8 directions = 0;
    for (size_t i = 0; i < servos.size(); ++i)
        if (servos[i].direction->isChecked())
            directions |= directionBits[i];
    s.setServoDirection(directions);
    // A checked sign negates the magnitude: 35 with the sign checked stores -35. The magnitude
    // range 0..100 fits in qint8.
    auto mix = [this](size_t i) { return qint8(mixes[i].sign->isChecked() ? -mixes[i].magnitude->value() : mixes[i].magnitude->value()); };
    s.setAileMix(mix(0));
    s.setElevMix(mix(1));
    s.setPitchMix(mix(2));
    // Trims are limited to -100..100 by their spin boxes, so the qint8 casts do not wrap.
    s.setTrimLeft(qint8(servos[0].trim->value()));
    s.setTrimFront(qint8(servos[1].trim->value()));
    s.setTrimRight(qint8(servos[2].trim->value()));
    s.setTrimBack(qint8(servos[3].trim->value()));
    s.storeRotation(qint16(rotation->value()));
}

void KivSwashPage::queueWrites(KivSerialManager* manager, KivAppModel* model, bool)
{
    // Queues one swashplate write built from the model's section; the step flag is ignored.
    manager->enqueue(manager->factory()->createSwashplate(model->swashplate));
}

QList<quint16> KivSwashPage::readRequests() const
{
    return {KivCmd::CMDID_SWASHPLATE_REQUEST};
}

// Fully shown: the controller is polled for the servo positions while the page is up (the step
// just reads), and the page shows the model at once. The step keeps the queue: it holds the
// writes the previous step's NEXT queued as this page faded in.
QVariant KivSwashPage::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const bool shown = becomesCurrent(change, value);
    onItemChange(change, value);
    // With no serial manager, nothing is polled or redrawn, and only the base handling runs.
    if (shown && manager()) {
        if (isStep()) {
            manager()->changeState(KivReadState::instance());
        } else {
            // On the main page, the queue is emptied before switching to the servo-place state, so
            // any writes still pending are dropped.
            manager()->clearQueue();
            manager()->changeState(KivServoPlaceState::instance());
        }
        // update() returns at once for a null or non-app model, because of its dynamic_cast check.
        update(appModel());
    }
    return QGraphicsWidget::itemChange(change, value);
}

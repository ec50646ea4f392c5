/*
 * Builds the autopilot settings page and moves values between its boxes and the model's autoPilot
 * and notchSet sections. The page has a row of three column captions over four groups whose boxes
 * share one column grid. update copies both sections into the boxes. markChanged passes markWidget
 * whether each box still matches the model. storeToModel writes the boxes back, and queueWrites
 * enqueues the two sections held by the model. The three gain boxes are connected to slots that
 * recompute the IFD ratio boxes whenever a gain changes.
 */
#include "pages/autopilotpage.h"

#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "sections/convert.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Widths that line the columns of the four groups up under one header.
constexpr int captionWidth = 140;
constexpr int boxWidth = 58;
constexpr int columnSpacing = 4;
// groupMargin is also the left offset in the header's margin sum, so the header has to change with
// it.
constexpr int groupMargin = 6;

// An integer box from 1 to max, with no arrows and fixed to the box column width. Because QSpinBox
// clamps, a stored word of 0 shows as 1, and markChanged then reports it as differing.
QSpinBox* gainBox(const QString& name, int max, int initial, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, max);
    box->setValue(initial);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(boxWidth);
    return box;
}

// Every float box shows exactly one decimal, which showsTenths and tenthsByte both rely on.
QDoubleSpinBox* valueBox(const QString& name, double min, double max, double step, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(boxWidth);
    return box;
}

// A read-only, frameless line edit with no focus serves as a row caption. The cursor is put back
// at 0 so text wider than 140 shows from its start.
QLineEdit* rowCaption(const QString& name, const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFixedWidth(captionWidth);
    edit->setCursorPosition(0);
    edit->setStyleSheet(QStringLiteral("background: transparent; color: rgb(43, 52, 64); font-size: 10px;"));
    return edit;
}

// Column 0 holds the caption and columns 1 to 3 the boxes. Column 4 takes all spare width, so the
// boxes stay packed under the header captions.
QGridLayout* columnGrid(QGroupBox* group)
{
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(groupMargin, 0, groupMargin, 3);
    grid->setHorizontalSpacing(columnSpacing);
    grid->setVerticalSpacing(4);
    grid->setColumnMinimumWidth(0, captionWidth);
    for (int c = 1; c <= 3; ++c)
        grid->setColumnMinimumWidth(c, boxWidth);
    grid->setColumnStretch(4, 1);
    return grid;
}

// Whether a box shows `value` as its one decimal would: NaN, infinities and values beyond
// the box's range never do.
bool showsTenths(const QDoubleSpinBox* box, double value)
{
    // Compares at tenths after rounding: stored 1.04 gives 10 and a box at 1.0 gives 10, a match;
    // stored 1.06 gives 11, a mismatch.
    return std::isfinite(value) && KivConvert::roundToInt(value * 10) == KivConvert::roundToInt(box->value() * 10);
}

quint8 tenthsByte(const QDoubleSpinBox* box)
{
    // Notch values are held as tenths in a byte, the inverse of update's division by 10: a box at
    // 3.5 stores 35, and the 7.0 maximum stores 70.
    return quint8(KivConvert::scaledToRange(box->value(), 10, 0, 255));
}

} // namespace

// buildForm must run before m_floats is filled, since it creates the boxes the table points to.
// Each entry pairs a box with its section getter and setter, so update, markChanged and
// storeToModel loop over all twelve alike.
KivFormAutoPilot::KivFormAutoPilot(KivCommunicationController* controller)
    : KivConfigPage(controller, Kind::Main, QStringLiteral("AutoPilotPage"), tr("AUTOPILOT"), QString(),
                    QStringLiteral("pB_DEFAULT"))
{
    content()->setWindowTitle(tr("AutoPilot"));
    buildForm();
    m_floats = {
        {pitchI, &KivSectionAutoPilot::autoValue2, &KivSectionAutoPilot::setAutoValue2},
        {pitchV, &KivSectionAutoPilot::autoValue3, &KivSectionAutoPilot::setAutoValue3},
        {rollI, &KivSectionAutoPilot::autoValue5, &KivSectionAutoPilot::setAutoValue5},
        {rollV, &KivSectionAutoPilot::autoValue6, &KivSectionAutoPilot::setAutoValue6},
        {verticalI, &KivSectionAutoPilot::autoValue8, &KivSectionAutoPilot::setAutoValue8},
        {verticalV, &KivSectionAutoPilot::autoValue9, &KivSectionAutoPilot::setAutoValue9},
        {speedPitch, &KivSectionAutoPilot::autoValue13, &KivSectionAutoPilot::setAutoValue13},
        {speedRoll, &KivSectionAutoPilot::autoValue14, &KivSectionAutoPilot::setAutoValue14},
        {accPitch, &KivSectionAutoPilot::autoValue15, &KivSectionAutoPilot::setAutoValue15},
        {accRoll, &KivSectionAutoPilot::autoValue16, &KivSectionAutoPilot::setAutoValue16},
        {pitchQ, &KivSectionAutoPilot::autoValue17, &KivSectionAutoPilot::setAutoValue17},
        {rollQ, &KivSectionAutoPilot::autoValue18, &KivSectionAutoPilot::setAutoValue18},
    };
    embed();
}

void KivFormAutoPilot::buildForm()
{
    auto* form = new QWidget(m_body);
    form->setObjectName(QStringLiteral("AutoPilot"));
    m_bodyLayout->addWidget(form);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);

    // Column captions over the boxes of every group.
    auto* header = new QHBoxLayout;
    // The offset is 6 + 1 + 140 + 4 = 151, which puts the first caption over box column 1 of each
    // group.
    header->setContentsMargins(groupMargin + 1 + captionWidth + columnSpacing, 0, 0, 0);
    header->setSpacing(columnSpacing);
    const QStringList columns{tr("Front/Back"), tr("Left/Right"), tr("Vertical")};
    for (const QString& c : columns) {
        auto* label = new QLabel(c, form);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(boxWidth);
        label->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 10px;"));
        header->addWidget(label);
    }
    header->addStretch();
    layout->addLayout(header);

    auto* basic = new QGroupBox(tr("Basic Parameters"), form);
    basic->setObjectName(QStringLiteral("groupBox_2"));
    QGridLayout* bg = columnGrid(basic);
    // Pitch and roll gains range up to 1000 and start at 130; the vertical gain ranges up to 100
    // and starts at 50.
    pitchGain = gainBox(QStringLiteral("Pitch_Gain"), 1000, 130, basic);
    rollGain = gainBox(QStringLiteral("Roll_Gain"), 1000, 130, basic);
    verticalGain = gainBox(QStringLiteral("Vertical_Gain"), 100, 50, basic);
    bg->addWidget(rowCaption(QStringLiteral("lineEdit"), tr("High Frequency Gain(HFG)"), basic), 0, 0);
    bg->addWidget(pitchGain, 0, 1);
    bg->addWidget(rollGain, 0, 2);
    bg->addWidget(verticalGain, 0, 3);
    layout->addWidget(basic);

    auto* advance = new QGroupBox(tr("Advance Parameters"), form);
    QGridLayout* ag = columnGrid(advance);
    pitchV = valueBox(QStringLiteral("SB_PitchV"), 0.1, 2.0, 0.1, advance);
    rollV = valueBox(QStringLiteral("SB_RollV"), 0.1, 2.0, 0.1, advance);
    verticalV = valueBox(QStringLiteral("SB_VerticalV"), 0.1, 5.0, 0.1, advance);
    // Only pitchV gets a start value here. The other boxes take their minimum, because the range
    // clamps the default 0, so rollV starts at 0.1.
    pitchV->setValue(1.5);
    pitchQ = valueBox(QStringLiteral("SB_PitchQ"), 0.0, 1000.0, 0.1, advance);
    rollQ = valueBox(QStringLiteral("SB_RollQ"), 0.0, 1000.0, 0.1, advance);
    pitchI = valueBox(QStringLiteral("SB_PitchI"), 0.0, 1000.0, 0.1, advance);
    rollI = valueBox(QStringLiteral("SB_RollI"), 0.0, 1000.0, 0.1, advance);
    // verticalI steps by 1.0 and is normally set through SlotGainChanged; the box clamps the
    // result to 0.1..50.
    verticalI = valueBox(QStringLiteral("SB_VerticalI"), 0.1, 50.0, 1.0, advance);
    paramA = valueBox(QStringLiteral("DSB_ParamA"), 0.0, 7.0, 0.1, advance);
    paramB = valueBox(QStringLiteral("DSB_ParamB"), 0.0, 7.0, 0.1, advance);
    paramC = valueBox(QStringLiteral("DSB_ParamC"), 0.0, 7.0, 0.1, advance);
    const QStringList rowNames{"lineEdit_7", "lineEdit_10", "lineEdit_2", "lineEdit_3"};
    const QStringList rowTexts{tr("Low Frequency Gain(LFG)"), tr("AVD Ratio (ADR)"), tr("IFD Ratio  (IDR)"),
                               tr("Oscillation Filter(Hz)")};
    // The ADR row has no vertical box; the nullptr entry is skipped, so that grid cell stays
    // empty.
    const QList<QList<QDoubleSpinBox*>> rows{{pitchV, rollV, verticalV}, {pitchQ, rollQ, nullptr},
                                             {pitchI, rollI, verticalI}, {paramA, paramB, paramC}};
    for (int r = 0; r < rows.size(); ++r) {
        ag->addWidget(rowCaption(rowNames[r], rowTexts[r], advance), r, 0);
        for (int c = 0; c < 3; ++c)
            if (QDoubleSpinBox* box = rows[r][c])
                ag->addWidget(box, r, c + 1);
    }
    layout->addWidget(advance);

    // The two limits: the unit stands where the other groups have their row caption.
    const auto limitGroup = [&](const QString& name, const QString& title, const QString& unit, QDoubleSpinBox*& pitch, const QString& pitchName,
                                double pitchMax, QDoubleSpinBox*& roll, const QString& rollName, double rollMax,
                                double min, double initial) {
        auto* group = new QGroupBox(title, form);
        group->setObjectName(name);
        QGridLayout* g = columnGrid(group);
        auto* unitLabel = new QLabel(unit, group);
        unitLabel->setFixedWidth(captionWidth);
        unitLabel->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 10px;"));
        // Both boxes of a limit group share its minimum and start value and differ only in
        // maximum. Speed runs from 1.0 to 20 for pitch and 15 for roll, starting at 10.0.
        // Acceleration runs from 0.5 to 3.0 for both, starting at 1.5.
        pitch = valueBox(pitchName, min, pitchMax, 0.1, group);
        roll = valueBox(rollName, min, rollMax, 0.1, group);
        pitch->setValue(initial);
        roll->setValue(initial);
        g->addWidget(unitLabel, 0, 0);
        g->addWidget(pitch, 0, 1);
        g->addWidget(roll, 0, 2);
        layout->addWidget(group);
    };
    limitGroup(QStringLiteral("GB_MAXSPEED"), tr("MAX Speed"), tr("m/s"), speedPitch, QStringLiteral("Speed_Pitch"), 20.0, speedRoll,
               QStringLiteral("Speed_Roll"), 15.0, 1.0, 10.0);
    limitGroup(QStringLiteral("GB_MAXACC"), tr("MAX Accelerate"), tr("m/s^2"), accPitch, QStringLiteral("AccPitch"), 3.0, accRoll, QStringLiteral("AccRoll"),
               3.0, 0.5, 1.5);
    layout->addStretch();

    // The connections mean any gain change, including one made by update, overwrites the matching
    // IFD ratio box.
    connect(verticalGain, &QSpinBox::valueChanged, this, &KivFormAutoPilot::SlotGainChanged);
    connect(pitchGain, &QSpinBox::valueChanged, this, &KivFormAutoPilot::PitchGainChanged);
    connect(rollGain, &QSpinBox::valueChanged, this, &KivFormAutoPilot::RollGainChanged);
    // The IFD ratios start where the gains put them.
    PitchGainChanged(pitchGain->value());
    RollGainChanged(rollGain->value());
    SlotGainChanged(verticalGain->value());
}

void KivFormAutoPilot::SlotGainChanged(int value)
{
    verticalI->setValue(value * verticalFactor);
}

void KivFormAutoPilot::PitchGainChanged(int value)
{
    // Example: a gain of 130 gives 0.742857, shown as 0.7; the maximum gain of 1000 gives about
    // 5.7, within the box's 0..1000 range.
    pitchI->setValue(value / 175.0);
}

void KivFormAutoPilot::RollGainChanged(int value)
{
    rollI->setValue(value / 175.0);
}

void KivFormAutoPilot::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionAutoPilot& a = m->autoPilot;
    // The gains first: they move the IFD ratios, which then take their own stored values.
    pitchGain->setValue(a.autoWord1());
    rollGain->setValue(a.autoWord2());
    verticalGain->setValue(a.autoWord3());
    for (const FloatField& f : m_floats)
        f.box->setValue(KivConvert::clampToRange((a.*f.get)(), f.box->minimum(), f.box->maximum()));
    const KivSectionNotchSet& n = m->notchSet;
    // A notch byte of 35 shows as 3.5; any byte above 70 is clamped by the box to 7.0.
    paramA->setValue(n.notch1 / 10.0);
    paramB->setValue(n.notch2 / 10.0);
    paramC->setValue(n.notch3 / 10.0);
}

void KivFormAutoPilot::markChanged(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionAutoPilot& a = m->autoPilot;
    // Integer boxes compare exactly, float boxes compare at one decimal through showsTenths, and
    // notch boxes compare as tenths bytes.
    markWidget(pitchGain->value() == a.autoWord1(), pitchGain);
    markWidget(rollGain->value() == a.autoWord2(), rollGain);
    markWidget(verticalGain->value() == a.autoWord3(), verticalGain);
    for (const FloatField& f : m_floats)
        markWidget(showsTenths(f.box, double((a.*f.get)())), f.box);
    const KivSectionNotchSet& n = m->notchSet;
    markWidget(tenthsByte(paramA) == n.notch1, paramA);
    markWidget(tenthsByte(paramB) == n.notch2, paramB);
    markWidget(tenthsByte(paramC) == n.notch3, paramC);
}

void KivFormAutoPilot::storeToModel(KivAppModel* model) const
{
    if (!model)
        return;
    KivSectionAutoPilot& a = model->autoPilot;
    // The casts cannot overflow, since the gain boxes keep their values within 1..1000.
    a.setAutoWord1(quint16(pitchGain->value()));
    a.setAutoWord2(quint16(rollGain->value()));
    a.setAutoWord3(quint16(verticalGain->value()));
    for (const FloatField& f : m_floats)
        (a.*f.set)(float(f.box->value()));
    KivSectionNotchSet& n = model->notchSet;
    n.notch1 = tenthsByte(paramA);
    n.notch2 = tenthsByte(paramB);
    n.notch3 = tenthsByte(paramC);
}

QList<quint16> KivFormAutoPilot::readRequests() const
{
    // Requests the autopilot section, then the notch section.
    return {KivCmd::CMDID_AUTOPILOT_REQUEST, KivCmd::CMDID_NOTCHSET_REQUEST};
}

void KivFormAutoPilot::queueWrites(KivSerialManager* manager, KivAppModel* model, bool)
{
    // Sends what is in the model rather than what the boxes show, so box edits reach the
    // controller only after storeToModel has copied them across.
    manager->enqueue(manager->factory()->createAutoPilot(model->autoPilot));
    manager->enqueue(manager->factory()->createNotchSet(model->notchSet));
}

/*
 * Builds the gimbal page for the pitch and roll axes, giving each axis three travel boxes
 * (maximum, centre, minimum), a gain box and a NORM/REV direction button. The gimbal section
 * stores travel in tenths and each gain as ten times the shown value, with the sign carrying the
 * direction. update divides these into the widgets, storeToModel multiplies them back, and
 * markChanged compares using the same conversions. readRequests asks for the gimbal section and
 * queueWrites sends it whole.
 */
#include "pages/gimbalpage.h"

#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "sections/convert.h"
#include "shell/pushbutton.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// These widths are shared by the header grid and both group grids, so the axis pictures sit over
// their value columns.
constexpr int captionWidth = 90;
constexpr int columnWidth = 96;

QSpinBox* travelBox(const QString& name, int limit, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The maximum and minimum boxes take a limit of 150 and the centre box 100, each symmetric
    // about zero.
    box->setRange(-limit, limit);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(columnWidth);
    return box;
}

QLabel* rowCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(captionWidth);
    label->setStyleSheet(QStringLiteral("color: rgb(43, 52, 64); font-size: 11px;"));
    return label;
}

QGridLayout* columnGrid(QGroupBox* group)
{
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 0, 6, 3);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(0, captionWidth);
    grid->setColumnMinimumWidth(1, columnWidth);
    grid->setColumnMinimumWidth(2, columnWidth);
    // Column 3 takes the spare width, which keeps the two value columns at their minimum width on
    // the left.
    grid->setColumnStretch(3, 1);
    return grid;
}

// Whether `box` shows the travel `tenths` as the page does (integer division by ten).
bool showsTravel(const QSpinBox* box, qint32 tenths)
{
    // The division truncates toward zero, so a stored 157 and a stored 150 both match a box
    // showing 15, and -157 matches -15.
    return box->value() == tenths / 10;
}

} // namespace

double KivFormGimbal::shownGain(float stored)
{
    // The sign is dropped here because it only sets the direction button. A stored -253.0 gives
    // 25.3, which lies within the box's 0 to 100.
    return KivConvert::clampToRange(std::fabs(double(stored)) / 10.0, 0.0, 100.0);
}

float KivFormGimbal::storedGain(double shown, bool normal)
{
    // A reversed zero is stored as a negated zero, as the controller has always been sent it.
    return float((normal ? shown : -shown) * 10.0);
}

KivFormGimbal::KivFormGimbal(KivCommunicationController* controller)
    : KivConfigPage(controller, Kind::Main, QStringLiteral("GimbalPage"), tr("GIMBAL"), QString())
{
    buildForm();
    embed();
}

void KivFormGimbal::buildForm()
{
    auto* form = new QWidget(m_body);
    form->setObjectName(QStringLiteral("Gimbal"));
    m_bodyLayout->addWidget(form);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    // The axes over their columns: the camera tilting (pitch) and rolling.
    auto* header = new QGridLayout;
    header->setContentsMargins(7, 0, 7, 0);
    header->setHorizontalSpacing(8);
    header->setVerticalSpacing(0);
    header->setColumnMinimumWidth(0, captionWidth);
    header->setColumnMinimumWidth(1, columnWidth);
    header->setColumnMinimumWidth(2, columnWidth);
    header->setColumnStretch(3, 1);
    const QStringList pictures{QStringLiteral("F1"), QStringLiteral("F2")};
    const QStringList names{tr("Pitch"), tr("Roll")};
    for (int i = 0; i < 2; ++i) {
        auto* picture = new QLabel(form);
        picture->setObjectName(QStringLiteral("label_F%1").arg(i + 1));
        // The pictures load from the resources ":/png/Resources/F1.png" for pitch and
        // ":/png/Resources/F2.png" for roll.
        picture->setPixmap(QPixmap(QStringLiteral(":/png/Resources/%1.png").arg(pictures[i])));
        picture->setAlignment(Qt::AlignCenter);
        auto* name = new QLabel(names[i], form);
        name->setAlignment(Qt::AlignCenter);
        name->setStyleSheet(QStringLiteral("color: rgb(43, 52, 64); font-size: 11px; font-weight: bold;"));
        header->addWidget(picture, 0, i + 1);
        header->addWidget(name, 1, i + 1);
    }
    layout->addLayout(header);

    auto* travel = new QGroupBox(tr("Servo Travel Limit"), form);
    travel->setObjectName(QStringLiteral("groupBox"));
    QGridLayout* tg = columnGrid(travel);
    auto* gain = new QGroupBox(tr("Control Gain"), form);
    gain->setObjectName(QStringLiteral("groupBox_3"));
    QGridLayout* gg = columnGrid(gain);
    const QStringList prefixes{QStringLiteral("Pitch"), QStringLiteral("Roll")};
    const QStringList signNames{QStringLiteral("DPB_PITCH_SIGN"), QStringLiteral("DPB_ROLL_SIGN")};
    const QPixmap normal(QStringLiteral(":/png/Resources/NORM.png"));
    const QPixmap reversed(QStringLiteral(":/png/Resources/REV.png"));
    tg->addWidget(rowCaption(tr("MAX"), travel), 0, 0);
    tg->addWidget(rowCaption(tr("Center"), travel), 1, 0);
    tg->addWidget(rowCaption(tr("MIN"), travel), 2, 0);
    gg->addWidget(rowCaption(tr("Gain"), gain), 0, 0);
    gg->addWidget(rowCaption(tr("Direction"), gain), 1, 0);
    for (int i = 0; i < 2; ++i) {
        Axis& a = axes[size_t(i)];
        // Each object name joins the axis and the row, such as "PitchMax" or "RollCenter".
        a.max = travelBox(prefixes[i] + QStringLiteral("Max"), 150, travel);
        a.center = travelBox(prefixes[i] + QStringLiteral("Center"), 100, travel);
        a.min = travelBox(prefixes[i] + QStringLiteral("Min"), 150, travel);
        tg->addWidget(a.max, 0, i + 1);
        tg->addWidget(a.center, 1, i + 1);
        tg->addWidget(a.min, 2, i + 1);

        a.gain = new QDoubleSpinBox(gain);
        a.gain->setObjectName(prefixes[i] + QStringLiteral("Feedback"));
        a.gain->setDecimals(1);
        a.gain->setRange(0.0, 100.0);
        // Steps of 0.1 with one decimal match a tenth of the stored value, so a shown 0.1 is a
        // stored 1.
        a.gain->setSingleStep(0.1);
        a.gain->setButtonSymbols(QAbstractSpinBox::NoButtons);
        a.gain->setAlignment(Qt::AlignRight);
        a.gain->setFixedWidth(columnWidth);
        gg->addWidget(a.gain, 0, i + 1);

        a.direction = new KivPushButton(gain);
        a.direction->setObjectName(signNames[i]);
        // Checked means normal, because storeToModel passes isChecked() as storedGain's normal
        // flag.
        a.direction->setCheckable(true);
        a.direction->setPictures(reversed, reversed, normal, normal, QPixmap());
        a.direction->setFixedSize(normal.size());
        a.direction->setCursor(Qt::PointingHandCursor);
        a.direction->setToolTip(tr("Direction of the correction: NORM or REV"));
        gg->addWidget(a.direction, 1, i + 1, Qt::AlignCenter);
    }
    layout->addWidget(travel);
    layout->addWidget(gain);
    layout->addStretch();
}

void KivFormGimbal::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionGimbal& g = m->gimbal;
    const std::array<std::array<qint32, 3>, 2> travel{{{g.pitchMax(), g.pitchCenter(), g.pitchMin()},
                                                       {g.rollMax(), g.rollCenter(), g.rollMin()}}};
    const std::array<float, 2> gains{g.pitchGain(), g.rollGain()};
    for (size_t i = 0; i < axes.size(); ++i) {
        Axis& a = axes[i];
        const std::array<QSpinBox*, 3> boxes{a.max, a.center, a.min};
        for (size_t j = 0; j < boxes.size(); ++j)
            boxes[j]->setValue(KivConvert::integerToRange(travel[i][j] / 10, boxes[j]->minimum(), boxes[j]->maximum()));
        a.gain->setValue(shownGain(gains[i]));
        a.direction->setCheckedShown(gains[i] > 0);
    }
}

void KivFormGimbal::markChanged(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionGimbal& g = m->gimbal;
    const std::array<std::array<qint32, 3>, 2> travel{{{g.pitchMax(), g.pitchCenter(), g.pitchMin()},
                                                       {g.rollMax(), g.rollCenter(), g.rollMin()}}};
    const std::array<float, 2> gains{g.pitchGain(), g.rollGain()};
    for (size_t i = 0; i < axes.size(); ++i) {
        const Axis& a = axes[i];
        const std::array<QSpinBox*, 3> boxes{a.max, a.center, a.min};
        for (size_t j = 0; j < boxes.size(); ++j)
            markWidget(showsTravel(boxes[j], travel[i][j]), boxes[j]);
        // Shown to one decimal of a tenth of the stored value; NaN and values beyond the box
        // never match.
        const double stored = double(gains[i]);
        // Worked case: a stored -253.0 gives 253 on the left, and a box showing 25.3 gives 25.3 *
        // 10 = 253 on the right, so the gain matches whatever the direction.
        markWidget(std::isfinite(stored) && KivConvert::roundToInt(std::fabs(stored)) == KivConvert::roundToInt(a.gain->value() * 10), a.gain);
        markWidget(a.direction->isChecked() == (gains[i] > 0), a.direction);
    }
}

void KivFormGimbal::storeToModel(KivAppModel* model) const
{
    if (!model)
        return;
    KivSectionGimbal& g = model->gimbal;
    const Axis& p = axes[0];
    const Axis& r = axes[1];
    // Whole box values are multiplied by ten, so a box showing 15 stores 150, and a stored units
    // digit such as the 7 of 157 is not kept.
    g.setPitchMin(qint32(p.min->value()) * 10);
    g.setPitchCenter(qint32(p.center->value()) * 10);
    g.setPitchMax(qint32(p.max->value()) * 10);
    g.setRollMin(qint32(r.min->value()) * 10);
    g.setRollCenter(qint32(r.center->value()) * 10);
    g.setRollMax(qint32(r.max->value()) * 10);
    g.setPitchGain(storedGain(p.gain->value(), p.direction->isChecked()));
    g.setRollGain(storedGain(r.gain->value(), r.direction->isChecked()));
}

QList<quint16> KivFormGimbal::readRequests() const
{
    return {KivCmd::CMDID_GIMBAL_REQUEST};
}

void KivFormGimbal::queueWrites(KivSerialManager* manager, KivAppModel* model, bool)
{
    // forStep is ignored. The write is built from whatever the model's gimbal section holds, so
    // widget values reach it only through storeToModel.
    manager->enqueue(manager->factory()->createGimbal(model->gimbal));
}

/*
 * Shows and edits the controller's sensor offset section: the IMU orientation and the IMU and GPS
 * positions. KivSensorMountingForm does the work: show() copies the section into the widgets,
 * store() copies the widgets back, and mark() passes each widget to markWidget with whether it
 * agrees with the section. KivSensorMountingPage wraps one form for both the main page and the
 * wizard step, and hands the model's offset section to it. A read asks for the section with one
 * request, and a write queues the whole section.
 */
#include "pages/sensormountingpage.h"

#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"

#include <QDoubleSpinBox>

#include <cmath>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One position box: whole numbers from -999 to 999 in the page's centimetres, so store() can cast
// the value to int without losing a fraction.
QDoubleSpinBox* positionBox(const QString& name, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-999, 999);
    box->setDecimals(0);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(72);
    return box;
}

} // namespace

KivSensorMountingForm::KivSensorMountingForm(QWidget* parent)
{
    form = new QWidget(parent);
    form->setObjectName(QStringLiteral("SensorMounting"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(10);

    auto* orientation = new QGroupBox(QObject::tr("IMU Orientation"), form);
    auto* og = new QGridLayout(orientation);
    front = new QRadioButton(QObject::tr("Froward"), orientation);
    back = new QRadioButton(QObject::tr("Backward"), orientation);
    left = new QRadioButton(QObject::tr("Left"), orientation);
    right = new QRadioButton(QObject::tr("Right"), orientation);
    front->setObjectName(QStringLiteral("RB_FRONT"));
    back->setObjectName(QStringLiteral("RB_BACK"));
    left->setObjectName(QStringLiteral("RB_LEFT"));
    right->setObjectName(QStringLiteral("RB_RIGHT"));
    og->addWidget(front, 0, 0);
    og->addWidget(back, 0, 1);
    og->addWidget(left, 1, 0);
    og->addWidget(right, 1, 1);
    layout->addWidget(orientation);

    auto* location = new QGroupBox(QObject::tr("Mounting Location (cm)"), form);
    auto* lg = new QGridLayout(location);
    lg->setHorizontalSpacing(8);
    const QStringList axes{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    for (int a = 0; a < 3; ++a) {
        auto* axis = new QLabel(axes[a], location);
        axis->setAlignment(Qt::AlignCenter);
        lg->addWidget(axis, 0, a + 1);
    }
    // Row 0 holds the IMU and row 1 the GPS. The box index row * 3 + axis keeps positions in the
    // order metres() returns; for example, GPS y is 1 * 3 + 1 = 4.
    for (int row = 0; row < 2; ++row) {
        const QString unit = row == 0 ? QStringLiteral("IMU") : QStringLiteral("GPS");
        lg->addWidget(new QLabel(unit, location), row + 1, 0);
        for (int a = 0; a < 3; ++a) {
            auto* box = positionBox(QStringLiteral("DSB_%1%2").arg(unit, axes[a]), location);
            auto* label = new QLabel(location);
            label->setObjectName(QStringLiteral("%1_%2").arg(unit, axes[a]));
            label->setBuddy(box);
            positions[size_t(row * 3 + a)] = box;
            lg->addWidget(box, row + 1, a + 1);
        }
    }
    layout->addWidget(location);
    auto* hint = new QLabel(QObject::tr("Positions are measured from the main shaft, in centimetres."), form);
    hint->setObjectName(QStringLiteral("label_4"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 11px;"));
    layout->addWidget(hint);
    layout->addStretch();
}

std::array<float, 6> KivSensorMountingForm::metres(const KivSectionOffset& o)
{
    return {o.imuX(), o.imuY(), o.imuZ(), o.gpsX(), o.gpsY(), o.gpsZ()};
}

void KivSensorMountingForm::show(const KivSectionOffset& offset)
{
    // A value outside 0..3 checks no button here. Indices follow orientationButtons(): front,
    // right, back, left, which is not the grid's layout order.
    const qint32 orientation = offset.imuOrientation();
    if (orientation >= 0 && orientation < 4)
        orientationButtons()[size_t(orientation)]->setChecked(true);
    const auto m = metres(offset);
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i]->setValue(KivSectionOffset::centimetresFromMetres(m[i]));
}

qint32 KivSensorMountingForm::chosenOrientation() const
{
    qint32 orientation = KivSectionOffset::front; // none checked
    const auto buttons = orientationButtons();
    // The loop keeps the last checked button. The four radio buttons share one parent, so their
    // auto-exclusivity leaves at most one of them checked.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            orientation = qint32(i);
    return orientation;
}

void KivSensorMountingForm::store(KivSectionOffset& offset) const
{
    offset.setImuOrientation(chosenOrientation());
    // Each box value is converted with metresFromCentimetres, in the same index order as metres():
    // 0 to 2 for the IMU, 3 to 5 for the GPS.
    auto cm = [this](int i) { return KivSectionOffset::metresFromCentimetres(int(positions[size_t(i)]->value())); };
    offset.setImuX(cm(0));
    offset.setImuY(cm(1));
    offset.setImuZ(cm(2));
    offset.setGpsX(cm(3));
    offset.setGpsY(cm(4));
    offset.setGpsZ(cm(5));
}

void KivSensorMountingForm::mark(const KivSectionOffset& offset) const
{
    // An orientation without a button leaves none checked, and the write then stores FRONT:
    // FRONT shows that change, as it does for a controller that holds another orientation.
    const qint32 chosen = chosenOrientation();
    const auto buttons = orientationButtons();
    // A button agrees with the section when both say the same about whether it is the chosen
    // orientation. For example, with section 2 (back) and right checked, right and back disagree
    // while front and left still agree.
    for (size_t i = 0; i < buttons.size(); ++i)
        KivAnimationWidget::markWidget((chosen == qint32(i)) == (offset.imuOrientation() == qint32(i)), buttons[i]);
    const auto m = metres(offset);
    for (size_t i = 0; i < positions.size(); ++i)
        KivAnimationWidget::markWidget(std::isfinite(m[i]) && int(positions[i]->value()) == KivSectionOffset::centimetresFromMetres(m[i]),
                                       positions[i]);
}

// The kind picks the object name and the title: Main gets "SensorMountingPage" and the step
// "Step2Page". m_form is built into the base class's m_body, so that widget already exists when
// the form is created.
KivSensorMountingPage::KivSensorMountingPage(KivCommunicationController* controller, Kind kind)
    : KivConfigPage(controller, kind, kind == Kind::Main ? QStringLiteral("SensorMountingPage") : QStringLiteral("Step2Page"),
                    kind == Kind::Main ? tr("MOUNTING") : tr("SENSOR MOUNTING"), tr("WIZARD STEP 1/8")),
      m_form(m_body)
{
    m_bodyLayout->addWidget(m_form.form);
    embed();
}

void KivSensorMountingPage::update(KivMVC::KivModel* model)
{
    // A model that is not a KivAppModel is ignored; this includes null, since dynamic_cast then
    // yields null.
    if (auto* m = dynamic_cast<KivAppModel*>(model))
        m_form.show(m->offset);
}

void KivSensorMountingPage::markChanged(KivMVC::KivModel* model)
{
    if (auto* m = dynamic_cast<KivAppModel*>(model))
        m_form.mark(m->offset);
}

void KivSensorMountingPage::storeToModel(KivAppModel* model) const
{
    if (model)
        m_form.store(model->offset);
}

void KivSensorMountingPage::queueWrites(KivSerialManager* manager, KivAppModel* model, bool)
{
    // The step flag is ignored: both kinds queue the same single offset write, built from the
    // model's section.
    manager->enqueue(manager->factory()->createOffset(model->offset));
}

QList<quint16> KivSensorMountingPage::readRequests() const
{
    return {KivCmd::CMDID_OFFSET_REQUEST};
}

/*
 * Edits which way the IMU faces and where the IMU and GPS sit. KivSensorMountingForm owns four
 * orientation buttons and six position boxes in whole centimetres, and converts between them and
 * the offset section, which holds metres: show fills the widgets, store writes them back and mark
 * compares them. KivFormSensorMounting places that form inside a page frame and reads the offset
 * section. Its writeIfCurrent stores the section and queues an offset write, and its DEFAULT
 * button asks the controller for the offset section again.
 */
#include "pages/formsensormounting.h"

#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "shell/pageframe.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox* positionBox(const QString& name, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // Zero decimals keep every value whole, so the int casts in store and mark lose nothing.
    // QDoubleSpinBox clamps any value beyond ±999.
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
    for (int row = 0; row < 2; ++row) {
        const QString unit = row == 0 ? QStringLiteral("IMU") : QStringLiteral("GPS");
        lg->addWidget(new QLabel(unit, location), row + 1, 0);
        for (int a = 0; a < 3; ++a) {
            // For the GPS row and axis z, this names the box "DSB_GPSz" and places it at index
            // 1*3+2 = 5, which matches the order metres() returns.
            auto* box = positionBox(QStringLiteral("DSB_%1%2").arg(unit, axes[a]), location);
            auto* label = new QLabel(location);
            // The label carries no text. It takes the box's unit and axis as its name, "IMU_x" for
            // the first box, and is made that box's buddy.
            label->setObjectName(QStringLiteral("%1_%2").arg(unit, axes[a]));
            label->setBuddy(box);
            positions[size_t(row * 3 + a)] = box;
            lg->addWidget(box, row + 1, a + 1);
        }
    }
    layout->addWidget(location);
    auto* hint = new QLabel(QObject::tr("Positions are measured from the main shaft, in centimetres."), form);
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
    const qint32 orientation = offset.imuOrientation();
    // The value indexes {front, right, back, left}, not the grid's visual order, so 1 checks
    // Right. Values outside 0 to 3 leave the buttons as they were.
    if (orientation >= 0 && orientation < 4)
        orientationButtons()[size_t(orientation)]->setChecked(true);
    const auto m = metres(offset);
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i]->setValue(KivSectionOffset::centimetresFromMetres(m[i]));
}

void KivSensorMountingForm::store(KivSectionOffset& offset) const
{
    // Radio buttons that share the group box are mutually exclusive, so the loop finds at most one
    // checked index.
    qint32 orientation = KivSectionOffset::front; // none checked
    const auto buttons = orientationButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            orientation = qint32(i);
    offset.setImuOrientation(orientation);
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
    const auto buttons = orientationButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        KivAnimationWidget::markWidget(buttons[i]->isChecked() == (offset.imuOrientation() == qint32(i)), buttons[i]);
    const auto m = metres(offset);
    for (size_t i = 0; i < positions.size(); ++i)
        KivAnimationWidget::markWidget(int(positions[i]->value()) == KivSectionOffset::centimetresFromMetres(m[i]), positions[i]);
}

KivFormSensorMounting::KivFormSensorMounting(KivCommunicationController* controller)
    : KivAnimationWidget(controller), m_form(nullptr)
{
    // KivPageFrame lays the page out in content() and hands back the body, its layout and the
    // button row that the DEFAULT button joins.
    KivPageFrame frame(content(), QStringLiteral("SensorMountingPage"), tr("MOUNTING"));
    m_form.form->setParent(frame.body);
    frame.bodyLayout->addWidget(m_form.form);
    m_default = new QPushButton(tr("DEFAULT"), content());
    m_default->setObjectName(QStringLiteral("PB_DEFAULT"));
    frame.buttons->addWidget(m_default);
    connect(m_default, &QPushButton::clicked, this, &KivFormSensorMounting::handleDefault);
    embed();
}

void KivFormSensorMounting::update(KivMVC::KivModel* model)
{
    if (auto* m = dynamic_cast<KivAppModel*>(model))
        m_form.show(m->offset);
}

void KivFormSensorMounting::markChanged(KivMVC::KivModel* model)
{
    if (auto* m = dynamic_cast<KivAppModel*>(model))
        m_form.mark(m->offset);
}

void KivFormSensorMounting::requestSections(KivSerialManager* manager)
{
    // The offset section is requested with a bare header that carries CMDID_OFFSET_REQUEST.
    manager->enqueue(manager->factory()->createHeader(KivCmd::CMDID_OFFSET_REQUEST));
}

void KivFormSensorMounting::storeToModel(KivAppModel* model) const
{
    if (model)
        m_form.store(model->offset);
}

void KivFormSensorMounting::writeIfCurrent()
{
    KivAppModel* model = appModel();
    if (!model)
        return;
    // An opacity of at least 0.9999 counts as fully shown. Below that nothing is stored or sent,
    // but markChanged still runs either way.
    if (opacity() >= 0.9999) {
        storeToModel(model);
        KivSerialManager* manager = controller()->serialManager();
        manager->enqueue(manager->factory()->createOffset(model->offset));
    }
    markChanged(model);
}

void KivFormSensorMounting::handleDefault()
{
    // The button resets no widget itself; it only sends an offset request through the serial
    // manager, and it does nothing when there is no controller.
    if (controller())
        controller()->serialManager()->sendRequest(KivCmd::CMDID_OFFSET_REQUEST);
}

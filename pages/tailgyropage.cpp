/*
 * Builds the tail gyro settings page and moves its values between the widgets, the application
 * model and the serial link. The constructor lays out the rudder direction radios, three
 * servo-type radios, two travel-limit spin boxes and a gain and mode readout. update copies the
 * model's head-lock and servo-type sections into the widgets when they are flagged valid, and
 * markChanged compares each editable widget with the model. storeToModel writes the widgets back
 * into the model, queueWrites sends both sections to the device, and readRequests and
 * handleDefault ask the device for them again.
 */
#include "pages/tailgyropage.h"

#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

KivTailGyroPage::KivTailGyroPage(KivCommunicationController* controller, Kind kind)
    : KivConfigPage(controller, kind, kind == Kind::Main ? QStringLiteral("HeadLockPage") : QStringLiteral("Step6Page"),
                    tr("TAIL GYRO"), tr("WIZARD STEP 5/8"), QStringLiteral("pB_DEFAULT"))
{
    auto* form = new QWidget(m_body);
    form->setObjectName(QStringLiteral("TailGyro"));
    m_bodyLayout->addWidget(form);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(6);

    // The helper only sets the object name. Buttons that share a parent exclude each other, so the
    // direction pair and the servo-type trio each act as one choice, and the sense radio stands
    // alone.
    auto radio = [](const QString& name, const QString& caption, QWidget* parent) {
        auto* b = new QRadioButton(caption, parent);
        b->setObjectName(name);
        return b;
    };
    auto* direction = new QGroupBox(tr("Rudder(RUD) Servo Output Direction"), form);
    direction->setObjectName(QStringLiteral("groupBox"));
    auto* dl = new QHBoxLayout(direction);
    normal = radio(QStringLiteral("RB_Normal"), tr("Normal"), direction);
    reverse = radio(QStringLiteral("RB_Reverse"), tr("Reverse"), direction);
    dl->addWidget(normal);
    dl->addWidget(reverse);
    dl->addStretch();
    layout->addWidget(direction);

    auto* type = new QGroupBox(tr("Servo Type"), form);
    type->setObjectName(QStringLiteral("groupBox_5"));
    auto* tl = new QHBoxLayout(type);
    // An index into this array is the servo-type code: 0 is analog, 1 is digital 760 us and 2 is
    // digital 1520 us.
    servoTypes = {radio(QStringLiteral("RB_Analog"), tr("Analog"), type),
                  radio(QStringLiteral("RB_Digital760"), tr("Digital,760us"), type),
                  radio(QStringLiteral("RB_Digital1520"), tr("Digital,1520us"), type)};
    for (QRadioButton* b : servoTypes)
        tl->addWidget(b);
    layout->addWidget(type);

    auto* limits = new QGroupBox(tr("Travel Limit"), form);
    limits->setObjectName(QStringLiteral("groupBox_6"));
    auto* ll = new QHBoxLayout(limits);
    auto limit = [limits](const QString& name) {
        auto* box = new QSpinBox(limits);
        box->setObjectName(name);
        // The 0..140 range keeps each limit within the quint8 that storeToModel casts it to.
        box->setRange(0, 140);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    limit1 = limit(QStringLiteral("SB_Limit1"));
    limit2 = limit(QStringLiteral("SB_Limit2"));
    ll->addWidget(new QLabel(tr("Limit-A"), limits));
    ll->addWidget(limit1, 1);
    ll->addSpacing(12);
    ll->addWidget(new QLabel(tr("Limit-B"), limits));
    ll->addWidget(limit2, 1);
    layout->addWidget(limits);

    auto* sense = new QGroupBox(tr("Gyro Sense"), form);
    auto* sl = new QHBoxLayout(sense);
    adjustByTx = radio(QStringLiteral("RB_AdjustByTx"), tr("Adjust by Tx"), sense);
    // This radio is the only one in its group and starts checked. No method in this file reads or
    // changes it.
    adjustByTx->setChecked(true);
    // Gain and mode are display only: update rewrites them on every call, and markChanged and
    // storeToModel skip them.
    gain = new QLabel(QStringLiteral("0%"), sense);
    gain->setObjectName(QStringLiteral("GyroGain"));
    rateMode = new QLabel(tr("Rate"), sense);
    rateMode->setObjectName(QStringLiteral("RateMode"));
    for (QLabel* l : {gain, rateMode})
        l->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(240, 140, 0);"));
    sl->addWidget(adjustByTx);
    sl->addStretch();
    sl->addWidget(gain);
    sl->addSpacing(10);
    sl->addWidget(rateMode);
    layout->addWidget(sense);
    layout->addStretch();
    embed();
}

void KivTailGyroPage::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    // A section is copied only while its valid flag is set. The wizard step clears the flag
    // afterwards, so later update calls leave the user's edits alone until the flag is set again.
    if (m->headlockValid) {
        (m->headlock.gyroReverse() ? reverse : normal)->setChecked(true);
        limit1->setValue(m->headlock.servoLimit1());
        limit2->setValue(m->headlock.servoLimit2());
        if (isStep())
            m->headlockValid = 0;
    }
    if (m->servoTypeValid) {
        // Only the low three bits pick a button. For example, a raw 9 gives 1 and checks digital
        // 760. A raw 5 gives 5, which has no button, so the earlier choice stays checked.
        const int type = m->servoType.servoType() % 8;
        if (type < int(servoTypes.size()))
            servoTypes[size_t(type)]->setChecked(true);
        if (isStep())
            m->servoTypeValid = 0;
    }
    // Unlike the sections above, the readout refreshes without any valid flag.
    gain->setText(QString::number(m->gyroGain) + QStringLiteral("%"));
    rateMode->setText(m->headHold ? tr("Head-Holding") : tr("Rate"));
}

void KivTailGyroPage::markChanged(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    // Any non-zero direction shows as reverse, but the write stores 1: another code is a change.
    const quint8 direction = m->headlock.gyroReverse();
    // Take a stored code of 2 with Reverse checked. The first test holds because 2 is non-zero,
    // but the second fails because 2 is not 1, so the whole test is false.
    markWidget(reverse->isChecked() == (direction != 0) && (!reverse->isChecked() || direction == 1), reverse);
    markWidget(normal->isChecked() == (m->headlock.gyroReverse() == 0), normal);
    markWidget(limit1->value() == m->headlock.servoLimit1(), limit1);
    markWidget(limit2->value() == m->headlock.servoLimit2(), limit2);
    // This compares the raw code against the index without the modulo that update uses. A raw 9
    // shows as digital 760, yet it matches no button here.
    for (size_t i = 0; i < servoTypes.size(); ++i)
        markWidget(servoTypes[i]->isChecked() == (m->servoType.servoType() == i), servoTypes[i]);
}

void KivTailGyroPage::storeToModel(KivAppModel* model) const
{
    if (!model)
        return;
    // Both direction radios start unchecked. Until update checks one, the stored direction is left
    // untouched, and the same holds for the servo type below.
    if (reverse->isChecked())
        model->headlock.setGyroReverse(1);
    else if (normal->isChecked())
        model->headlock.setGyroReverse(0);
    model->headlock.setServoLimit1(quint8(limit1->value()));
    model->headlock.setServoLimit2(quint8(limit2->value()));
    for (size_t i = 0; i < servoTypes.size(); ++i)
        if (servoTypes[i]->isChecked())
            model->servoType.setServoType(quint16(i));
}

QList<quint16> KivTailGyroPage::readRequests() const
{
    // This is the main page's request order; handleDefault reverses it for the wizard step.
    return {KivCmd::CMDID_HEADLOCK_REQUEST, KivCmd::CMDID_SERVOTYPE_REQUEST};
}

// The step flag is ignored. Both sections are sent as the model holds them, even when only one has
// changed.
void KivTailGyroPage::queueWrites(KivSerialManager* manager, KivAppModel* model, bool)
{
    manager->enqueue(manager->factory()->createHeadlock(model->headlock));
    manager->enqueue(manager->factory()->createServoType(model->servoType));
}

// DEFAULT: the main page asks for the head-lock section first, the step for the servo type first.
void KivTailGyroPage::handleDefault()
{
    KivSerialManager* m = manager();
    if (!m)
        return;
    QList<quint16> ids = readRequests();
    // The main page sends HEADLOCK then SERVOTYPE; the step sends SERVOTYPE then HEADLOCK.
    if (isStep())
        std::reverse(ids.begin(), ids.end());
    for (quint16 id : ids)
        m->sendRequest(id);
}

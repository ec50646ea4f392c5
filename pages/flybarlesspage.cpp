/*
 * Builds the flybarless page used by both the main view and its wizard step: an ON/OFF choice and
 * two groups, aileron and elevator, each holding a gain box and a reaction-speed box. update
 * copies the model's flybarless section into the widgets, markChanged compares the widgets against
 * that section, and storeToModel writes them back into it. queueWrites sends that section as one
 * flybarless write, and readRequests asks the controller for it. Clicking ON or OFF enables or
 * disables the two gain groups and sets the model's flybarlessFlag at once, without storing or
 * writing anything.
 */
#include "pages/flybarlesspage.h"

#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* gain(const QString& name, QWidget* parent)
{
    // Every gain box spans 0 to 1000, and that whole range fits the quint16 the values are cast to
    // in storeToModel.
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 1000);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

KivFlybarlessPage::KivFlybarlessPage(KivCommunicationController* controller, Kind kind)
    : KivConfigPage(controller, kind, kind == Kind::Main ? QStringLiteral("FlybarlessPage") : QStringLiteral("Step5Page"),
                    tr("FLYBARLESS"), tr("WIZARD STEP 3/8"))
{
    auto* form = new QWidget(m_body);
    form->setObjectName(QStringLiteral("Flybarless"));
    m_bodyLayout->addWidget(form);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(10);

    auto* mode = new QGroupBox(tr("Flybarless"), form);
    mode->setObjectName(QStringLiteral("groupBox_2"));
    auto* ml = new QHBoxLayout(mode);
    on = new QRadioButton(tr("ON"), mode);
    on->setObjectName(QStringLiteral("RB_ON"));
    off = new QRadioButton(tr("OFF"), mode);
    off->setObjectName(QStringLiteral("RB_OFF"));
    ml->addWidget(on);
    ml->addWidget(off);
    ml->addStretch();
    layout->addWidget(mode);

    // The caption labels carry names so that the help can explain each row.
    auto group = [form](const QString& name, const QString& title, QSpinBox*& ff, QSpinBox*& fb, const QString& ffName,
                        const QString& fbName, const QString& ffCaption, const QString& fbCaption) {
        auto* box = new QGroupBox(title, form);
        box->setObjectName(name);
        auto* row = new QHBoxLayout(box);
        ff = gain(ffName, box);
        fb = gain(fbName, box);
        auto* gainCaption = new QLabel(tr("Gain"), box);
        gainCaption->setObjectName(ffCaption);
        row->addWidget(gainCaption);
        row->addWidget(ff, 1);
        row->addSpacing(10);
        auto* speedCaption = new QLabel(tr("Reaction Speed"), box);
        speedCaption->setObjectName(fbCaption);
        row->addWidget(speedCaption);
        row->addWidget(fb, 1);
        return box;
    };
    // The group lambda assigns the two box members through its reference parameters, so aileFF,
    // aileFB, elevFF and elevFB exist once these two calls return.
    aileron = group(QStringLiteral("groupBox_4"), tr("AILE"), aileFF, aileFB, QStringLiteral("SB_AileFF"), QStringLiteral("SB_AileFB"),
                    QStringLiteral("label_3"), QStringLiteral("label_2"));
    elevator = group(QStringLiteral("groupBox_5"), tr("ELEV"), elevFF, elevFB, QStringLiteral("SB_ElevFF"), QStringLiteral("SB_ElevFB"),
                     QStringLiteral("label_9"), QStringLiteral("label_7"));
    layout->addWidget(aileron);
    layout->addWidget(elevator);
    auto* hint = new QLabel(tr("With flybarless off, the swashplate page takes the aileron and elevator mixes instead."), form);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 11px;"));
    layout->addWidget(hint);
    layout->addStretch();

    // Each button has two clicked connections, so one click both toggles the gain groups and sets
    // the flag. Qt does not emit clicked from setChecked, so update() never changes
    // flybarlessFlag.
    connect(on, &QRadioButton::clicked, this, [this] { enableGains(true); });
    connect(off, &QRadioButton::clicked, this, [this] { enableGains(false); });
    connect(on, &QRadioButton::clicked, this, &KivFlybarlessPage::handleFlybarlessOn);
    connect(off, &QRadioButton::clicked, this, &KivFlybarlessPage::handleFlybarlessOff);
    embed();
}

void KivFlybarlessPage::enableGains(bool enabled)
{
    aileron->setEnabled(enabled);
    elevator->setEnabled(enabled);
}

void KivFlybarlessPage::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionFlybarless& s = m->flybarless;
    // A mode other than 0 or 1, such as 2, leaves both buttons and the groups' enabled state as
    // they were, while the four gain boxes are still refreshed.
    if (s.flybarlessMode() == 1) {
        on->setChecked(true);
        enableGains(true);
    } else if (s.flybarlessMode() == 0) {
        off->setChecked(true);
        enableGains(false);
    }
    aileFF->setValue(s.aileFeedForward());
    aileFB->setValue(s.aileFeedBack());
    elevFF->setValue(s.elevFeedForward());
    elevFB->setValue(s.elevFeedBack());
}

void KivFlybarlessPage::markChanged(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    const KivSectionFlybarless& s = m->flybarless;
    // A mode without a button leaves the buttons as they were; with neither checked the write
    // stores OFF, so OFF stands for "not ON" here.
    markWidget(on->isChecked() == (s.flybarlessMode() == 1), on);
    // Worked case: with a stored mode of 2 and neither button checked, ON counts as matching
    // (false equals false) and OFF as differing (true against false).
    markWidget(!on->isChecked() == (s.flybarlessMode() == 0), off);
    markWidget(aileFF->value() == s.aileFeedForward(), aileFF);
    markWidget(aileFB->value() == s.aileFeedBack(), aileFB);
    markWidget(elevFF->value() == s.elevFeedForward(), elevFF);
    markWidget(elevFB->value() == s.elevFeedBack(), elevFB);
}

void KivFlybarlessPage::storeToModel(KivAppModel* model) const
{
    if (!model)
        return;
    KivSectionFlybarless& s = model->flybarless;
    // With neither button checked this stores 0, the same value as OFF.
    s.setFlybarlessMode(on->isChecked() ? 1 : 0);
    s.setAileFeedForward(quint16(aileFF->value()));
    s.setAileFeedBack(quint16(aileFB->value()));
    s.setElevFeedForward(quint16(elevFF->value()));
    s.setElevFeedBack(quint16(elevFB->value()));
}

// forStep is ignored, so the main page and the wizard step queue the same single write. model must
// be non-null here.
void KivFlybarlessPage::queueWrites(KivSerialManager* manager, KivAppModel* model, bool)
{
    manager->enqueue(manager->factory()->createFlybarless(model->flybarless));
}

QList<quint16> KivFlybarlessPage::readRequests() const
{
    return {KivCmd::CMDID_FLYBARLESS_REQUEST};
}

void KivFlybarlessPage::handleFlybarlessOn()
{
    // Without an application model, a click changes only the widgets.
    if (KivAppModel* m = appModel())
        m->flybarlessFlag = 1;
}

void KivFlybarlessPage::handleFlybarlessOff()
{
    if (KivAppModel* m = appModel())
        m->flybarlessFlag = 0;
}

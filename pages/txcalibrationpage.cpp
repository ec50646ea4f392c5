/*
 * Builds three live transmitter pages from one class. The kind chooses the texts, which of the two
 * remote forms exist and how they are laid out, and whether wizard BACK and NEXT buttons are
 * added. update passes the model's channel entries to whichever forms exist. The calibration slot
 * sends start and finish commands. itemChange switches the serial manager into the remote state
 * when the page becomes current.
 */
#include "pages/txcalibrationpage.h"

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "shell/pageframe.h"
#include "shell/wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each field pairs a caption with an object name: the frame's name, the window title, and the
// title and subtitle texts together with the names their labels take.
struct Texts
{
    QString objectName;
    QString windowTitle;
    QString title;
    QString titleName;
    QString subtitle;
    QString subtitleName;
};

// ModeStep breaks out of the switch, so its texts come from the closing return. That return also
// covers any value outside the enum.
Texts textsFor(KivRemotePage::Kind kind)
{
    switch (kind) {
    case KivRemotePage::Kind::Transmitter:
        return {QStringLiteral("TxCalibrationPage"), QStringLiteral("TxCalibration"), QObject::tr("TX MONITOR"),
                QStringLiteral("label_13"), QObject::tr("WIZARD STEP 2,7/8"), QStringLiteral("label_14")};
    case KivRemotePage::Kind::MonitorStep:
        return {QStringLiteral("Step8Page"), QStringLiteral("Form"), QObject::tr("TX MONITOR"), QStringLiteral("label_13"),
                QObject::tr("WIZARD STEP 7/8"), QStringLiteral("label_14")};
    case KivRemotePage::Kind::ModeStep:
        break;
    }
    return {QStringLiteral("Step3Page"), QStringLiteral("Form"), QObject::tr("CONTROL MODE"), QStringLiteral("label"),
            QObject::tr("WIZARD STEP 2/8"), QStringLiteral("label_8")};
}

// The frame styles its title strip by the labels' generic names; these pages name the labels
// as their own, so the labels carry the same look themselves.
QLabel* renamed(QWidget* content, const char* frameName, const QString& name, const QString& sheet)
{
    // Only direct children are searched, so a label with the same name deeper in the body is left
    // alone. When the frame made no such label, the result is null and the title or subtitle
    // getter returns null.
    auto* label = content->findChild<QLabel*>(QLatin1String(frameName), Qt::FindDirectChildrenOnly);
    if (!label)
        return nullptr;
    label->setObjectName(name);
    label->setStyleSheet(sheet);
    return label;
}

QLabel* hint(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Word wrap lets the long hint sentences fit the fixed body width.
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: rgb(90, 98, 110); font-size: 11px;"));
    return label;
}

// A host widget: the form it carries fills it.
QWidget* host(const QString& name, QWidget* form, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    // Moving the form widget under the host puts it in the host's layout, and the zero margins let
    // it fill the host.
    form->setParent(widget);
    layout->addWidget(form);
    return widget;
}

} // namespace

KivRemotePage::KivRemotePage(KivCommunicationController* controller, Kind kind, KivWizard* wizard)
    : KivAnimationWidget(controller), m_kind(kind)
{
    const Texts texts = textsFor(kind);
    // The frame builds the title strip, body and button row inside content(). The renaming must
    // come after it, because it looks up the labels the frame created.
    KivPageFrame frame(content(), texts.objectName, texts.title, texts.subtitle);
    content()->setWindowTitle(texts.windowTitle);
    m_title = renamed(content(), "PageTitle", texts.titleName,
                      QStringLiteral("color: rgb(43, 52, 64); font-size: 17px; font-weight: bold;"));
    m_subtitle = renamed(content(), "PageSubtitle", texts.subtitleName,
                         QStringLiteral("color: rgb(240, 140, 0); font-size: 11px; font-weight: bold;"));

    QWidget* body = frame.body;
    // Transmitter gets both forms, MonitorStep only the sticks and ModeStep only the mode switch.
    // Each case of the switch below dereferences only the forms its kind has.
    if (kind != Kind::ModeStep) {
        m_sticks = std::make_unique<KivRemoteIForm>(body);
        connect(m_sticks->calibration, &QPushButton::clicked, this, &KivRemotePage::SlotCalibration);
    }
    if (kind != Kind::MonitorStep)
        m_modeSwitch = std::make_unique<KivRemoteIIForm>(body);

    switch (kind) {
    case Kind::Transmitter: {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        QWidget* modeHost = host(QStringLiteral("RemoteIIWdt"), m_modeSwitch->form, body);
        // The fixed width leaves the rest of the row to the stick form, which takes stretch 1.
        modeHost->setFixedWidth(148);
        // Two forms side by side: their group titles take a smaller type to fit the width.
        body->setStyleSheet(QStringLiteral("QGroupBox { font-size: 11px; }"));
        row->addWidget(modeHost);
        auto* right = new QVBoxLayout;
        right->addWidget(host(QStringLiteral("RemoteIWdt"), m_sticks->form, body), 1);
        right->addWidget(hint(tr("START begins the command-stick calibration, FINISH ends it."), body));
        row->addLayout(right, 1);
        frame.bodyLayout->addLayout(row, 1);
        // The page is no wizard step: its BACK exists for the wizard's sake but stays out of the way.
        m_back = new QPushButton(content());
        m_back->setObjectName(QStringLiteral("PB_BACK"));
        m_back->setEnabled(false);
        m_back->hide();
        break;
    }
    case Kind::MonitorStep:
        frame.bodyLayout->addWidget(host(QStringLiteral("widget"), m_sticks->form, body), 1);
        frame.bodyLayout->addWidget(hint(tr("Move each stick: its slider follows. START begins the command-stick "
                                            "calibration, FINISH ends it."),
                                         body));
        break;
    case Kind::ModeStep: {
        auto* row = new QHBoxLayout;
        QWidget* modeHost = host(QStringLiteral("widget"), m_modeSwitch->form, body);
        modeHost->setFixedWidth(170);
        row->addStretch();
        row->addWidget(modeHost);
        row->addStretch();
        frame.bodyLayout->addLayout(row, 1);
        frame.bodyLayout->addWidget(hint(tr("Move the transmitter's control-mode switch through its positions: "
                                            "the mode it selects lights up."),
                                         body));
        break;
    }
    }

    // Both step kinds show BACK and NEXT. Without a wizard, nothing in this file connects them.
    if (kind != Kind::Transmitter) {
        m_back = new QPushButton(tr("BACK"), content());
        m_back->setObjectName(QStringLiteral("PB_BACK"));
        m_next = new QPushButton(tr("NEXT"), content());
        m_next->setObjectName(QStringLiteral("PB_NEXT"));
        frame.buttons->addWidget(m_back);
        frame.buttons->addWidget(m_next);
        if (wizard)
            wizard->connectStep(m_back, m_next);
    }
    embed();
}

KivRemotePage::~KivRemotePage() = default;

void KivRemotePage::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    // The null checks stand for the form that a kind lacks.
    if (m_sticks)
        m_sticks->show(m->channel.entries);
    if (m_modeSwitch)
        m_modeSwitch->show(m->channel.entries);
}

void KivRemotePage::SlotCalibration(bool checked)
{
    // sender() is null when the slot is called directly; the sticks form's button is used then.
    // ModeStep has no sticks, so no text changes there.
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button && m_sticks)
        button = m_sticks->calibration;
    // The command goes out only when there is a controller with a serial manager, but the button
    // text flips either way.
    if (KivSerialManager* manager = controller() ? controller()->serialManager() : nullptr)
        manager->enqueue(manager->factory()->createHeader(checked ? KivCmd::CMDID_CALIBRATION_START
                                                                  : KivCmd::CMDID_CALIBRATION_FINISH));
    if (button)
        button->setText(checked ? tr("FINISH") : tr("START"));
}

// Fully shown, the page keeps the channels coming; the transmitter page starts afresh and lets
// the main window follow the link, also when it has faded out again.
QVariant KivRemotePage::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Both tests run before onItemChange. "gone" fires only when the opacity crosses to zero: a
    // change from 0.3 to 0 counts, but 0 to 0 does not, because opacity() still returns the old
    // value.
    const bool shown = becomesCurrent(change, value);
    const bool gone = m_kind == Kind::Transmitter && change == ItemOpacityChange && value.toDouble() < 0.0001
                   && opacity() >= 0.0001;
    onItemChange(change, value);
    KivSerialManager* manager = controller() ? controller()->serialManager() : nullptr;
    if (shown && manager) {
        // The transmitter page empties the queue before changing state, so no leftover messages
        // follow into the remote state.
        if (m_kind == Kind::Transmitter)
            manager->clearQueue();
        manager->changeState(KivRemoteState::instance());
        if (m_kind == Kind::Transmitter && appModel())
            appModel()->updateView(2);
    }
    if (gone && appModel())
        appModel()->updateView(2);
    // The base result is returned, so the change goes ahead with the value it was given.
    return QGraphicsWidget::itemChange(change, value);
}

#include "check/formcheck.h"

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "shell/pageframe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The frame names its title labels generically; the step names them as its own, so the labels
// carry the frame's look themselves.
QLabel* renamed(QWidget* content, const char* frameName, const QString& name, const QString& sheet)
{
    auto* label = content->findChild<QLabel*>(QLatin1String(frameName), Qt::FindDirectChildrenOnly);
    if (!label)
        return nullptr;
    label->setObjectName(name);
    label->setStyleSheet(sheet);
    return label;
}

QPushButton* stepButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

KivCheckPage::KivCheckPage(KivCommunicationController* controller, Kind kind) : KivAnimationWidget(controller), m_kind(kind)
{
    const bool step = kind == Kind::Step;
    KivPageFrame frame(content(), step ? QStringLiteral("Step9Page") : QStringLiteral("CheckPage"), tr("SYSTEM CHECK"),
                       step ? tr("WIZARD STEP 8/8") : QString());
    content()->setWindowTitle(step ? QStringLiteral("Form") : QStringLiteral("Check"));
    if (step) {
        m_title = renamed(content(), "PageTitle", QStringLiteral("label_2"),
                          QStringLiteral("color: rgb(43, 52, 64); font-size: 17px; font-weight: bold;"));
        m_subtitle = renamed(content(), "PageSubtitle", QStringLiteral("label_9"),
                             QStringLiteral("color: rgb(240, 140, 0); font-size: 11px; font-weight: bold;"));
    } else {
        m_title = content()->findChild<QLabel*>(QStringLiteral("PageTitle"), Qt::FindDirectChildrenOnly);
    }

    // The step holds the form in a host widget of its own.
    QWidget* host = frame.body;
    if (step) {
        host = new QWidget(frame.body);
        host->setObjectName(QStringLiteral("widget"));
        auto* hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        frame.bodyLayout->addWidget(host, 1);
    }
    m_form = std::make_unique<KivSystemCheckForm>(host);
    if (step)
        host->layout()->addWidget(m_form->form);
    else
        frame.bodyLayout->addWidget(m_form->form);
    m_handle = std::make_unique<KivSystemCheckHandle>(m_form.get(), controller);
    m_handle->setPage(this);

    if (step) {
        m_back = stepButton(QStringLiteral("PB_BACK"), tr("BACK"), content());
        m_finish = stepButton(QStringLiteral("PB_FINISH"), tr("FINISH"), content());
        // The step has neither an exit nor a reset of its own: the buttons exist, disabled, out of sight.
        for (const char* name : {"PB_EXIT", "PB_RESET"}) {
            QPushButton* unused = stepButton(QLatin1String(name), QString(), content());
            unused->setEnabled(false);
            unused->hide();
        }
        frame.buttons->addWidget(m_back);
        frame.buttons->addWidget(m_finish);
        // A test under way is ended on the form (or by the transmitter), never by leaving it behind.
        connect(m_handle.get(), &KivSystemCheckHandle::SignalRunning, this, [this](bool running) {
            m_back->setEnabled(!running);
            m_finish->setEnabled(!running);
        });
    }
    embed();
}

KivCheckPage::~KivCheckPage() = default;

void KivCheckPage::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    // Some replies reach both forms; only the one in use may act on them, or the idle one's
    // layouts would clear the running one's `checkRunning`.
    if ((m_kind == Kind::Step) != (m->wizardMode != 0))
        return;
    m_handle->update(m, m_kind == Kind::Step ? &KivAppModel::channelFlagB : &KivAppModel::channelFlagA);
}

// Fully shown: the link polling in Read, and the channels asked for at once so the reverse
// buttons show the controller's settings. The page starts with an empty queue; the wizard step
// keeps it, since the steps before it may still have writes and commands in it.
QVariant KivCheckPage::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const bool shown = becomesCurrent(change, value);
    onItemChange(change, value);
    KivSerialManager* manager = controller() ? controller()->serialManager() : nullptr;
    if (shown && manager) {
        if (m_kind == Kind::Main)
            manager->clearQueue();
        manager->changeState(KivReadState::instance());
        manager->sendAndDelete(manager->factory()->createHeader(KivCmd::CMDID_CHANNEL_REQUEST));
    }
    return QGraphicsWidget::itemChange(change, value);
}

#include "shell/animationwidget.h"

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"

#include <QDoubleSpinBox>
#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QSpinBox>

KivAnimationWidget::KivAnimationWidget(KivCommunicationController* controller, QWidget* parent)
    : m_content(new QWidget(parent)), m_controller(controller)
{
}

KivAnimationWidget::~KivAnimationWidget() = default; // the proxy owns and deletes the content

void KivAnimationWidget::embed()
{
    auto* proxy = new QGraphicsProxyWidget;
    proxy->setWidget(m_content);
    auto* layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(proxy);
    setLayout(layout);
}

KivAppModel* KivAnimationWidget::appModel() const
{
    return m_controller ? m_controller->appModel() : nullptr;
}

void KivAnimationWidget::requestIfCurrent()
{
    if (!m_controller || !isCurrent())
        return;
    m_controller->serialManager()->clearQueue();
    requestSections(m_controller->serialManager());
}

void KivAnimationWidget::markWidget(bool same, QWidget* widget)
{
    if (!widget)
        return;
    // Pages are styled with style sheets, under which a palette alone does not reach the text:
    // the mark also goes into the widget's own style sheet. Unmarking states the normal weight
    // rather than clearing the sheet, which would leave inner parts (a spin box's editor) bold.
    if (!same)
        widget->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    else if (!widget->styleSheet().isEmpty())
        widget->setStyleSheet(QStringLiteral("font-weight: normal;"));
    QFont font = widget->font();
    font.setBold(!same);
    widget->setFont(font);
    QPalette palette = widget->palette();
    const bool spinBox = widget->metaObject() == &QSpinBox::staticMetaObject
                      || widget->metaObject() == &QDoubleSpinBox::staticMetaObject;
    palette.setColor(spinBox ? QPalette::Text : QPalette::WindowText, same ? Qt::black : Qt::red);
    widget->setPalette(palette);
    widget->setProperty(changedProperty, !same); // picture buttons draw the mark themselves
    widget->update();
}

bool KivAnimationWidget::isMarkedChanged(const QWidget* widget)
{
    return widget && widget->font().bold();
}

void KivAnimationWidget::onItemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change != ItemOpacityChange || value.toDouble() <= 0.9999)
        return;
    KivAppModel* model = appModel();
    if (model && !model->notYetRead)
        m_controller->serialManager()->changeState(KivReadState::instance());
}

QVariant KivAnimationWidget::itemChange(GraphicsItemChange change, const QVariant& value)
{
    onItemChange(change, value);
    return QGraphicsWidget::itemChange(change, value);
}

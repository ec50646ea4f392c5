#include "shell/animationwidget.h"

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"

#include <QDoubleSpinBox>
#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QSpinBox>
#include <QStyle>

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

namespace {

// The sheet a widget had before it was marked, and the sheet the mark gave it.
constexpr const char* ownSheetProperty = "kivOwnSheet";
constexpr const char* markSheetProperty = "kivMarkSheet";

// The widget's own sheet with the mark added, so whatever the page styled stays styled.
QString withMark(const QString& own)
{
    static const QString mark = QStringLiteral("color: red; font-weight: bold;");
    const QString trimmed = own.trimmed();
    if (trimmed.isEmpty())
        return mark;
    if (!trimmed.contains(QLatin1Char('{'))) // declarations only: the later ones win
        return trimmed + (trimmed.endsWith(QLatin1Char(';')) ? QStringLiteral(" ") : QStringLiteral("; ")) + mark;
    return trimmed + QStringLiteral(" * { ") + mark + QStringLiteral(" }");
}

// A sheet that is taken away leaves the fonts it gave the widget's inner parts (a spin box's
// editor) behind; polishing them again gives them the widget's font back.
void repolishTree(QWidget* widget)
{
    QList<QWidget*> widgets = widget->findChildren<QWidget*>();
    widgets.prepend(widget);
    for (QWidget* w : std::as_const(widgets)) {
        w->style()->unpolish(w);
        w->style()->polish(w);
        if (w != widget)
            w->setFont(QFont());
    }
}

} // namespace

void KivAnimationWidget::markWidget(bool same, QWidget* widget)
{
    if (!widget)
        return;
    // Pages are styled with style sheets, under which a palette alone does not reach the text:
    // the mark also goes into the widget's own sheet, added to what the page set there, and
    // unmarking gives back exactly that sheet. A page that restyles a marked widget meanwhile
    // keeps its new sheet.
    const bool marked = isMarkedChanged(widget);
    const QString current = widget->styleSheet();
    const bool markInPlace = marked && current == widget->property(markSheetProperty).toString();
    if (!same && !markInPlace) {
        const QString sheet = withMark(current);
        widget->setProperty(ownSheetProperty, current);
        widget->setProperty(markSheetProperty, sheet);
        widget->setStyleSheet(sheet);
    } else if (same && markInPlace) {
        widget->setStyleSheet(widget->property(ownSheetProperty).toString());
        widget->setProperty(ownSheetProperty, QVariant());
        widget->setProperty(markSheetProperty, QVariant());
    }
    widget->setProperty(changedProperty, !same); // picture buttons draw the mark themselves
    QFont font = widget->font();
    font.setBold(!same);
    widget->setFont(font);
    QPalette palette = widget->palette();
    const bool spinBox = widget->metaObject() == &QSpinBox::staticMetaObject
                      || widget->metaObject() == &QDoubleSpinBox::staticMetaObject;
    palette.setColor(spinBox ? QPalette::Text : QPalette::WindowText, same ? Qt::black : Qt::red);
    widget->setPalette(palette);
    if (same && marked)
        repolishTree(widget);
    widget->update();
}

bool KivAnimationWidget::isMarkedChanged(const QWidget* widget)
{
    return widget && widget->property(changedProperty).toBool();
}

bool KivAnimationWidget::becomesCurrent(GraphicsItemChange change, const QVariant& value) const
{
    return change == ItemOpacityChange && value.toDouble() > 0.9999 && !isCurrent();
}

void KivAnimationWidget::onItemChange(GraphicsItemChange change, const QVariant& value)
{
    if (!becomesCurrent(change, value))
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

/*
 * Connects each spin box, combo box, push button and radio button found under a registered page's
 * content to one slot. The slot climbs from the sending widget to its topmost ancestor. It then
 * asks the controller to mark changes on each registered page whose content is that ancestor.
 * Widgets created after monitor() runs are not found, so a page must be registered once its form
 * is built.
 */
#include "shell/changedmonitor.h"

#include "link/communicationcontroller.h"
#include "shell/animationwidget.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// A widget is connected once however often its page is registered; a page registered twice
// is then marked twice per change, once for each registration.
void KivChangedMonitor::monitor(KivAnimationWidget* page)
{
    QWidget* content = page->content();
    for (QSpinBox* w : content->findChildren<QSpinBox*>())
        connect(w, &QSpinBox::valueChanged, this, &KivChangedMonitor::SlotTrigger, Qt::UniqueConnection);
    for (QDoubleSpinBox* w : content->findChildren<QDoubleSpinBox*>())
        connect(w, &QDoubleSpinBox::valueChanged, this, &KivChangedMonitor::SlotTrigger, Qt::UniqueConnection);
    for (QComboBox* w : content->findChildren<QComboBox*>())
        connect(w, &QComboBox::currentIndexChanged, this, &KivChangedMonitor::SlotTrigger, Qt::UniqueConnection);
    for (QPushButton* w : content->findChildren<QPushButton*>())
        connect(w, &QPushButton::clicked, this, &KivChangedMonitor::SlotTrigger, Qt::UniqueConnection);
    for (QRadioButton* w : content->findChildren<QRadioButton*>())
        connect(w, &QRadioButton::clicked, this, &KivChangedMonitor::SlotTrigger, Qt::UniqueConnection);
    m_monitoredPages.append(page);
}

void KivChangedMonitor::SlotTrigger()
{
    // sender() is null when the slot is called directly, and a non-widget sender is ignored.
    auto* widget = qobject_cast<QWidget*>(sender());
    if (!widget)
        return;
    // Only the top of the parent chain is compared, so a sender is matched only to a page whose
    // content is its topmost ancestor.
    while (widget->parentWidget())
        widget = widget->parentWidget();
    // Every matching entry triggers markChanges, which is how a duplicate registration marks
    // twice.
    for (KivAnimationWidget* page : std::as_const(m_monitoredPages))
        if (page->content() == widget)
            m_controller->markChanges(page);
}

#pragma once

#include "model/mvc.h"

#include <QGraphicsWidget>

class KivCommunicationController;
class KivSerialManager;
class KivAppModel;

// The base of every page: a graphics item in the page scene that carries a plain widget with the
// page's form. A page is the current one while it is fully shown (opacity above 0.9999).
class KivAnimationWidget : public QGraphicsWidget, public KivMVC::KivView
{
    Q_OBJECT

public:
    explicit KivAnimationWidget(KivCommunicationController* controller, QWidget* parent = nullptr);
    ~KivAnimationWidget() override;

    // Queues the read requests for the sections the page shows.
    virtual void requestSections(KivSerialManager*) {}

    QWidget* content() const { return m_content; }
    KivCommunicationController* controller() const { return m_controller; }
    bool isCurrent() const { return opacity() > 0.9999; }
    void requestIfCurrent();

    // Set on a marked widget; widgets that paint themselves show it.
    static constexpr const char* changedProperty = "kivChanged";
    // Shows a widget's value as unchanged (normal, black) or changed (bold, red).
    static void markWidget(bool same, QWidget* widget);
    static bool isMarkedChanged(const QWidget* widget);

protected:
    void embed();
    // Pages that override itemChange call this first: a page becoming fully shown after the
    // first complete read puts the link into its Read state.
    void onItemChange(GraphicsItemChange change, const QVariant& value);
    // True when this opacity change brings the page to fully shown from a lower opacity. Qt
    // reports a change even when the value stays the same (showing the page that is already
    // shown): that one must not clear the queue or change the link again.
    bool becomesCurrent(GraphicsItemChange change, const QVariant& value) const;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    KivAppModel* appModel() const;

private:
    QWidget* m_content;
    KivCommunicationController* m_controller;
};

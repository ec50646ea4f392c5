#pragma once

#include <QList>
#include <QObject>

class KivAnimationWidget;
class KivCommunicationController;

// Listens to the editable widgets of the registered pages; whenever one changes, asks its page
// to compare itself with the model, so values that differ show in bold red.
class KivChangedMonitor : public QObject
{
    Q_OBJECT

public:
    explicit KivChangedMonitor(KivCommunicationController* controller, QObject* parent = nullptr)
        : QObject(parent), m_controller(controller) {}

    void monitor(KivAnimationWidget* page);

public slots:
    void SlotTrigger();

private:
    KivCommunicationController* m_controller;
    QList<KivAnimationWidget*> m_monitoredPages;
};

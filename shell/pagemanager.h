#pragma once

#include <QMap>
#include <QObject>
#include <QStateMachine>

class QAbstractButton;
class QGraphicsScene;
class KivAnimationWidget;
class KivAppModel;

// All pages live in one scene; exactly one is opaque at a time. Clicking a page's trigger button
// cross-fades from the page shown to that one.
class KivPageManager : public QObject
{
public:
    explicit KivPageManager(QGraphicsScene* scene, QObject* parent = nullptr);

    void addPage(QAbstractButton* trigger, KivAnimationWidget* page);
    void setUp();
    void updatePages(KivAppModel* model);
    void updatePage(KivAppModel* model, const QString& objectName);
    void requestCurrent();

    QList<KivAnimationWidget*> pages() const { return m_pages.values(); }
    bool isRunning() const { return m_machine.isRunning(); }
    KivAnimationWidget* pageFor(QAbstractButton* trigger) const { return m_pages.value(trigger); }

private:
    QGraphicsScene* m_scene;
    QMap<QAbstractButton*, KivAnimationWidget*> m_pages;
    QStateMachine m_machine;
};

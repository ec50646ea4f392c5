#pragma once

#include "model/mvc.h"

#include <QObject>
#include <QStateMachine>

class QGraphicsScene;
class QPushButton;
class KivFormMenuButton;
class KivPushButton;

// The navigation menu: one entry per page, six to a menu page, scrolled by animated moves.
class KivTabMenu : public QObject, public KivMVC::KivView
{
    Q_OBJECT

public:
    static constexpr int pageSize = 6;

    explicit KivTabMenu(QObject* parent = nullptr);
    ~KivTabMenu() override;

    void update(KivMVC::KivModel*) override {}
    void markChanged(KivMVC::KivModel*) override {}

    void addButton(KivFormMenuButton* button);
    void setScene(QGraphicsScene* scene) { m_scene = scene; }
    void build();
    KivPushButton* findButton(const QString& caption) const;
    void selectPage(int step);

    int currentMenuPage() const { return m_currentMenuPage; }
    int menuPageCount() const { return int(m_triggers.size()); }
    // The menu page on screen (the one whose state is active).
    int shownMenuPage() const;
    const QList<KivFormMenuButton*>& buttons() const { return m_buttons; }

public slots:
    void SlotMenuScrollUp();
    void SlotMenuScrollDown();

private:
    void show(int menuPage);

    QGraphicsScene* m_scene = nullptr;
    QStateMachine m_machine;
    QList<KivFormMenuButton*> m_buttons;
    int m_currentMenuPage = 0;
    QList<QState*> m_states;
    QList<QPushButton*> m_triggers;
};

#pragma once

#include <QList>
#include <QObject>
#include <QPushButton>

class QAbstractButton;
class KivAnimationWidget;
class KivCommunicationController;
class KivTabMenu;

// One page of the wizard. Its trigger is registered with the page manager as the page's button,
// so clicking it fades the page in; the same click shows the page's entry in the navigation menu.
class KivWizardItem : public QObject
{
    Q_OBJECT

public:
    explicit KivWizardItem(KivTabMenu* menu, QObject* parent = nullptr);

    QPushButton* triggerButton() { return &m_trigger; }
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // The page its trigger shows.
    KivAnimationWidget* page() const { return m_page; }
    void setPage(KivAnimationWidget* page) { m_page = page; }
    void show() { m_trigger.click(); }

public slots:
    void SlotHookButton();

private:
    QPushButton m_trigger; // never shown
    int m_index = -1;
    KivTabMenu* m_menu;
    KivAnimationWidget* m_page = nullptr;
};

// Walks the user through the first set-up in a fixed order of pages: the introduction, then the
// numbered steps. It only decides which page is shown and keeps the menu's highlight in step;
// what a step checks or writes is that page's own business. FINISH on the last step hands the
// link back through the controller, which shows the mounting page and reads everything again.
class KivWizard : public QObject
{
    Q_OBJECT

public:
    explicit KivWizard(KivCommunicationController* controller, QObject* parent = nullptr);

    void addItem(KivWizardItem* item);
    // Always from the introduction, whatever step was shown last time.
    void start();

    // A step's BACK and NEXT (FINISH on the last) drive the wizard. A page connects them before
    // its own NEXT handler, so the wizard has moved on before the page queues its writes. A press
    // counts only on the page of the step the wizard is at, once that page is fully shown.
    void connectStep(QAbstractButton* back, QAbstractButton* next);

    int currentIndex() const { return m_currentIndex; }
    int count() const { return int(m_items.size()); }
    KivWizardItem* item(int index) const { return m_items.value(index); }

signals:
    void SignalFinished();

public slots:
    void SLOTWizardNext();
    void SLOTWizardBack();

private:
    void showItem(int index);
    bool pressedOnShownStep() const;

    QList<KivWizardItem*> m_items; // not owned
    KivCommunicationController* m_controller;
    int m_currentIndex = 0;
};

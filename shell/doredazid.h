#pragma once

#include "shell/helpdocument.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QAbstractSlider;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QLabel;
class QPixmap;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QWidget;
class KivAnimationWidget;

// Shows one kind of help entry in the help area: the text in the text box, pictures in the help
// scene. Painters are called for every entry under the pointer on every poll, so each one sets
// what it shows only when it differs from what is shown.
class KivDoredazidPainter : public QObject
{
    Q_OBJECT

public:
    KivDoredazidPainter(QLabel* titleLabel, QTextEdit* textBox, QGraphicsScene* scene, QObject* parent = nullptr);

    virtual void setContext(const KivHelpEntry* help, QWidget* pageForm, QWidget* control);
    virtual void paint() = 0;
    virtual void clear() {}

    // The entry last painted, shared by all painters: a change of entry drops the pictures.
    static QString lastHelpName() { return s_lastHelpName; }

protected:
    // The common start of paint: false when the entry is not this painter's kind (its pictures are
    // then removed) or does not list the widget; on a new entry the old pictures go first.
    bool begin(int ownType);
    virtual void forget() = 0;
    void showTexts();
    // A picture item centred in the scene; a path that does not load gives an empty picture.
    QGraphicsPixmapItem* addCentred(const QPixmap& picture, qreal z);
    void removeItem(QGraphicsPixmapItem*& item);
    // Widgets of the page form found by name, remembered for the form they were found on: the
    // poll asks for them every 10 ms while the pointer rests on a control.
    QRadioButton* radioButton(const QString& name);
    QAbstractSlider* slider(const QString& name);
    QSpinBox* spinBox(const QString& name);

    const KivHelpEntry* m_help = nullptr;
    QWidget* m_pageForm = nullptr;
    QWidget* m_control = nullptr;
    const KivHelpEntry::Control* m_matched = nullptr;
    QLabel* m_titleLabel;
    QTextEdit* m_textBox;
    QGraphicsScene* m_scene;

private:
    template<typename T>
    T* child(QHash<QString, QPointer<T>>& found, const QString& name);

    static QString s_lastHelpName;
    QPointer<QWidget> m_foundOn; // the form the widgets below were found on
    QHash<QString, QPointer<QRadioButton>> m_radioButtons;
    QHash<QString, QPointer<QAbstractSlider>> m_sliders;
    QHash<QString, QPointer<QSpinBox>> m_spinBoxes;
};

// Type 1: one fixed picture.
class KivGeneralPainter : public KivDoredazidPainter
{
    Q_OBJECT

public:
    using KivDoredazidPainter::KivDoredazidPainter;
    void paint() override;
    QGraphicsPixmapItem* item() const { return m_item; }

protected:
    void forget() override;

private:
    QGraphicsPixmapItem* m_item = nullptr;
};

// Type 4: a background and the picture of the checked radio button among the entry's controls.
class KivMountingPainter : public KivDoredazidPainter
{
    Q_OBJECT

public:
    using KivDoredazidPainter::KivDoredazidPainter;
    void paint() override;
    virtual void drawByValue();
    QGraphicsPixmapItem* foreground() const { return m_foreground; }
    QGraphicsPixmapItem* background() const { return m_background; }
    QString lastValue() const { return m_lastValue; }

protected:
    void forget() override;
    QString m_lastValue;
    QGraphicsPixmapItem* m_foreground = nullptr;
    QGraphicsPixmapItem* m_background = nullptr;
};

// Type 3: as type 4, and the control under the pointer may turn the picture.
class KivSwashPainter : public KivMountingPainter
{
    Q_OBJECT

public:
    using KivMountingPainter::KivMountingPainter;
    void paint() override;
};

// Context help: every 10 ms finds the help entries of the widgets under the mouse pointer on the
// page shown and hands them to the painters.
class KivAppDoredazid : public QObject
{
    Q_OBJECT

public:
    // Tells whether a widget is under the pointer; it must hold for the ancestors of such a widget too.
    using PointerProbe = std::function<bool(const QWidget*)>;
    // Shows a failure to the user (title, text); a critical message box unless replaced.
    using Reporter = std::function<void(const QString&, const QString&)>;

    explicit KivAppDoredazid(QObject* parent = nullptr);
    ~KivAppDoredazid() override;

    void setFileName(const QString& fileName) { m_fileName = fileName; }
    void watch(KivAnimationWidget* page);
    void addPainter(KivDoredazidPainter* painter); // takes ownership
    // Loads the document and starts polling; false (with one message) when the document cannot be
    // read or parsed, and then nothing is ever polled.
    bool start();
    // At close: the painters go and the polling stops.
    void stop();

    // The poll runs only while the pointer is over `window`: elsewhere it can find nothing, and
    // a program at rest should not wake a hundred times a second. Without it, or with a probe of
    // another pointer than the real one (which sends no enter and leave events), it always runs.
    void followPointerOf(QWidget* window);
    void setPointerProbe(PointerProbe probe);
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }

    bool isPolling() const { return m_pollTimer.isActive(); }
    int pollInterval() const { return m_pollTimer.interval(); }
    KivAnimationWidget* currentPage() const { return m_currentPage; }
    const QList<KivHelpEntry>& entries() const { return m_document.entries; }
    // The entry that a widget of a form selects: the first that lists it.
    const KivHelpEntry* find(const QString& form, const QString& widget) const;

public slots:
    void SlotWindowOpacityChanged();
    void SlotTimeout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool load(QString* title, QString* text);
    void updatePolling();
    void collectUnderPointer(QWidget* parent, QList<QWidget*>& found) const;

    // What the last poll found: the widgets under the pointer (by address and name) and the entry
    // each selects. While the pointer rests, the next poll finds the same widgets and reuses the
    // entries instead of looking each one up again.
    struct Hit
    {
        QWidget* widget;
        QString name;
        const KivHelpEntry* entry;
    };
    QPointer<QWidget> m_lastForm;
    QString m_lastFormName;
    QList<Hit> m_lastHits;
    QList<QWidget*> m_under; // kept between polls so that a poll allocates nothing

    QString m_fileName;
    QList<QPointer<KivAnimationWidget>> m_watchedPages;
    QPointer<KivAnimationWidget> m_currentPage;
    QList<KivDoredazidPainter*> m_painters;
    QTimer m_pollTimer;
    bool m_started = false;
    QPointer<QWidget> m_window; // the poll runs while the pointer is over it
    bool m_pointerInWindow = false;
    KivHelpDocument m_document;
    PointerProbe m_probe;
    Reporter m_reporter;
};

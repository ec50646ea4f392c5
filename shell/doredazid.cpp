/*
 * Shows context help for the widget under the pointer on the current page. While started,
 * KivAppDoredazid polls every 10 ms, but only while the pointer is inside the followed window if
 * one is set. Each poll collects the widgets under the pointer on the fully shown page and looks
 * up help entries by form and widget name. It then hands each hit to every painter in turn. A
 * painter acts only on entries of its own type: it sets the title and text and draws pictures into
 * a graphics scene. It removes them when another entry or type takes over.
 */
#include "shell/doredazid.h"

#include "shell/animationwidget.h"

#include <QAbstractSlider>
#include <QEvent>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>

// --- the painters ---

QString KivDoredazidPainter::s_lastHelpName;

KivDoredazidPainter::KivDoredazidPainter(QLabel* titleLabel, QTextEdit* textBox, QGraphicsScene* scene, QObject* parent)
    : QObject(parent), m_titleLabel(titleLabel), m_textBox(textBox), m_scene(scene)
{
}

void KivDoredazidPainter::setContext(const KivHelpEntry* help, QWidget* pageForm, QWidget* control)
{
    m_help = help;
    m_pageForm = pageForm;
    m_control = control;
}

bool KivDoredazidPainter::begin(int ownType)
{
    // Reset first so that a failed begin never leaves an earlier poll's control behind.
    m_matched = nullptr;
    if (!m_help || !m_pageForm || !m_control)
        return false;
    // An entry of another type clears this painter's pictures, so they do not linger under a
    // different kind of entry.
    if (m_help->type != ownType) {
        forget();
        return false;
    }
    // s_lastHelpName is static and so shared by all painter instances.
    if (m_help->name != s_lastHelpName) {
        forget();
        s_lastHelpName = m_help->name;
    }
    // Succeeds only when the entry yields a control for this form name and widget name; m_matched
    // is what the painters then read.
    m_matched = m_help->control(m_pageForm->objectName(), m_control->objectName());
    return m_matched != nullptr;
}

namespace {

// Remembers the text last set on a help text box until its document changes, so that a painter
// can tell whether the box shows an entry's text without taking the text out of the document on
// every poll. Lives as a child of the text box.
class KivShownText : public QObject
{
public:
    explicit KivShownText(QTextEdit* box) : QObject(box) { setObjectName(QStringLiteral("kivShownText")); }

    static KivShownText* of(QTextEdit* box)
    {
        // Searching direct children by object name finds the box's single instance, which is
        // created on first use.
        auto* shown = box->findChild<KivShownText*>(QStringLiteral("kivShownText"), Qt::FindDirectChildrenOnly);
        return shown ? shown : new KivShownText(box);
    }

    bool shows(QTextEdit* box, const QString& text)
    {
        // Called first, so a document replaced or edited since the last call forces a fresh read
        // below.
        track(box->document());
        if (!m_known) {
            // The plain text is extracted only when unknown, not on every 10 ms poll.
            m_text = box->toPlainText();
            m_known = true;
        }
        return m_text == text;
    }

    void set(QTextEdit* box, const QString& text)
    {
        box->setPlainText(text);
        // This comes after setPlainText: the contentsChanged signal that setPlainText emits would
        // otherwise mark the freshly set text unknown.
        track(box->document());
        m_text = box->toPlainText(); // as the document holds it
        m_known = true;
    }

private:
    // Another document set on the box is one nothing is known about yet.
    void track(QTextDocument* document)
    {
        if (m_document == document)
            return;
        // The old document's edits must no longer clear m_known.
        if (m_document)
            disconnect(m_document, nullptr, this, nullptr);
        m_document = document;
        m_known = false;
        // Any edit clears m_known, so the next shows() reads the document again.
        connect(document, &QTextDocument::contentsChanged, this, [this] { m_known = false; });
    }

    // QPointer goes null if the document is deleted, so a replacement document is never mistaken
    // for the old one.
    QPointer<QTextDocument> m_document;
    QString m_text;
    bool m_known = false;
};

} // namespace

void KivDoredazidPainter::showTexts()
{
    // The title is set only when it differs, so a 10 ms poll does not reset it each time.
    if (m_titleLabel && m_help->hasTitle && m_titleLabel->text() != m_help->title)
        m_titleLabel->setText(m_help->title);
    if (m_textBox && m_help->hasContext) {
        KivShownText* shown = KivShownText::of(m_textBox);
        if (!shown->shows(m_textBox, m_help->context))
            shown->set(m_textBox, m_help->context);
    }
}

template<typename T>
T* KivDoredazidPainter::child(QHash<QString, QPointer<T>>& found, const QString& name)
{
    // The three caches belong to one form and are emptied when the form changes, since names can
    // repeat across forms.
    if (m_foundOn != m_pageForm) {
        m_radioButtons.clear();
        m_sliders.clear();
        m_spinBoxes.clear();
        m_foundOn = m_pageForm;
    }
    if (!m_pageForm)
        return nullptr;
    // A widget not found (or gone since) is searched for again: it may be made later.
    QPointer<T>& known = found[name];
    // A destroyed widget nulls the QPointer, and a renamed one fails the name check; both are
    // searched for again.
    if (!known || known->objectName() != name)
        known = m_pageForm->findChild<T*>(name);
    return known.data();
}

QRadioButton* KivDoredazidPainter::radioButton(const QString& name)
{
    return child(m_radioButtons, name);
}

QAbstractSlider* KivDoredazidPainter::slider(const QString& name)
{
    return child(m_sliders, name);
}

QSpinBox* KivDoredazidPainter::spinBox(const QString& name)
{
    return child(m_spinBoxes, name);
}

QGraphicsPixmapItem* KivDoredazidPainter::addCentred(const QPixmap& picture, qreal z)
{
    auto* item = m_scene->addPixmap(picture);
    const QRectF scene = m_scene->sceneRect();
    item->setTransformOriginPoint(scene.center());
    // The position uses integer halves: an 800×600 scene and a 201×101 picture give (400 − 100,
    // 300 − 50) = (300, 250).
    item->setPos(int(scene.width()) / 2 - picture.width() / 2, int(scene.height()) / 2 - picture.height() / 2);
    item->setZValue(z);
    return item;
}

void KivDoredazidPainter::removeItem(QGraphicsPixmapItem*& item)
{
    if (!item)
        return;
    // The item is taken out of the scene before it is deleted; a null scene skips only that step.
    if (m_scene)
        m_scene->removeItem(item);
    delete item;
    // The reference is nulled so that later checks see no item.
    item = nullptr;
}

void KivGeneralPainter::forget()
{
    removeItem(m_item);
}

void KivGeneralPainter::paint()
{
    // Type 1 entries belong to this painter.
    if (!begin(1))
        return;
    showTexts();
    // The item exists only while this entry is shown (a new entry removes it), so it already
    // carries this entry's picture: nothing to replace.
    if (m_help->hasImage && !m_item)
        m_item = addCentred(QPixmap(m_help->image), 1);
}

void KivMountingPainter::forget()
{
    removeItem(m_foreground);
    removeItem(m_background);
    // Clearing the last value makes the next draw choose the checked picture again, even if it is
    // the same value.
    m_lastValue.clear();
}

void KivMountingPainter::paint()
{
    // Type 4 entries belong to this painter.
    if (!begin(4))
        return;
    showTexts();
    drawByValue();
}

void KivMountingPainter::drawByValue()
{
    if (!m_help->hasImages)
        return;
    // The background is created once per entry at z 0, beneath the foreground at z 1.
    if (!m_background)
        m_background = addCentred(QPixmap(m_help->background), 0);
    const QString form = m_pageForm->objectName();
    for (const KivHelpEntry::Control& c : m_help->controls) {
        if (c.parent != form || c.value.isEmpty())
            continue; // only a radio button with a picture can choose one, and only on its own form
        QRadioButton* button = radioButton(c.name);
        // A button whose value is already shown is skipped, so the picture is reloaded only when
        // the choice changes.
        if (!button || !button->isChecked() || c.value == m_lastValue)
            continue;
        m_lastValue = c.value;
        const QPixmap picture(m_help->imageFor(c.value));
        if (!m_foreground) {
            m_foreground = addCentred(picture, 1);
        } else {
            m_foreground->setPixmap(picture);
        }
        // The rotation origin is re-centred on the picture now shown, so KivSwashPainter turns it
        // about its own middle.
        m_foreground->setTransformOriginPoint(m_foreground->boundingRect().center());
        // Only the first checked button with a new value is drawn.
        break;
    }
}

void KivSwashPainter::paint()
{
    // Type 3 entries belong to this painter.
    if (!begin(3))
        return;
    showTexts();
    drawByValue();
    // Without a chosen picture there is nothing to rotate.
    if (!m_foreground)
        return;
    qreal angle = 0;
    // The matched control names the angle's source as "slider" or "spinbox", read from the widget
    // with the control's name; any other source leaves the picture as it is.
    if (m_matched->rotation == QLatin1String("slider")) {
        QAbstractSlider* control = slider(m_matched->name);
        if (!control)
            return;
        // The control's integer value is used as degrees: a value of 45 turns the picture 45°.
        angle = control->value();
    } else if (m_matched->rotation == QLatin1String("spinbox")) {
        QSpinBox* box = spinBox(m_matched->name);
        if (!box)
            return;
        angle = box->value();
    } else {
        return;
    }
    // The rotation is set only when it changes, so an unchanged value does not update the item on
    // every poll.
    if (m_foreground->rotation() != angle)
        m_foreground->setRotation(angle);
}

// --- the engine ---

KivAppDoredazid::KivAppDoredazid(QObject* parent)
    : QObject(parent),
      m_probe([](const QWidget* w) { return w->underMouse(); }),
      m_reporter([](const QString& title, const QString& text) { QMessageBox::critical(nullptr, title, text); })
{
    // A 10 ms interval lets the help follow the pointer closely; the timer runs only as
    // updatePolling allows.
    m_pollTimer.setInterval(10);
    connect(&m_pollTimer, &QTimer::timeout, this, &KivAppDoredazid::SlotTimeout);
}

KivAppDoredazid::~KivAppDoredazid()
{
    // The engine owns its painters and deletes them.
    qDeleteAll(m_painters);
}

void KivAppDoredazid::watch(KivAnimationWidget* page)
{
    // Duplicates are kept, but start() connects each page once because it uses
    // Qt::UniqueConnection.
    m_watchedPages.append(page);
}

void KivAppDoredazid::addPainter(KivDoredazidPainter* painter)
{
    m_painters.append(painter);
}

bool KivAppDoredazid::load(QString* title, QString* text)
{
    *title = tr("Application Doredazid System");
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *text = tr("the configure file can not open..");
        return false;
    }
    QString error;
    int line = 0;
    int column = 0;
    // On failure the message carries the line, column and error the parser reports.
    if (!m_document.parse(file.readAll(), &error, &line, &column)) {
        *text = tr("parse error at line %1, column %2:\n%3\n").arg(line).arg(column).arg(error);
        return false;
    }
    m_lastHits.clear(); // they point into the document's entries
    return true;
}

bool KivAppDoredazid::start()
{
    QString title;
    QString text;
    if (!load(&title, &text)) {
        // By default the reporter shows a critical message box.
        m_reporter(title, text);
        return false;
    }
    // Only pages watched before this call are connected; a page watched later needs start() again.
    for (KivAnimationWidget* page : std::as_const(m_watchedPages))
        if (page)
            connect(page, &QGraphicsObject::opacityChanged, this, &KivAppDoredazid::SlotWindowOpacityChanged, Qt::UniqueConnection);
    // Set before updatePolling, whose decision depends on it.
    m_started = true;
    updatePolling();
    return true;
}

void KivAppDoredazid::stop()
{
    // The painters are deleted, so a later start() has none until new ones are added.
    qDeleteAll(m_painters);
    m_painters.clear();
    m_started = false;
    updatePolling();
}

void KivAppDoredazid::followPointerOf(QWidget* window)
{
    // The old window's filter is removed so its Enter and Leave events stop counting.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // The initial state comes from underMouse, because no Enter event arrives when the pointer is
    // already inside.
    m_pointerInWindow = window && window->underMouse();
    if (window)
        window->installEventFilter(this);
    updatePolling();
}

void KivAppDoredazid::setPointerProbe(PointerProbe probe)
{
    m_probe = std::move(probe);
    // Any followed window is dropped, so polling then runs whenever the engine is started.
    followPointerOf(nullptr);
}

void KivAppDoredazid::updatePolling()
{
    // For example, started with a window and the pointer outside gives stop; started with no
    // window gives run.
    const bool run = m_started && (!m_window || m_pointerInWindow);
    // The timer is started only when inactive, so that repeated calls do not restart its interval.
    if (run && !m_pollTimer.isActive())
        m_pollTimer.start();
    else if (!run)
        m_pollTimer.stop();
}

bool KivAppDoredazid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        m_pointerInWindow = event->type() == QEvent::Enter;
        updatePolling();
    }
    // The events are observed, not consumed.
    return QObject::eventFilter(watched, event);
}

const KivHelpEntry* KivAppDoredazid::find(const QString& form, const QString& widget) const
{
    return m_document.find(form, widget);
}

void KivAppDoredazid::SlotWindowOpacityChanged()
{
    auto* page = qobject_cast<KivAnimationWidget*>(sender());
    // Only a fully shown page becomes current; a page fading in or out leaves the previous one
    // current.
    if (page && page->opacity() > 0.9999)
        m_currentPage = page;
}

void KivAppDoredazid::collectUnderPointer(QWidget* parent, QList<QWidget*>& found) const
{
    // A widget under the pointer has all its ancestors under it too, so a subtree whose root is
    // not under the pointer holds nothing: the walk stays on the pointer's path.
    for (QObject* child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        auto* w = static_cast<QWidget*>(child);
        // The probe defaults to underMouse and can be replaced with setPointerProbe.
        if (!m_probe(w))
            continue;
        found.append(w);
        // The walk is depth-first, so each parent precedes its children in found.
        collectUnderPointer(w, found);
    }
}

void KivAppDoredazid::SlotTimeout()
{
    // Nothing happens until some watched page has been fully shown.
    if (!m_currentPage)
        return;
    QWidget* form = m_currentPage->content();
    if (!form)
        return;
    m_under.clear();
    collectUnderPointer(form, m_under);
    // The entries are looked up again only when the pointer is over other widgets than at the
    // last poll (or a widget or the form has another name); the painters run on every poll, as
    // what they show follows the widgets' values.
    bool same = form == m_lastForm && form->objectName() == m_lastFormName && m_under.size() == m_lastHits.size();
    // Widgets are compared position by position, so the same widgets in another order also count
    // as a change.
    for (qsizetype i = 0; same && i < m_under.size(); ++i)
        same = m_under[i] == m_lastHits[i].widget && m_under[i]->objectName() == m_lastHits[i].name;
    if (!same) {
        m_lastForm = form;
        m_lastFormName = form->objectName();
        m_lastHits.clear();
        for (QWidget* w : std::as_const(m_under))
            m_lastHits.append({w, w->objectName(), find(m_lastFormName, w->objectName())});
    }
    for (const Hit& hit : std::as_const(m_lastHits)) {
        if (!hit.entry)
            continue;
        // Every painter receives every hit, in pointer-path order, and its begin() rejects entries
        // of other types.
        for (KivDoredazidPainter* painter : std::as_const(m_painters)) {
            painter->setContext(hit.entry, form, hit.widget);
            painter->paint();
        }
    }
}

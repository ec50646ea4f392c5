// Picture buttons and slider, the navigation menu, the page manager, change marking.

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "shell/animationwidget.h"
#include "shell/changedmonitor.h"
#include "shell/formmenubutton.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/slider.h"
#include "shell/tabmenu.h"
#include "shell/toolbutton.h"
#include "shell/wizard.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Each call makes a separate 10×10 pixmap, so every picture set on a button has its own cache key
// even when colours repeat; `shown()` relies on that to tell the states apart.
QPixmap swatch(Qt::GlobalColor colour)
{
    QPixmap p(10, 10);
    p.fill(colour);
    return p;
}

// Which of the button's pictures it shows, by name.
QString shown(const KivPushButton& b)
{
    // The button's current picture is identified by cache key rather than by pixels. A null
    // current picture reports "none" whatever the stored pictures are.
    const qint64 key = b.currentPixmap()->cacheKey();
    if (b.currentPixmap()->isNull())
        return QStringLiteral("none");
    // The candidates are checked in this order and the first key match wins. If one pixmap were
    // set for two states, the earlier name would be reported. "?" means the current picture
    // matches none of the five.
    const QList<QPair<QString, QPixmap>> all{{"normal", b.bgNormal()}, {"focus", b.bgFocus()}, {"press", b.bgPress()},
                                             {"checked", b.bgChecked()}, {"disabled", b.bgDisabled()}};
    for (const auto& [name, pixmap] : all)
        if (pixmap.cacheKey() == key)
            return name;
    return QStringLiteral("?");
}

// The enter event is built at local point (2, 2) and delivered synchronously with `sendEvent`, so
// the hover state changes without moving the real cursor.
void enter(QWidget* w)
{
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(w, &e);
}

// This is a plain Leave event, sent synchronously, as the counterpart of `enter()`.
void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// A page with one spin box and one check box, comparing the spin box with the engine's rpm.
class SpinPage : public KivAnimationWidget
{
public:
    // Both widgets go into `content()` through its layout, and `embed()` is called only once they
    // are in place.
    explicit SpinPage(KivCommunicationController* c) : KivAnimationWidget(c)
    {
        auto* layout = new QVBoxLayout(content());
        spin = new QSpinBox(content());
        spin->setRange(0, 5000);
        check = new QCheckBox(QStringLiteral("check"), content());
        layout->addWidget(spin);
        layout->addWidget(check);
        embed();
    }
    void update(KivMVC::KivModel*) override {}
    // Each call is counted, then each widget is compared with the model. `markWidget`'s first
    // argument is "equal", so true clears the mark. The check box counts as equal when its state
    // matches whether `engineMode()` is non-zero.
    void markChanged(KivMVC::KivModel* model) override
    {
        ++marks;
        auto* m = dynamic_cast<KivAppModel*>(model);
        markWidget(spin->value() == m->engine.rotorRpm(), spin);
        markWidget(check->isChecked() == bool(m->engine.engineMode()), check);
    }
    QSpinBox* spin;
    QCheckBox* check;
    // This counts `markChanged` calls, so a test can see how many times the monitor reached this
    // page.
    int marks = 0;
};

} // namespace

// QtTest runs these slots in declaration order, and each `_data` slot feeds its rows to the test
// of the same name.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void pushButtonStates_data();
    void pushButtonStates();
    void checkedButtonAfterClick();
    void buttonsWithoutPictures();
    void toolButtonStates();
    void sliderZeroLine_data();
    void sliderZeroLine();
    void menuScrolling();
    void selectPage_data();
    void selectPage();
    void pagesCrossFade();
    void selectPageWithoutTheEntry();
    void wizardWalksItsPages();
    void markWidgetColours();
    void markKeepsTheWidgetsOwnStyle();
    void changeMonitorMarksThePage();
    void shownPageEntersRead();
};

void TestShell::pushButtonStates_data()
{
    // "events" is a space-separated script of the words `pushButtonStates` understands. "expected"
    // is a name returned by `shown()`.
    QTest::addColumn<QString>("events");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("at rest") << "" << false << "normal";
    QTest::newRow("pointer enters") << "enter" << false << "focus";
    QTest::newRow("pointer leaves") << "enter leave" << false << "normal";
    QTest::newRow("pressed") << "press" << false << "press";
    // The pointer entered first, so after the release the button goes back to its focus picture
    // rather than normal.
    QTest::newRow("released over it") << "enter press release" << false << "focus";
    QTest::newRow("disabled") << "disable" << false << "disabled";
    QTest::newRow("disabled: no reaction") << "disable enter press" << false << "disabled";
    QTest::newRow("enabled again") << "disable enable" << false << "normal";
    // These rows set the checked look with `setCheckedShown` instead of clicking. The checked
    // picture then survives both enter and leave.
    QTest::newRow("checked, pointer enters") << "check enter" << true << "checked";
    QTest::newRow("checked, pointer leaves") << "check enter leave" << true << "checked";
}

// Each row builds a fresh button with all five pictures. An empty script yields no words because
// empty parts are skipped, and unknown words are ignored.
void TestShell::pushButtonStates()
{
    QFETCH(QString, events);
    QFETCH(bool, checkable);
    KivPushButton b;
    b.setBgNormal(swatch(Qt::white));
    b.setBgFocus(swatch(Qt::yellow));
    b.setBgPress(swatch(Qt::blue));
    b.setBgChecked(swatch(Qt::green));
    b.setBgDisabled(swatch(Qt::gray));
    b.setCheckable(checkable);
    // At 40×20, the point (5, 5) used for press and release lies inside the button.
    b.resize(40, 20);
    b.show();
    for (const QString& e : events.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (e == QLatin1String("enter"))
            enter(&b);
        else if (e == QLatin1String("leave"))
            leave(&b);
        else if (e == QLatin1String("press"))
            QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
        else if (e == QLatin1String("release"))
            QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
        else if (e == QLatin1String("disable"))
            b.setEnabled(false);
        else if (e == QLatin1String("enable"))
            b.setEnabled(true);
        else if (e == QLatin1String("check"))
            b.setCheckedShown(true);
    }
    QTEST(shown(b), "expected");
}

void TestShell::checkedButtonAfterClick()
{
    KivPushButton b;
    b.setBgNormal(swatch(Qt::white));
    b.setBgFocus(swatch(Qt::yellow));
    b.setBgPress(swatch(Qt::blue));
    b.setBgChecked(swatch(Qt::green));
    b.setCheckable(true);
    b.resize(40, 20);
    b.show();
    // A full click on a checkable button toggles it to checked. Without a disabled picture,
    // disabling it keeps the checked one.
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(b.isChecked());
    QCOMPARE(shown(b), QStringLiteral("checked"));
    b.setEnabled(false); // no disabled picture: the checked one stays
    QCOMPARE(shown(b), QStringLiteral("checked"));
}

void TestShell::buttonsWithoutPictures()
{
    KivPushButton b;
    b.setText(QStringLiteral("WRITE ALL"));
    b.resize(120, 28);
    b.setEnabled(false);
    // None of the five pictures was set, so the current picture is null and only the caption can
    // be drawn.
    QVERIFY(b.currentPixmap()->isNull());
    // Only the caption, centred: the middle row has ink, the corners none.
    const QImage img = b.grab().toImage();
    // The top-left pixel stands for the background. Ink is any pixel on row 14, the middle of the
    // 28-pixel height, that differs from it between x 30 and 89.
    const QColor corner = img.pixelColor(0, 0);
    bool ink = false;
    for (int x = 30; x < 90; ++x)
        ink = ink || img.pixelColor(x, 14) != corner;
    QVERIFY(ink);
    // The bottom-right corner must match the top-left one, so nothing such as a frame is drawn at
    // the edges.
    QCOMPARE(img.pixelColor(119, 27), corner);
}

void TestShell::toolButtonStates()
{
    KivToolButton t;
    t.setBgNormal(swatch(Qt::white));
    t.setBgFocus(swatch(Qt::yellow));
    t.setBgPress(swatch(Qt::blue));
    t.resize(61, 23);
    t.show();
    enter(&t);
    QCOMPARE(t.currentPixmap()->cacheKey(), t.bgFocus().cacheKey());
    QTest::mousePress(&t, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(t.currentPixmap()->cacheKey(), t.bgPress().cacheKey());
    QTest::mouseRelease(&t, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(t.currentPixmap()->cacheKey(), t.bgFocus().cacheKey());
    t.setEnabled(false); // no disabled picture: nothing is painted
    QVERIFY(t.currentPixmap()->isNull());
    t.setEnabled(true);
    // The button re-enables showing the normal picture, not focus, even though no leave event was
    // sent after `enter()`.
    QCOMPARE(t.currentPixmap()->cacheKey(), t.bgNormal().cacheKey());
}

void TestShell::sliderZeroLine_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("inverted");
    // "y" is the expected `zeroLineY()` for a 200-pixel-high slider, and -1 means no line. For
    // example, with -50..150 not inverted, the maximum is at the top, so zero lies 150 units, and
    // so 150 pixels, below it. Inverted, it lies 50 below.
    QTest::addColumn<int>("y");
    QTest::newRow("-100..100") << -100 << 100 << true << false << 100;
    QTest::newRow("-50..150: zero is 150 below the top") << -50 << 150 << true << false << 150;
    QTest::newRow("-50..150 drawn upside down") << -50 << 150 << true << true << 50;
    // When zero is the minimum itself, no line is expected.
    QTest::newRow("0..100: no line") << 0 << 100 << true << false << -1;
    QTest::newRow("horizontal: no line") << -100 << 100 << false << false << -1;
}

void TestShell::sliderZeroLine()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, vertical);
    QFETCH(bool, inverted);
    KivSlider s;
    s.setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    s.setRange(minimum, maximum);
    s.setInvertedAppearance(inverted);
    // Both signed ranges span 200 units, so at a height of 200 one unit is one pixel and the
    // expected values read directly as offsets.
    s.resize(20, 200);
    QTEST(s.zeroLineY(), "y");
}

namespace {

struct Menu
{
    // This builds a menu of `entries` buttons in its own scene. It then spins the event loop for
    // up to 3 s until menu page 0 is shown, and `started` records whether that happened.
    explicit Menu(int entries = 10)
    {
        for (int i = 0; i < entries; ++i)
            menu.addButton(new KivFormMenuButton(QStringLiteral("entry %1").arg(i), swatch(Qt::white)));
        menu.setScene(&scene);
        menu.build();
        started = QTest::qWaitFor([this] { return menu.shownMenuPage() == 0; }, 3000);
    }
    ~Menu()
    {
        // The destructor body runs before the members are destroyed, so the scene's items are
        // cleared while the menu still exists.
        scene.clear();
    }
    QGraphicsScene scene;
    KivTabMenu menu;
    bool started = false; // the menu's state machine runs
};

bool shows(const KivTabMenu& menu, int page)
{
    // This waits up to 3 s for the menu to reach `page`. `shownMenuPage` follows the event loop,
    // whereas `currentMenuPage` changes as soon as a scroll slot returns.
    return QTest::qWaitFor([&] { return menu.shownMenuPage() == page; }, 3000);
}

} // namespace

void TestShell::menuScrolling()
{
    Menu m;
    QVERIFY(m.started);
    // Ten entries give two menu pages. Entry 6 is the first one on page 1, as the positions below
    // and `selectPage_data` show.
    QCOMPARE(m.menu.menuPageCount(), 2);
    m.menu.SlotMenuScrollUp(); // nothing above the first menu page
    QCOMPARE(m.menu.currentMenuPage(), 0);
    m.menu.SlotMenuScrollDown();
    m.menu.SlotMenuScrollDown(); // nothing below the last
    QCOMPARE(m.menu.currentMenuPage(), 1);
    QVERIFY(shows(m.menu, 1));
    // The entries of menu page 1 move into the view, those of page 0 out of it.
    QTRY_COMPARE(m.menu.buttons()[6]->geometry().topLeft(), QPointF(-8, -10));
    // Entry 0 of the scrolled-away page ends at (-100, 186), outside the view.
    QTRY_COMPARE(m.menu.buttons()[0]->geometry().topLeft(), QPointF(-100, 186));
    m.menu.SlotMenuScrollUp();
    QCOMPARE(m.menu.currentMenuPage(), 0);
    QVERIFY(shows(m.menu, 0));
    // `findButton` matches the caption and returns the inner button of that entry. An unknown
    // caption gives `nullptr`.
    QVERIFY(m.menu.findButton(QStringLiteral("entry 3")) == m.menu.buttons()[3]->button());
    QVERIFY(m.menu.findButton(QStringLiteral("nothing")) == nullptr);
}

void TestShell::selectPage_data()
{
    // Each step maps to one highlighted entry, and the order is not the entry order. Steps 2 and 7
    // both light entry 5. Step 8 lights entry 6, which lives on menu page 1, so that page is
    // shown. -1 and 9 are out of range and clear the highlight.
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("shownPage");
    QTest::addColumn<int>("highlighted");
    QTest::newRow("1") << 1 << 0 << 0;
    QTest::newRow("2") << 2 << 0 << 5;
    QTest::newRow("3") << 3 << 0 << 1;
    QTest::newRow("4") << 4 << 0 << 2;
    QTest::newRow("5") << 5 << 0 << 3;
    QTest::newRow("6") << 6 << 0 << 4;
    QTest::newRow("7") << 7 << 0 << 5;
    QTest::newRow("8") << 8 << 1 << 6;
    QTest::newRow("-1 clears") << -1 << 0 << -1;
    QTest::newRow("9 clears") << 9 << 0 << -1;
}

void TestShell::selectPage()
{
    QFETCH(int, step);
    QFETCH(int, shownPage);
    QFETCH(int, highlighted);
    Menu m;
    QVERIFY(m.started);
    // Step 3 is highlighted first, so the clearing rows prove that an earlier highlight is
    // removed, not merely never set.
    m.menu.selectPage(3); // something highlighted before
    m.menu.selectPage(step);
    QVERIFY(shows(m.menu, shownPage));
    // Exactly one entry, or none for the clearing rows, may be highlighted.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(m.menu.buttons()[i]->isHighlighted(), i == highlighted);
    QCOMPARE(m.menu.currentMenuPage(), 0); // selectPage never moves the scroll position
    // Step 8 shows page 1 while the scroll position stays 0. Scrolling down therefore moves to
    // page 1, and scrolling up returns to 0.
    if (step == 8) {
        // Scrolling still works from the old position: down goes to page 1, up back to 0.
        m.menu.SlotMenuScrollDown();
        QCOMPARE(m.menu.currentMenuPage(), 1);
        m.menu.SlotMenuScrollUp();
        QVERIFY(shows(m.menu, 0));
    }
}

void TestShell::pagesCrossFade()
{
    KivAppModel model;
    KivCommunicationController controller(&model);
    QGraphicsScene scene;
    KivPageManager manager(&scene);
    SpinPage a(&controller), b(&controller);
    QPushButton showA, showB;
    manager.addPage(&showA, &a);
    manager.addPage(&showB, &b);
    // Pages can only be shown once the manager's machinery runs, hence the wait for `isRunning`.
    // Both pages start fully transparent and neither is current.
    manager.setUp();
    QTRY_VERIFY(manager.isRunning());
    QCOMPARE(a.opacity(), 0.0);
    QVERIFY(!a.isCurrent() && !b.isCurrent());

    showA.click();
    // A click starts a fade. A page counts as current only once it is fully faded in, and the page
    // it replaces fades back to zero opacity.
    QTRY_VERIFY(a.opacity() > 0.0);
    QVERIFY(!a.isCurrent()); // still fading in
    QTRY_VERIFY(a.isCurrent());
    showB.click();
    QTRY_VERIFY(b.isCurrent());
    QTRY_COMPARE(a.opacity(), 0.0);
    scene.removeItem(&a);
    scene.removeItem(&b);
}

// A menu without a "Check" entry (six entries, one menu page): step 8 highlights nothing and
// moves nothing, and the other steps still work.
void TestShell::selectPageWithoutTheEntry()
{
    // With six entries, entry 6 does not exist and all entries fit on one menu page.
    Menu m(6);
    QVERIFY(m.started);
    QCOMPARE(m.menu.menuPageCount(), 1);
    m.menu.selectPage(7);
    QVERIFY(m.menu.buttons()[5]->isHighlighted());
    m.menu.selectPage(8);
    // Pending events are processed once, so any page move that step 8 might queue would already
    // have happened before the check.
    QTest::qWait(0);
    QCOMPARE(m.menu.shownMenuPage(), 0);
    for (KivFormMenuButton* b : m.menu.buttons())
        QVERIFY(!b->isHighlighted());
    // Step 2 still lights entry 5, the same entry step 7 lit.
    m.menu.selectPage(2);
    QVERIFY(m.menu.buttons()[5]->isHighlighted());
}

// The wizard over nine stand-in pages on the real ten-entry menu: NEXT and BACK fade the pages
// in turn and light each step's menu entry, the last step's lives on menu page 1; NEXT on the
// last step finishes without moving on; start goes back to the first page.
void TestShell::wizardWalksItsPages()
{
    KivAppModel model;
    KivCommunicationController controller(&model);
    Menu m;
    QVERIFY(m.started);
    QGraphicsScene scene;
    KivPageManager manager(&scene);
    KivWizard wizard(nullptr);
    std::vector<std::unique_ptr<SpinPage>> pages;
    std::vector<std::unique_ptr<KivWizardItem>> items;
    // Each item is tied to the menu, and its index is its position of addition. Its trigger button
    // is registered with the manager, which shows the matching page when the button fires.
    for (int i = 0; i < 9; ++i) {
        pages.push_back(std::make_unique<SpinPage>(&controller));
        items.push_back(std::make_unique<KivWizardItem>(&m.menu));
        wizard.addItem(items.back().get());
        QCOMPARE(items.back()->index(), i);
        manager.addPage(items.back()->triggerButton(), pages.back().get());
    }
    manager.setUp();
    QTRY_VERIFY(manager.isRunning());
    QSignalSpy finished(&wizard, &KivWizard::SignalFinished);
    // This returns the first highlighted entry's position, or -1 if none is highlighted.
    auto highlightedEntry = [&] {
        for (int i = 0; i < m.menu.buttons().size(); ++i)
            if (m.menu.buttons()[i]->isHighlighted())
                return i;
        return -1;
    };

    wizard.start();
    QTRY_VERIFY(pages[0]->isCurrent());
    QCOMPARE(highlightedEntry(), -1);
    wizard.SLOTWizardBack(); // nothing before the first page
    QCOMPARE(wizard.currentIndex(), 0);
    // `entries[i]` is the highlight for wizard index i. For indices 1 to 8 it matches what
    // `selectPage(i)` gives in `selectPage_data`. Index 0 lights nothing.
    const int entries[] = {-1, 0, 5, 1, 2, 3, 4, 5, 6};
    for (int i = 1; i < 9; ++i) {
        wizard.SLOTWizardNext();
        QCOMPARE(wizard.currentIndex(), i);
        QTRY_VERIFY(pages[size_t(i)]->isCurrent());
        QCOMPARE(highlightedEntry(), entries[i]);
        QVERIFY(shows(m.menu, i == 8 ? 1 : 0));
    }
    QCOMPARE(finished.count(), 0);
    wizard.SLOTWizardNext(); // FINISH
    QCOMPARE(finished.count(), 1);
    // Finishing emits the signal once but leaves the wizard on index 8.
    QCOMPARE(wizard.currentIndex(), 8);
    // Going back from the last step returns to page 7. This scrolls the menu back to page 0 and
    // lights entry 5.
    wizard.SLOTWizardBack();
    QTRY_VERIFY(pages[7]->isCurrent());
    QVERIFY(shows(m.menu, 0));
    QCOMPARE(highlightedEntry(), 5);
    // A restart returns to index 0 with nothing lit, and the menu's scroll position is back at 0.
    wizard.start();
    QCOMPARE(wizard.currentIndex(), 0);
    QTRY_VERIFY(pages[0]->isCurrent());
    QCOMPARE(highlightedEntry(), -1);
    QCOMPARE(m.menu.currentMenuPage(), 0);
    for (const auto& page : pages)
        scene.removeItem(page.get());
}

void TestShell::markWidgetColours()
{
    // Inside a page styled with a style sheet, as every page is.
    QWidget page;
    page.setObjectName(QStringLiteral("Page"));
    // The page carries its own style sheet, so marking must still work where a parent style sheet
    // applies.
    page.setStyleSheet(QStringLiteral("#Page { background: white; } QGroupBox { font-weight: bold; }"));
    QSpinBox& spin = *new QSpinBox(&page);
    QCheckBox& check = *new QCheckBox(&page);
    page.show();
    // The spin box draws its number in an inner line edit, which must turn bold and back as well.
    auto* editor = spin.findChild<QLineEdit*>();
    QVERIFY(editor);
    KivAnimationWidget::markWidget(false, &spin);
    KivAnimationWidget::markWidget(false, &check);
    QVERIFY(spin.font().bold());
    QCOMPARE(spin.palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(check.palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(editor->font().bold()); // the part that shows the number
    KivAnimationWidget::markWidget(true, &spin);
    QVERIFY(!spin.font().bold());
    QVERIFY(!editor->font().bold()); // nothing stays bold inside
    QCOMPARE(spin.palette().color(QPalette::Text), QColor(Qt::black));
    // Unmarking leaves no style sheet on the spin box, since it had none of its own.
    QCOMPARE(spin.styleSheet(), QString()); // nothing of the mark stays behind
}

void TestShell::markKeepsTheWidgetsOwnStyle()
{
    QWidget page;
    auto* lit = new QLabel(&page);
    auto* styled = new QSpinBox(&page);
    lit->setStyleSheet(QStringLiteral("background-color: green"));
    styled->setStyleSheet(QStringLiteral("QSpinBox { background-color: yellow; }"));
    page.show();

    // The casts give the initializer list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(lit), static_cast<QWidget*>(styled)}) {
        const QString own = w->styleSheet();
        KivAnimationWidget::markWidget(false, w);
        QVERIFY(KivAnimationWidget::isMarkedChanged(w));
        QVERIFY(w->styleSheet().contains(own));
        QVERIFY(w->styleSheet().contains(QLatin1String("color: red")));
        // Marking an already marked widget must not add a second red rule.
        KivAnimationWidget::markWidget(false, w); // marked twice: still one mark
        QCOMPARE(w->styleSheet().count(QLatin1String("color: red")), 1);
        KivAnimationWidget::markWidget(true, w);
        QVERIFY(!KivAnimationWidget::isMarkedChanged(w));
        QCOMPARE(w->styleSheet(), own);
    }

    // The page restyles a marked widget (a label lit by a live value): its new style stays.
    KivAnimationWidget::markWidget(false, lit);
    lit->setStyleSheet(QStringLiteral("background-color: grey"));
    KivAnimationWidget::markWidget(true, lit);
    QCOMPARE(lit->styleSheet(), QStringLiteral("background-color: grey"));
    KivAnimationWidget::markWidget(false, lit);
    KivAnimationWidget::markWidget(true, lit);
    QCOMPARE(lit->styleSheet(), QStringLiteral("background-color: grey"));
}

void TestShell::changeMonitorMarksThePage()
{
    KivAppModel model;
    // The model holds 1500 rpm, so a spin value of 1500 counts as unchanged.
    model.engine.setRotorRpm(1500);
    KivCommunicationController controller(&model);
    SpinPage page(&controller), other(&controller);
    model.attach(4, &page);
    model.attach(5, &other);
    KivChangedMonitor monitor(&controller);
    monitor.monitor(&page);
    // Monitoring the same page twice makes one edit call its `markChanged` twice, which is why two
    // marks are expected below. The other page is never reached by this edit.
    monitor.monitor(&page); // registered twice: marked twice
    monitor.monitor(&other);

    page.spin->setValue(1600);
    QCOMPARE(page.marks, 2);
    QCOMPARE(other.marks, 0);
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.spin));
    // Returning to the model's value clears the mark again.
    page.spin->setValue(1500); // back to the model's value: normal again
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.spin));

    // A check box is not watched: its change shows only when another widget changes.
    page.check->setChecked(true);
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.check));
    // Any spin edit re-evaluates every widget on the page. The checked box differs from
    // `engineMode()` 0, so it now shows as changed.
    page.spin->setValue(1501);
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.check));
}

void TestShell::shownPageEntersRead()
{
    KivAppModel model;
    KivCommunicationController controller(&model);
    SpinPage page(&controller);
    KivSerialManager* m = controller.serialManager();
    m->changeState(KivRemoteState::instance()); // via Disconnect: refused, stays in Disconnect
    page.setOpacity(1.0);                      // before the first read: nothing
    QCOMPARE(m->state(), static_cast<KivState*>(KivDisconnectState::instance()));
    // Opacity drops below 1 first, so the next full opacity is a fresh arrival at 1.
    page.setOpacity(0.5);
    model.notYetRead = 0;
    // Even with `notYetRead` at 0, an opacity just short of 1 does not leave Disconnect. Only
    // exactly 1.0 moves the manager into Read.
    page.setOpacity(0.9999); // not yet fully shown
    QCOMPARE(m->state(), static_cast<KivState*>(KivDisconnectState::instance()));
    page.setOpacity(1.0);
    QCOMPARE(m->state(), static_cast<KivState*>(KivReadState::instance()));
}

// `QTEST_MAIN` is used because the tests create widgets and need a full application object.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"

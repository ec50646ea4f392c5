// Context help: the document compiled into the program, the entry the widget under the pointer
// selects, the three painters' pictures and texts, the swashplate rotation, and the two ways the
// document can fail to load.

#include "app/appframe.h"
#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "pages/enginepage.h"
#include "pages/flybarlesspage.h"
#include "pages/sensormountingpage.h"
#include "pages/swashpage.h"
#include "shell/doredazid.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/tabmenu.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

const QString resources = QStringLiteral(":/png/Resources/");
const QString noPicture = QStringLiteral("c:\\test2.png");

struct Window
{
    Window()
    {
        model = std::make_unique<KivAppModel>();
        controller = std::make_unique<KivCommunicationController>(model.get());
        frame = std::make_unique<KivAppFrame>(model.get(), controller.get());
        help()->setPointerProbe([this](const QWidget* w) { return pointer && (w == pointer || w->isAncestorOf(pointer)); });
    }
    ~Window()
    {
        frame.reset();
        controller.reset();
    }
    KivAppDoredazid* help() const { return frame->contextHelp(); }
    QTextEdit* text() const { return frame->findChild<QTextEdit*>(QStringLiteral("HELP_INFORMATION")); }
    QGraphicsScene* scene() const { return frame->findChild<QGraphicsView*>(QStringLiteral("GV_SAMPLE"))->scene(); }
    // Shows the page of a menu entry and waits until the help follows it.
    bool show(const char* entry, KivAnimationWidget* page)
    {
        if (!frame->isVisible()) {
            frame->show();
            if (!QTest::qWaitForWindowExposed(frame.get()))
                return false;
        }
        frame->menu()->findButton(QString::fromLatin1(entry))->click();
        return QTest::qWaitFor([&] { return page->isCurrent() && help()->currentPage() == page; }, 10000);
    }
    template <typename T = QWidget> T* on(KivAnimationWidget* page, const char* name) const
    {
        return page->content()->findChild<T*>(QString::fromLatin1(name));
    }
    // The pictures in the help scene, bottom to top.
    QList<QGraphicsPixmapItem*> pictures() const
    {
        QList<QGraphicsPixmapItem*> list;
        for (QGraphicsItem* item : scene()->items(Qt::AscendingOrder))
            if (auto* p = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
                list << p;
        return list;
    }
    const KivHelpEntry* entry(const QString& name) const
    {
        for (const KivHelpEntry& e : help()->entries())
            if (e.name == name)
                return &e;
        return nullptr;
    }

    std::unique_ptr<KivAppModel> model;
    std::unique_ptr<KivCommunicationController> controller;
    std::unique_ptr<KivAppFrame> frame;
    QWidget* pointer = nullptr; // the widget the pointer rests on, for the help's probe
};

QImage image(const QString& path)
{
    return QPixmap(path).toImage();
}

QImage image(const QGraphicsPixmapItem* item)
{
    return item ? item->pixmap().toImage() : QImage();
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void documentHoldsTheEntries();
    void documentNamesWidgetsThePagesHave();
    void helpTextsFitAndSurviveTheTextBox();
    void pointerSelectsTheFirstEntry_data();
    void pointerSelectsTheFirstEntry();
    void mountingPictureFollowsTheCheckedButton();
    void swashPictureFollowsTheCheckedType();
    void rotationFollowsTheHoveredControlAndStays();
    void entryWithoutPictureShowsTextOnly();
    void steadyPointerChangesNothing();
    void restingPointerRestoresAReplacedText();
    void realPointerMove();
    void helpAreaOnEveryPage_data();
    void helpAreaOnEveryPage();
    void brokenDocument_data();
    void brokenDocument();
    void pollRunsWhileThePointerIsOverTheWindow();
};

void TestHelp::documentHoldsTheEntries()
{
    Window w;
    QVERIFY(w.help()->isPolling());
    QCOMPARE(w.help()->pollInterval(), 10);
    const QList<KivHelpEntry>& entries = w.help()->entries();
    const QStringList names{"IMU",     "IMU2",       "fly1",       "fly2",       "fly3",       "tail",       "tail2",     "tail3",
                            "engine",  "engine2",    "engine3",    "engine4",    "engine5",    "engine6",    "remote",    "remote2",
                            "remote3", "check",      "check2",     "check3",     "autoPilot",  "autoPilot2", "autoPilot3", "autoPilot4",
                            "autoPilot5", "autoPilot6", "autoPilot7", "centerset", "gimbal",   "gimbal2",    "Swash"};
    QCOMPARE(entries.size(), 31);
    for (int i = 0; i < entries.size(); ++i) {
        const KivHelpEntry& e = entries[i];
        QCOMPARE(e.name, names[i]);
        QVERIFY2(e.hasContext && !e.context.trimmed().isEmpty(), qPrintable(e.name));
        QVERIFY2(!e.controls.isEmpty(), qPrintable(e.name));
        if (e.type == 1) {
            QVERIFY2(e.hasImage, qPrintable(e.name));
            // A picture the program draws, or the path that deliberately names no picture.
            QVERIFY2(e.image == noPicture || !image(e.image).isNull(), qPrintable(e.name + QLatin1Char(' ') + e.image));
        } else {
            QVERIFY2(e.type == 3 || e.type == 4, qPrintable(e.name));
            QVERIFY2(e.hasImages, qPrintable(e.name));
            for (const auto& [value, path] : e.images)
                QVERIFY2(!image(path).isNull(), qPrintable(e.name + QLatin1Char(' ') + path));
        }
    }
    // The entries the description binds, with their pictures.
    QCOMPARE(w.entry("IMU")->type, 4);
    QCOMPARE(w.entry("IMU")->background, QString());
    QCOMPARE(w.entry("IMU")->imageFor("3"), resources + "Imu_left.png");
    QCOMPARE(w.entry("Swash")->type, 3);
    QCOMPARE(w.entry("Swash")->background, resources + "swashplate/helibackground.png");
    QCOMPARE(w.entry("Swash")->imageFor("6"), resources + "swashplate/H4.png");
    QCOMPARE(w.entry("fly1")->image, resources + "flybarlessSwitch.png");
    QCOMPARE(w.entry("fly3")->image, noPicture);
    QCOMPARE(w.entry("remote3")->image, resources + "calibration.png");
    QCOMPARE(w.entry("gimbal2")->image, resources + "gimbalRoll.png");
    const KivHelpEntry::Control* slider = w.entry("Swash")->control("Step4Page", "Slider_Rotation");
    QVERIFY(slider);
    QCOMPARE(slider->rotation, QStringLiteral("slider"));
    QCOMPARE(w.entry("Swash")->control("SwashPage", "SB_Rotation")->rotation, QStringLiteral("spinbox"));
    QCOMPARE(w.entry("Swash")->control("SwashPage", "RB_HR3")->value, QStringLiteral("3"));
}

// A help entry whose widget the page lacks never shows; and two entries whose widgets nest would
// both be painted on every poll, each replacing the other's picture and text 100 times a second.
void TestHelp::documentNamesWidgetsThePagesHave()
{
    Window w;
    QHash<QString, QWidget*> forms;
    for (KivAnimationWidget* page : w.frame->pageManager()->pages())
        forms.insert(page->content()->objectName(), page->content());
    for (const KivHelpEntry& e : w.help()->entries()) {
        for (const KivHelpEntry::Control& c : e.controls) {
            QWidget* form = forms.value(c.parent);
            QVERIFY2(form, qPrintable(c.parent));
            const QList<QWidget*> found = form->findChildren<QWidget*>(c.name);
            QVERIFY2(found.size() == 1, qPrintable(QStringLiteral("%1: %2 on %3 found %4 times").arg(e.name, c.name, c.parent).arg(found.size())));
            if (!c.value.isEmpty())
                QVERIFY2(qobject_cast<QRadioButton*>(found.first()), qPrintable(c.name));
            // Every ancestor of the widget that the document lists must belong to the same entry.
            for (QWidget* up = found.first()->parentWidget(); up && up != form; up = up->parentWidget()) {
                const KivHelpEntry* outer = w.help()->find(c.parent, up->objectName());
                QVERIFY2(!outer || outer->name == e.name,
                         qPrintable(QStringLiteral("%1 (%2) lies inside %3 (%4)").arg(c.name, e.name, up->objectName(), outer ? outer->name : QString())));
            }
        }
    }
}

// The painters compare the entry's text with the text box's before setting it: a text that comes
// back different from the box would be set again on every poll.
void TestHelp::helpTextsFitAndSurviveTheTextBox()
{
    Window w;
    w.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.frame.get()));
    QTextEdit* box = w.text();
    for (const KivHelpEntry& e : w.help()->entries()) {
        box->setPlainText(e.context);
        QCOMPARE(box->toPlainText(), e.context);
        // It fits the help area without a scroll bar.
        QCoreApplication::processEvents();
        const int height = int(box->document()->size().height());
        QVERIFY2(height <= box->viewport()->height(),
                 qPrintable(QStringLiteral("%1 needs %2 px of %3").arg(e.name).arg(height).arg(box->viewport()->height())));
    }
}

void TestHelp::pointerSelectsTheFirstEntry_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("entry");
    // RB_FRONT is listed by IMU and IMU2: the earlier entry wins.
    QTest::newRow("RB_FRONT") << "Mounting" << "RB_FRONT" << "IMU";
    QTest::newRow("RB_RIGHT") << "Mounting" << "RB_RIGHT" << "IMU";
    QTest::newRow("DSB_IMUx") << "Mounting" << "DSB_IMUx" << "IMU2";
    QTest::newRow("DSB_GPSz") << "Mounting" << "DSB_GPSz" << "IMU2";
    QTest::newRow("flybarless group") << "Flybarless" << "RB_ON" << "fly1";
    QTest::newRow("reaction speed") << "Flybarless" << "SB_ElevFB" << "fly2";
    QTest::newRow("gain caption") << "Flybarless" << "label_9" << "fly3";
    QTest::newRow("servo type") << "Tail Gyro" << "RB_Digital760" << "tail2";
    QTest::newRow("idle column") << "Engine" << "pB_SETMIN" << "engine3";
    QTest::newRow("speed sensor") << "Engine" << "progressBar" << "engine5";
    QTest::newRow("rotor speed") << "Engine" << "dsb_Ratio" << "engine6";
    QTest::newRow("mode switch") << "Tx Cali" << "AutoChannel" << "remote";
    QTest::newRow("calibration") << "Tx Cali" << "pB_ADJUST" << "remote3";
    QTest::newRow("max speed") << "AutoPilot" << "Speed_Roll" << "autoPilot6";
    QTest::newRow("filter") << "AutoPilot" << "DSB_ParamB" << "autoPilot5";
    QTest::newRow("fail-safe") << "Center CFG" << "RB_GOHOME" << "centerset";
    QTest::newRow("gimbal gain") << "Gimbal" << "RollFeedback" << "gimbal2";
    QTest::newRow("swash rotation") << "SwashPlate" << "SB_Rotation" << "Swash";
    QTest::newRow("output check") << "Check" << "PB_StartCheck" << "check";
    QTest::newRow("reverse") << "Check" << "DPB_RudderReverse" << "check";
    QTest::newRow("sensor check") << "Check" << "PB_IMUCheck" << "check2";
    QTest::newRow("battery test") << "Check" << "VoltageSuccess" << "check3";
}

void TestHelp::pointerSelectsTheFirstEntry()
{
    QFETCH(QString, menu);
    QFETCH(QString, widget);
    QFETCH(QString, entry);
    Window w;
    KivAnimationWidget* page = w.frame->pageManager()->pageFor(w.frame->menu()->findButton(menu));
    QVERIFY(page);
    QVERIFY(w.show(menu.toLatin1().constData(), page));
    w.pointer = w.on(page, widget.toLatin1().constData());
    QVERIFY(w.pointer);
    const KivHelpEntry* expected = w.entry(entry);
    QTRY_COMPARE_WITH_TIMEOUT(w.text()->toPlainText(), expected->context, 5000);
    QCOMPARE(KivDoredazidPainter::lastHelpName(), entry);
    if (expected->type == 1 && expected->image != noPicture) {
        const QList<QGraphicsPixmapItem*> pictures = w.pictures();
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(image(pictures.first()), image(expected->image));
        // Centred in the help scene.
        const QRectF shown = pictures.first()->sceneBoundingRect();
        QVERIFY(qAbs(shown.center().x() - w.scene()->sceneRect().center().x()) <= 1);
        QVERIFY(qAbs(shown.center().y() - w.scene()->sceneRect().center().y()) <= 1);
    }
}

void TestHelp::mountingPictureFollowsTheCheckedButton()
{
    Window w;
    KivAnimationWidget* page = w.frame->sensorMountingPage();
    QVERIFY(w.show("Mounting", page));
    w.on<QRadioButton>(page, "RB_LEFT")->setChecked(true);
    w.pointer = w.on(page, "DSB_IMUy");
    QTRY_COMPARE_WITH_TIMEOUT(w.text()->toPlainText(), w.entry("IMU2")->context, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(image(w.pictures().value(1)), image(resources + "Imu_left.png"), 5000);
    QCOMPARE(w.pictures().size(), 2); // the empty background and the picture
    QVERIFY(w.pictures().first()->pixmap().isNull());
    // From IMU2 to IMU: the same kind of entry, drawn afresh for the new entry.
    w.on<QRadioButton>(page, "RB_BACK")->setChecked(true);
    w.pointer = w.on(page, "RB_BACK");
    QTRY_COMPARE_WITH_TIMEOUT(w.text()->toPlainText(), w.entry("IMU")->context, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(image(w.pictures().value(1)), image(resources + "Imu_backward.png"), 5000);
    QCOMPARE(w.pictures().size(), 2);
}

void TestHelp::swashPictureFollowsTheCheckedType()
{
    Window w;
    KivAnimationWidget* page = w.frame->swashPage();
    QVERIFY(w.show("SwashPlate", page));
    w.on<QRadioButton>(page, "RB_H3")->setChecked(true);
    w.pointer = w.on(page, "RB_H1"); // any listed control shows the checked type
    QTRY_COMPARE_WITH_TIMEOUT(w.pictures().size(), 2, 5000);
    QCOMPARE(image(w.pictures().at(0)), image(resources + "swashplate/helibackground.png"));
    QCOMPARE(image(w.pictures().at(1)), image(resources + "swashplate/H3.png"));
    QCOMPARE(w.text()->toPlainText(), w.entry("Swash")->context);

    // Checking H4 with the pointer on it: the next poll shows H4.
    w.pointer = w.on(page, "RB_H4");
    w.on<QRadioButton>(page, "RB_H4")->setChecked(true);
    w.help()->SlotTimeout();
    QCOMPARE(image(w.pictures().at(1)), image(resources + "swashplate/H4.png"));
    QCOMPARE(w.pictures().size(), 2);
    QCOMPARE(image(w.pictures().at(0)), image(resources + "swashplate/helibackground.png"));
}

void TestHelp::rotationFollowsTheHoveredControlAndStays()
{
    Window w;
    KivAnimationWidget* page = w.frame->swashPage();
    QVERIFY(w.show("SwashPlate", page));
    w.on<QRadioButton>(page, "RB_HE3")->setChecked(true);
    auto* slider = w.on<QSlider>(page, "Slider_Rotation");
    auto* spin = w.on<QSpinBox>(page, "SB_Rotation");
    w.pointer = slider;
    slider->setValue(45);
    QTRY_COMPARE_WITH_TIMEOUT(w.pictures().size(), 2, 5000);
    QGraphicsPixmapItem* plate = w.pictures().at(1);
    QTRY_COMPARE_WITH_TIMEOUT(plate->rotation(), 45.0, 5000);
    // It turns about its own centre, so the plate stays where it was.
    QCOMPARE(plate->transformOriginPoint(), plate->boundingRect().center());
    QCOMPARE(w.pictures().at(0)->rotation(), 0.0); // the helicopter does not turn

    // The spin box turns it too.
    w.pointer = spin;
    spin->setValue(-120);
    w.help()->SlotTimeout();
    QCOMPARE(plate->rotation(), -120.0);

    // The pointer leaves: the turn stays, whatever the controls do meanwhile.
    w.pointer = nullptr;
    spin->setValue(200);
    w.help()->SlotTimeout();
    w.help()->SlotTimeout();
    QCOMPARE(plate->rotation(), -120.0);
    QCOMPARE(w.text()->toPlainText(), w.entry("Swash")->context);
    // Over a type button the turn stays too: only the rotation controls turn the plate.
    w.pointer = w.on(page, "RB_HE3");
    w.help()->SlotTimeout();
    QCOMPARE(plate->rotation(), -120.0);
    QCOMPARE(image(plate), image(resources + "swashplate/HE3.png"));
}

void TestHelp::entryWithoutPictureShowsTextOnly()
{
    Window w;
    KivAnimationWidget* page = w.frame->flybarlessPage();
    QVERIFY(w.show("Flybarless", page));
    w.pointer = w.on(page, "SB_AileFB"); // fly2: a picture
    QTRY_COMPARE_WITH_TIMEOUT(w.text()->toPlainText(), w.entry("fly2")->context, 5000);
    QCOMPARE(image(w.pictures().value(0)), image(resources + "fblr.png"));
    w.pointer = w.on(page, "SB_AileFF"); // fly3: "c:\test2.png"
    QTRY_COMPARE_WITH_TIMEOUT(w.text()->toPlainText(), w.entry("fly3")->context, 5000);
    for (QGraphicsPixmapItem* item : w.pictures())
        QVERIFY(item->pixmap().isNull());
}

// The poll runs 100 times a second for the whole run: a pointer resting on a control (even one
// nested in another listed control) sets no text and no picture again.
void TestHelp::steadyPointerChangesNothing()
{
    Window w;
    KivAnimationWidget* page = w.frame->swashPage();
    QVERIFY(w.show("SwashPlate", page));
    w.on<QRadioButton>(page, "RB_H140")->setChecked(true);
    w.pointer = w.on(page, "Slider_Rotation"); // inside GB_ROTATION, also listed
    w.on<QSlider>(page, "Slider_Rotation")->setValue(30);
    QTRY_COMPARE_WITH_TIMEOUT(w.pictures().size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(w.pictures().at(1)->rotation(), 30.0, 5000);
    const QList<QGraphicsPixmapItem*> before = w.pictures();
    const qint64 key = before.at(1)->pixmap().cacheKey();
    QSignalSpy textChanges(w.text(), &QTextEdit::textChanged);
    for (int i = 0; i < 20; ++i)
        w.help()->SlotTimeout();
    QCOMPARE(textChanges.count(), 0);
    QCOMPARE(w.pictures(), before);
    QCOMPARE(before.at(1)->pixmap().cacheKey(), key);
}

// While the pointer rests, the poll reuses what it found the last time; a text put into the help
// box meanwhile (or the box emptied) is still noticed and the entry's text shown again.
void TestHelp::restingPointerRestoresAReplacedText()
{
    Window w;
    KivAnimationWidget* page = w.frame->sensorMountingPage();
    QVERIFY(w.show("Mounting", page));
    w.pointer = w.on(page, "RB_FRONT");
    const QString context = w.entry("IMU")->context;
    QTRY_COMPARE_WITH_TIMEOUT(w.text()->toPlainText(), context, 5000);
    w.help()->SlotTimeout();
    w.text()->setPlainText(QStringLiteral("something else"));
    w.help()->SlotTimeout();
    QCOMPARE(w.text()->toPlainText(), context);
    w.text()->clear();
    w.help()->SlotTimeout();
    QCOMPARE(w.text()->toPlainText(), context);
    // Another entry under the pointer and back: each shows its own text at once.
    w.pointer = w.on(page, "DSB_IMUx");
    w.help()->SlotTimeout();
    QCOMPARE(w.text()->toPlainText(), w.entry("IMU2")->context);
    w.pointer = w.on(page, "RB_FRONT");
    w.help()->SlotTimeout();
    QCOMPARE(w.text()->toPlainText(), context);
}

// The same with the real pointer: a mouse move over the page view reaches the widget inside the
// page, which Qt then reports as under the mouse.
void TestHelp::realPointerMove()
{
    Window w;
    w.help()->setPointerProbe([](const QWidget* widget) { return widget->underMouse(); });
    KivFormSensorMounting* page = w.frame->sensorMountingPage();
    QVERIFY(w.show("Mounting", page));
    auto* view = w.frame->findChild<QGraphicsView*>(QStringLiteral("GV_PAGE"));
    const auto moveTo = [&](QWidget* target) {
        const QPoint inForm = target->mapTo(page->content(), target->rect().center());
        const QPoint inView = view->mapFromScene(page->mapToScene(QPointF(inForm)));
        QTest::mouseMove(view->viewport(), inView);
    };
    moveTo(w.on(page, "RB_FRONT"));
    if (!QTest::qWaitFor([&] { return w.on(page, "RB_FRONT")->underMouse(); }, 3000))
        QSKIP("this platform reports no pointer over widgets inside the page scene");
    QTRY_COMPARE_WITH_TIMEOUT(w.text()->toPlainText(), w.entry("IMU")->context, 5000);
    moveTo(w.on(page, "DSB_IMUx"));
    QTRY_COMPARE_WITH_TIMEOUT(w.text()->toPlainText(), w.entry("IMU2")->context, 5000);
    QVERIFY(!w.on(page, "RB_FRONT")->underMouse());
}

void TestHelp::helpAreaOnEveryPage_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("widget");
    QTest::newRow("mounting") << "Mounting" << "RB_LEFT";
    QTest::newRow("location") << "Mounting" << "DSB_GPSx";
    QTest::newRow("flybarless") << "Flybarless" << "RB_OFF";
    QTest::newRow("feed gains") << "Flybarless" << "SB_ElevFB";
    QTest::newRow("swashplate") << "SwashPlate" << "Slider_Rotation";
    QTest::newRow("tail") << "Tail Gyro" << "SB_Limit1";
    QTest::newRow("engine") << "Engine" << "pB_TEST1";
    QTest::newRow("mode switch") << "Tx Cali" << "AutoChannel";
    QTest::newRow("calibration") << "Tx Cali" << "pB_ADJUST";
    QTest::newRow("autopilot") << "AutoPilot" << "SB_PitchQ";
    QTest::newRow("center") << "Center CFG" << "RB_HOVER";
    QTest::newRow("gimbal") << "Gimbal" << "PitchMax";
    QTest::newRow("check") << "Check" << "PB_START_POWER";
}

// The picture stays inside the help view, turned or not, and the text needs no scroll bar.
// With ZOR_SCREENSHOT_DIR set, the window is saved there as help-<row>.png.
void TestHelp::helpAreaOnEveryPage()
{
    QFETCH(QString, menu);
    QFETCH(QString, widget);
    Window w;
    KivAnimationWidget* page = w.frame->pageManager()->pageFor(w.frame->menu()->findButton(menu));
    QVERIFY(w.show(menu.toLatin1().constData(), page));
    for (const char* checked : {"RB_H140", "RB_LEFT"})
        if (auto* box = w.on<QRadioButton>(page, checked))
            box->setChecked(true);
    if (auto* slider = w.on<QSlider>(page, "Slider_Rotation"))
        slider->setValue(45);
    w.pointer = w.on(page, widget.toLatin1().constData());
    QVERIFY(w.pointer);
    QTRY_VERIFY_WITH_TIMEOUT(!w.text()->toPlainText().isEmpty(), 5000);
    w.help()->SlotTimeout();
    QCoreApplication::processEvents();
    QVERIFY(w.text()->verticalScrollBar()->maximum() == 0);
    auto* view = w.frame->findChild<QGraphicsView*>(QStringLiteral("GV_SAMPLE"));
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    for (QGraphicsPixmapItem* item : w.pictures()) {
        // The drawn pixels of the picture where the scene shows them, turned or not.
        const QImage picture = item->pixmap().toImage();
        QPolygonF drawn;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 0)
                    drawn << item->mapToScene(QPointF(x + 0.5, y + 0.5));
        if (drawn.isEmpty())
            continue; // an empty picture (no background, or a picture path that names none)
        const QRectF shown = drawn.boundingRect();
        QVERIFY2(visible.adjusted(-1, -1, 1, 1).contains(shown),
                 qPrintable(QStringLiteral("%1 x %2 + %3 + %4 outside the view").arg(shown.width()).arg(shown.height()).arg(shown.x()).arg(shown.y())));
    }
    const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        w.frame->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/help-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    }
}

void TestHelp::brokenDocument_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("expected"); // a pattern for the whole message
    QTest::newRow("missing") << QByteArray() << true << QStringLiteral("^the configure file can not open\\.\\.$");
    QTest::newRow("mismatched tag") << QByteArray("<doredazid>\n  <help type=\"1\" name=\"a\">\n  </helq>\n</doredazid>\n") << false
                                    << QStringLiteral("^parse error at line 3, column [1-9][0-9]*:\\n.+\\n$");
    QTest::newRow("cut off") << QByteArray("\xEF\xBB\xBF<doredazid>\n<help type=\"1\" name=\"a\"><context>text</context>") << false
                             << QStringLiteral("^parse error at line 2, column [1-9][0-9]*:\\n.+\\n$");
    QTest::newRow("bad attribute") << QByteArray("<doredazid>\n\n <help type=1>\n") << false
                                   << QStringLiteral("^parse error at line 3, column [1-9][0-9]*:\\n.+\\n$");
}

void TestHelp::brokenDocument()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, missing);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Doredazid.xml"));
    if (!missing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document);
    }
    KivAppDoredazid help;
    help.setFileName(path);
    QStringList messages;
    help.setReporter([&](const QString& title, const QString& text) { messages << title << text; });
    QVERIFY(!help.start());
    QCOMPARE(messages.size(), 2); // one message
    QCOMPARE(messages.at(0), QStringLiteral("Application Doredazid System"));
    QVERIFY2(QRegularExpression(expected).match(messages.at(1)).hasMatch(), qPrintable(messages.at(1)));
    QVERIFY(!help.isPolling());
    QVERIFY(help.entries().isEmpty());
}

// Away from the window the poll can find nothing: it sleeps there, and wakes when the pointer
// comes back. A probe of another pointer gets no enter or leave events, so it always polls.
void TestHelp::pollRunsWhileThePointerIsOverTheWindow()
{
    QWidget window;
    KivAppDoredazid help;
    help.setFileName(QStringLiteral(":/png/Resources/Doredazid.xml"));
    help.followPointerOf(&window);
    QVERIFY(help.start());
    QVERIFY(!help.isPolling());

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &enter);
    QVERIFY(help.isPolling());
    QCOMPARE(help.pollInterval(), 10);
    QCoreApplication::sendEvent(&window, &leave);
    QVERIFY(!help.isPolling());

    QCoreApplication::sendEvent(&window, &enter);
    help.stop();
    QVERIFY(!help.isPolling()); // stopped at close stays stopped
    QCoreApplication::sendEvent(&window, &leave);
    QCoreApplication::sendEvent(&window, &enter);
    QVERIFY(!help.isPolling());

    KivAppDoredazid probed;
    probed.setFileName(QStringLiteral(":/png/Resources/Doredazid.xml"));
    probed.followPointerOf(&window);
    probed.setPointerProbe([](const QWidget*) { return false; });
    QVERIFY(probed.start());
    QVERIFY(probed.isPolling());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"

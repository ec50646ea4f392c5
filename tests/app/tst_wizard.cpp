// The set-up wizard in the main window: which page each BACK and NEXT shows and which menu
// entry lights with it, how FINISH hands back, and the whole walk against the simulated
// controller, where each step's NEXT must leave its values in the controller.

#include "pages/enginepage.h"
#include "pages/flybarlesspage.h"
#include "pages/remoteforms.h"
#include "pages/step9page.h"
#include "pages/swashpage.h"
#include "pages/tailgyropage.h"
#include "pages/txcalibrationpage.h"
#include "pages/wizardintropage.h"
#include "link/portenumerator.h"
#include "protocol/commandids.h"
#include "shell/formmenubutton.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/tabmenu.h"
#include "shell/wizard.h"
#include "support/programfixture.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

using namespace KivCmd;
using TestSupport::App;

namespace {

// The main window without a controller on the line: the link stays put unless the test moves it.
struct Window
{
    Window()
    {
        model = std::make_unique<KivAppModel>();
        controller = std::make_unique<KivCommunicationController>(model.get());
        frame = std::make_unique<KivAppFrame>(model.get(), controller.get());
        model->attach(2, frame.get());
        // FINISH starts the link: its scans find no port rather than the machine's.
        controller->serialManager()->setPortEnumerator(std::make_shared<KivSerialPortEnumerator>(false));
        // A trigger clicked before the page manager's machine runs would go unheard.
        running = QTest::qWaitFor([this] { return frame->pageManager()->isRunning(); }, 5000);
    }
    ~Window()
    {
        frame.reset();
        controller.reset();
    }
    QWidget* widget(const char* name) const { return frame->findChild<QWidget*>(QString::fromLatin1(name)); }
    KivSerialManager* manager() const { return controller->serialManager(); }

    std::unique_ptr<KivAppModel> model;
    std::unique_ptr<KivCommunicationController> controller;
    std::unique_ptr<KivAppFrame> frame;
    bool running = false;
};

// The wizard index a run of presses ends on.
int indexAfter(const QString& presses)
{
    int index = 0;
    for (QChar p : presses)
        index = p == QLatin1Char('N') ? index + 1 : qMax(0, index - 1);
    return index;
}

// The page the page manager shows fully, by its form's object name.
QString shownPage(const KivPageManager* manager)
{
    for (KivAnimationWidget* page : manager->pages())
        if (page->isCurrent())
            return page->content()->objectName();
    return QString();
}

bool waitShown(const KivPageManager* manager, const QString& objectName)
{
    return QTest::qWaitFor([&] { return shownPage(manager) == objectName; }, 5000);
}

// The caption of the highlighted menu entry, empty when none is.
QString highlighted(const KivTabMenu* menu)
{
    QStringList captions;
    for (KivFormMenuButton* button : menu->buttons())
        if (button->isHighlighted())
            captions << button->caption();
    return captions.join(QLatin1Char(','));
}

KivAnimationWidget* currentPage(const KivPageManager* manager)
{
    for (KivAnimationWidget* page : manager->pages())
        if (page->isCurrent())
            return page;
    return nullptr;
}

// The shown page's button: BACK, or NEXT (FINISH on the last step).
QPushButton* pageButton(const KivPageManager* manager, bool next)
{
    KivAnimationWidget* page = currentPage(manager);
    if (!page)
        return nullptr;
    if (!next)
        return page->content()->findChild<QPushButton*>(QStringLiteral("PB_BACK"));
    if (auto* finish = page->content()->findChild<QPushButton*>(QStringLiteral("PB_FINISH")))
        return finish;
    return page->content()->findChild<QPushButton*>(QStringLiteral("PB_NEXT"));
}

// The wizard's pages in its order, by their forms' object names.
const QStringList stepPages{QStringLiteral("Step1Page"), QStringLiteral("Step2Page"), QStringLiteral("Step3Page"),
                           QStringLiteral("Step5Page"), QStringLiteral("Step4Page"), QStringLiteral("Step6Page"),
                           QStringLiteral("Step7Page"), QStringLiteral("Step8Page"), QStringLiteral("Step9Page")};

// Presses the shown page's NEXT ('N') or BACK ('B') in turn, each once the page it leads to is
// fully shown, as a user would; false when a button is missing or a page never settles.
bool press(const KivPageManager* manager, const KivWizard* wizard, const QString& presses)
{
    for (QChar p : presses) {
        QPushButton* button = pageButton(manager, p == QLatin1Char('N'));
        if (!button)
            return false;
        button->click();
        if (!waitShown(manager, stepPages.value(wizard->currentIndex())))
            return false;
    }
    return true;
}

// Clicks a widget the way the user does; a disabled one ignores it.
void click(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->click();
}

} // namespace

class TestWizard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void navigation_data();
    void navigation();
    void introductionPage();
    void finishHandsBackAndStartsAgain();
    void pressesOffTheShownStepAreIgnored_data();
    void pressesOffTheShownStepAreIgnored();
    void walkAgainstTheController();
};

void TestWizard::cleanup()
{
    TestSupport::verifyNoBadFrames();
}

void TestWizard::navigation_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("menuPage");
    QTest::addColumn<QString>("entry");
    QTest::newRow("introduction") << "" << 0 << "Step1Page" << 0 << "";
    QTest::newRow("1/8 sensor mounting") << "N" << 1 << "Step2Page" << 0 << "Mounting";
    QTest::newRow("2/8 control mode") << "NN" << 2 << "Step3Page" << 0 << "Tx Cali";
    QTest::newRow("3/8 flybarless") << "NNN" << 3 << "Step5Page" << 0 << "Flybarless";
    QTest::newRow("4/8 swashplate") << "NNNN" << 4 << "Step4Page" << 0 << "SwashPlate";
    QTest::newRow("5/8 tail gyro") << "NNNNN" << 5 << "Step6Page" << 0 << "Tail Gyro";
    QTest::newRow("6/8 engine") << "NNNNNN" << 6 << "Step7Page" << 0 << "Engine";
    QTest::newRow("7/8 tx monitor") << "NNNNNNN" << 7 << "Step8Page" << 0 << "Tx Cali";
    QTest::newRow("8/8 system check") << "NNNNNNNN" << 8 << "Step9Page" << 1 << "Check";
    QTest::newRow("back from 8/8") << "NNNNNNNNB" << 7 << "Step8Page" << 0 << "Tx Cali";
    QTest::newRow("back from 1/8 to the introduction") << "NB" << 0 << "Step1Page" << 0 << "";
    QTest::newRow("back from 2/8") << "NNB" << 1 << "Step2Page" << 0 << "Mounting";
    QTest::newRow("back from 4/8 to 3/8") << "NNNNB" << 3 << "Step5Page" << 0 << "Flybarless";
    QTest::newRow("back and on again") << "NNNNNNNBBBN" << 5 << "Step6Page" << 0 << "Tail Gyro";
    QTest::newRow("back to the start and on") << "NNBBN" << 1 << "Step2Page" << 0 << "Mounting";
}

void TestWizard::navigation()
{
    QFETCH(QString, presses);
    QFETCH(int, index);
    QFETCH(QString, page);
    QFETCH(int, menuPage);
    QFETCH(QString, entry);
    Window w;
    KivWizard* wizard = w.frame->wizard();
    QVERIFY(w.running);
    QCOMPARE(indexAfter(presses), index); // the table agrees with itself
    QCOMPARE(wizard->count(), 9); // the introduction and eight steps
    KivPageManager* pages = w.frame->pageManager();
    KivTabMenu* menu = w.frame->menu();
    click(w.widget("DPB_WIZARD"));
    QVERIFY(waitShown(pages, QStringLiteral("Step1Page")));
    QVERIFY(press(pages, wizard, presses));
    QCOMPARE(wizard->currentIndex(), index);
    QCOMPARE(shownPage(pages), page);
    QTRY_COMPARE(menu->shownMenuPage(), menuPage);
    QCOMPARE(highlighted(menu), entry);
    QCOMPARE(menu->currentMenuPage(), 0); // the wizard never moves the scroll position
    QVERIFY(w.model->wizardMode);
}

void TestWizard::introductionPage()
{
    Window w;
    QVERIFY(w.running);
    KivFormStep1* intro = w.frame->step1();
    QCOMPARE(intro->content()->objectName(), QStringLiteral("Step1Page"));
    QCOMPARE(intro->content()->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(w.model->view(18), static_cast<KivMVC::KivView*>(intro));
    const QString text = intro->text()->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("You have to get your helicopter prepared,and finished the mounting, connection "
                                          "and wiring of Zor One before using this software.")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Please read the [Zor One User Manual],and setup every steps carefully.")));
    QVERIFY(intro->text()->isReadOnly());
    QCOMPARE(intro->text()->font().family(), QStringLiteral("Arial"));
    QCOMPARE(intro->nextButton()->objectName(), QStringLiteral("PB_NEXT"));
    QCOMPARE(intro->nextButton()->text(), QStringLiteral("NEXT"));
    QVERIFY(!intro->content()->findChild<QPushButton*>(QStringLiteral("PB_BACK"))); // nothing before the introduction

    // A stray BACK while the introduction is shown leaves it there.
    click(w.widget("DPB_WIZARD"));
    QVERIFY(waitShown(w.frame->pageManager(), QStringLiteral("Step1Page")));
    w.frame->wizard()->SLOTWizardBack();
    QCOMPARE(w.frame->wizard()->currentIndex(), 0);
    QTest::qWait(0);
    QCOMPARE(shownPage(w.frame->pageManager()), QStringLiteral("Step1Page"));
}

void TestWizard::finishHandsBackAndStartsAgain()
{
    Window w;
    QVERIFY(w.running);
    w.model->connected = 1;
    w.model->updateView(2);
    KivWizard* wizard = w.frame->wizard();
    KivPageManager* pages = w.frame->pageManager();
    KivTabMenu* menu = w.frame->menu();
    const char* navigation[] = {"GV_MENU", "DPB_WIZARD", "DPB_MENU_UP", "DPB_MENU_DOWN"};

    click(w.widget("DPB_WIZARD"));
    QVERIFY(w.model->wizardMode);
    for (const char* name : navigation)
        QVERIFY2(!w.widget(name)->isEnabled(), name); // at once, not only on the next status refresh
    w.model->updateView(2);
    for (const char* name : navigation)
        QVERIFY2(!w.widget(name)->isEnabled(), name);
    QVERIFY(waitShown(pages, QStringLiteral("Step1Page")));

    // To the last step, then its NEXT (FINISH): the mounting page, the menu back, a full read.
    QVERIFY(press(pages, wizard, QString(wizard->count() - 1, QLatin1Char('N'))));
    QPushButton* finish = pageButton(pages, true);
    QVERIFY(finish);
    finish->click();
    const QList<KivCommand*>& queue = w.manager()->commandQueue();
    QList<int> queued;
    for (const KivCommand* c : queue)
        queued << c->commandId();
    w.manager()->sleep(); // nothing on the line to send them to
    QCOMPARE(queued, (QList<int>{0x229, 0x223, 0x20D, 0x209, 0x237, 0x246, 0x22F, 0x24C, 0x250, 0x262, 0x267, 0x270, 0x273}));
    QVERIFY(!w.model->wizardMode);
    for (const char* name : navigation)
        QVERIFY2(w.widget(name)->isEnabled(), name);
    QVERIFY(waitShown(pages, QStringLiteral("SensorMountingPage")));
    QCOMPARE(wizard->currentIndex(), wizard->count() - 1); // until the next start
    QTRY_COMPARE(menu->shownMenuPage(), 0);
    QCOMPARE(highlighted(menu), QString());
    w.model->updateView(2);
    for (const char* name : navigation)
        QVERIFY2(w.widget(name)->isEnabled(), name);

    // WIZARD again begins at the introduction.
    click(w.widget("DPB_WIZARD"));
    QCOMPARE(wizard->currentIndex(), 0);
    QVERIFY(w.model->wizardMode);
    QVERIFY(waitShown(pages, QStringLiteral("Step1Page")));
    QCOMPARE(highlighted(menu), QString());
    QVERIFY(!w.widget("GV_MENU")->isEnabled());
}

void TestWizard::pressesOffTheShownStepAreIgnored_data()
{
    QTest::addColumn<QString>("before");  // presses to the step where it happens
    QTest::addColumn<QString>("first");   // the press that moves the wizard
    QTest::addColumn<QString>("second");  // the press right after it, before the fade ends
    QTest::addColumn<bool>("onNewPage");  // the second on the page fading in (else the one fading out)
    QTest::addColumn<int>("index");
    QTest::newRow("NEXT twice on the introduction") << "" << "N" << "N" << false << 1;
    QTest::newRow("NEXT twice on 1/8") << "N" << "N" << "N" << false << 2;
    QTest::newRow("NEXT, then BACK on the page left") << "NN" << "N" << "B" << false << 3;
    QTest::newRow("BACK twice on 4/8") << "NNNN" << "B" << "B" << false << 3;
    QTest::newRow("NEXT twice on 7/8") << "NNNNNNN" << "N" << "N" << false << 8;
    QTest::newRow("NEXT, then NEXT on the page fading in") << "NN" << "N" << "N" << true << 3;
    QTest::newRow("NEXT to 8/8, then its FINISH as it fades in") << "NNNNNNN" << "N" << "N" << true << 8;
    QTest::newRow("BACK, then BACK on the page fading in") << "NNN" << "B" << "B" << true << 2;
}

// While pages cross-fade, the page left still shows its buttons and the next one shows its own: a
// quick second press must not move the wizard again (skip a step, or finish the wizard before
// the system check was ever shown).
void TestWizard::pressesOffTheShownStepAreIgnored()
{
    QFETCH(QString, before);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, onNewPage);
    QFETCH(int, index);
    QCOMPARE(indexAfter(before + first), index); // the table agrees with itself
    Window w;
    QVERIFY(w.running);
    KivWizard* wizard = w.frame->wizard();
    KivPageManager* pages = w.frame->pageManager();
    click(w.widget("DPB_WIZARD"));
    QVERIFY(waitShown(pages, QStringLiteral("Step1Page")));
    QVERIFY(press(pages, wizard, before));

    QPushButton* firstButton = pageButton(pages, first == QLatin1String("N"));
    QVERIFY(firstButton);
    QPushButton* secondButton = nullptr;
    firstButton->click();
    QCOMPARE(wizard->currentIndex(), index); // moved once, at once
    if (onNewPage) {
        KivAnimationWidget* next = pages->pageFor(wizard->item(wizard->currentIndex())->triggerButton());
        QVERIFY(next && !next->isCurrent());
        const QString name = second == QLatin1String("N") ? QStringLiteral("PB_NEXT") : QStringLiteral("PB_BACK");
        secondButton = next->content()->findChild<QPushButton*>(name);
        if (!secondButton && second == QLatin1String("N"))
            secondButton = next->content()->findChild<QPushButton*>(QStringLiteral("PB_FINISH"));
    } else {
        secondButton = pageButton(pages, second == QLatin1String("N")); // still the page left
    }
    QVERIFY(secondButton);
    QVERIFY(secondButton->isEnabled());
    secondButton->click();

    QCOMPARE(wizard->currentIndex(), index);
    QVERIFY(waitShown(pages, stepPages.value(index)));
    QVERIFY(w.model->wizardMode);
    // Settled, the step's own buttons work as ever.
    QVERIFY(press(pages, wizard, QStringLiteral("B")));
    QCOMPARE(wizard->currentIndex(), index - 1);
}

// The whole wizard against the simulated controller. Each step's NEXT queues its writes as the
// next page fades in; the controller must end up holding them, whatever the next page does with
// the link when it is shown.
void TestWizard::walkAgainstTheController()
{
    App app;
    app.program->start();
    QVERIFY(app.ready());
    KivAppFrame* frame = app.frame();
    KivWizard* wizard = frame->wizard();
    KivPageManager* pages = frame->pageManager();
    KivSimParameters& sim = app.sim.parameters;
    auto next = [&] {
        if (QPushButton* b = pageButton(pages, true))
            b->click();
    };
    auto shown = [&](const char* name) { return waitShown(pages, QString::fromLatin1(name)); };
    // ZOR_SCREENSHOT_DIR set, the window is saved there at each step, for a look.
    const QString shots = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    auto snap = [&](const QString& name) {
        if (shots.isEmpty())
            return;
        QTest::qWait(300); // let the live values arrive for the picture
        frame->grab().save(QDir(shots).filePath(QStringLiteral("wizard-") + name + QStringLiteral(".png")));
    };
    auto settled = [&](KivState* state) {
        return QTest::qWaitFor([&] { return app.manager()->state() == state; }, 5000);
    };

    app.sim.clearReceived();
    app.find<KivPushButton>("DPB_WIZARD")->click();
    QVERIFY(shown("Step1Page"));
    // The wizard reads everything afresh.
    for (quint16 id : {CMDID_OFFSET_REQUEST, CMDID_SWASHPLATE_REQUEST, CMDID_FLYBARLESS_REQUEST, CMDID_HEADLOCK_REQUEST,
                       CMDID_SERVOTYPE_REQUEST, CMDID_ENGINE_REQUEST, CMDID_GV1COF_REQUEST})
        QTRY_VERIFY_WITH_TIMEOUT(app.received(id) == 1, 8000);
    QTRY_COMPARE_WITH_TIMEOUT(app.manager()->queueLength(), 0, 8000);
    snap(QStringLiteral("0-introduction"));

    // 1/8 SENSOR MOUNTING
    next();
    QVERIFY(shown("Step2Page"));
    KivFormStep2* mounting = frame->step2();
    QTRY_COMPARE_WITH_TIMEOUT(mounting->form()->positions[0]->value(), 5.0, 5000); // the controller's 0.05 m
    mounting->form()->left->click();
    mounting->form()->positions[1]->setValue(-12);
    snap(QStringLiteral("1-mounting"));
    next();
    QVERIFY(shown("Step3Page"));
    QTRY_COMPARE_WITH_TIMEOUT(int(sim.offset.imuOrientation()), 3, 8000);
    QCOMPARE(sim.offset.imuY(), -0.12f);
    QCOMPARE(sim.offset.imuX(), 0.05f);

    // 2/8 CONTROL MODE: the channels are polled while it is shown, and the switch is displayed.
    QVERIFY(settled(KivRemoteState::instance()));
    app.sim.live.holdChannel(4, 800);
    const int polls = app.received(CMDID_CHANNEL_REQUEST);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CHANNEL_REQUEST) >= polls + 3, 5000);
    KivRemoteIIForm* modeSwitch = frame->step3()->modeSwitch();
    QTRY_COMPARE_WITH_TIMEOUT(modeSwitch->slider->value(), 800, 5000);
    QCOMPARE(modeSwitch->manual->styleSheet(), KivRemoteIIForm::litStyle());
    snap(QStringLiteral("2-controlmode"));

    // 3/8 FLYBARLESS
    next();
    QVERIFY(shown("Step5Page"));
    KivFormStep5* flybarless = frame->step5();
    QTRY_VERIFY_WITH_TIMEOUT(app.manager()->state() == KivReadState::instance(), 5000);
    flybarless->off->click();
    flybarless->elevFB->setValue(777);
    // The channel polls stopped with the page: a few scans later, none has come since.
    const int scansLeaving = app.received(CMDID_SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_SCAN) >= scansLeaving + 2, 8000);
    const int pollsLeaving = app.received(CMDID_CHANNEL_REQUEST);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_SCAN) >= scansLeaving + 4, 8000);
    QCOMPARE(app.received(CMDID_CHANNEL_REQUEST), pollsLeaving);
    snap(QStringLiteral("3-flybarless"));
    next();
    QVERIFY(shown("Step4Page"));
    QTRY_COMPARE_WITH_TIMEOUT(int(sim.flybarless.flybarlessMode()), 0, 8000);
    QCOMPARE(int(sim.flybarless.elevFeedBack()), 777);

    // 4/8 SWASHPLATE
    KivFormStep4* swash = frame->step4();
    swash->typeButtons[2]->click(); // H140
    swash->servos[2].trim->setValue(-25);
    snap(QStringLiteral("4-swashplate"));
    next();
    QVERIFY(shown("Step6Page"));
    QTRY_COMPARE_WITH_TIMEOUT(int(sim.swashplate.swashType()), 8, 8000);
    QCOMPARE(int(sim.swashplate.trimRight()), -25);

    // 5/8 TAIL GYRO: the head-lock section, then the servo type.
    KivFormStep6* tail = frame->step6();
    tail->reverse->click();
    tail->servoTypes[2]->click();
    tail->limit1->setValue(101);
    snap(QStringLiteral("5-tailgyro"));
    app.sim.clearReceived();
    next();
    QVERIFY(shown("Step7Page"));
    QTRY_COMPARE_WITH_TIMEOUT(int(sim.servoType.servoType()), 2, 8000);
    QCOMPARE(int(sim.headlock.gyroReverse()), 1);
    QCOMPARE(int(sim.headlock.servoLimit1()), 101);
    const QList<quint16> ids = app.sim.receivedIds();
    QVERIFY(ids.indexOf(CMDID_HEADLOCK_WRITE) >= 0);
    QVERIFY(ids.indexOf(CMDID_HEADLOCK_WRITE) < ids.indexOf(CMDID_SERVOTYPE_WRITE));

    // 6/8 ENGINE: the speed sensor is polled while shown.
    QVERIFY(settled(KivEngineState::instance()));
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_ENGINEMAG_REQUEST) >= 2, 5000);
    KivFormStep7* engine = frame->step7();
    engine->rotorRpm->setValue(1500);
    engine->ratio->setValue(8.0);
    snap(QStringLiteral("6-engine"));
    next();
    QVERIFY(shown("Step8Page"));
    QTRY_COMPARE_WITH_TIMEOUT(int(sim.engine.rotorRpm()), 1500, 8000);
    QCOMPARE(sim.engine.gearRatio(), 8.0f);

    // 7/8 TX MONITOR: the sticks are polled while shown.
    QVERIFY(settled(KivRemoteState::instance()));
    app.sim.live.holdChannel(0, -321);
    const int monitorPolls = app.received(CMDID_CHANNEL_REQUEST);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CHANNEL_REQUEST) >= monitorPolls + 3, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(frame->step8()->sticks()->throttle->value(), -321, 5000);
    snap(QStringLiteral("7-txmonitor"));

    // 8/8 SYSTEM CHECK: it asks for the channels as it is shown and polls in Read.
    QCOMPARE(wizard->count(), 9);
    app.sim.clearReceived();
    next();
    QVERIFY(shown("Step9Page"));
    QCOMPARE(wizard->currentIndex(), 8);
    KivFormStep9* check = frame->step9();
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CHANNEL_REQUEST) >= 1, 5000);
    QVERIFY(settled(KivReadState::instance()));
    QVERIFY(check->backButton()->isEnabled());
    snap(QStringLiteral("8-systemcheck"));

    // FINISH: the mounting page and a full read of what was written.
    QPushButton* finish = pageButton(pages, true);
    QCOMPARE(finish, check->finishButton());
    QVERIFY(finish->isEnabled());
    app.sim.clearReceived();
    finish->click();
    QVERIFY(shown("SensorMountingPage"));
    QVERIFY(!app.model()->wizardMode);
    for (quint16 id : {CMDID_AUTOPILOT_REQUEST, CMDID_HEADLOCK_REQUEST, CMDID_OFFSET_REQUEST, CMDID_SWASHPLATE_REQUEST,
                       CMDID_SERVOTYPE_REQUEST, CMDID_ENGINE_REQUEST, CMDID_FLYBARLESS_REQUEST, CMDID_GV1COF_REQUEST})
        QTRY_VERIFY_WITH_TIMEOUT(app.received(id) == 1, 8000);
    QTRY_VERIFY_WITH_TIMEOUT(app.manager()->queueLength() == 0 && app.manager()->state() == KivReadState::instance(), 8000);
    QCOMPARE(app.box("DSB_IMUy")->value(), -12.0); // the main page shows what the controller now holds
    snap(QStringLiteral("finished"));
}

QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"

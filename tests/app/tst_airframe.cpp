// The airframe pages in the running program against the simulated controller: edit, WRITE, and
// the controller holds exactly the new values; WRITE ALL; the live states the pages ask for.

#include "pages/enginepage.h"
#include "pages/flybarlesspage.h"
#include "pages/swashpage.h"
#include "pages/tailgyropage.h"
#include "protocol/commandids.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/tabmenu.h"
#include "support/programfixture.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace KivCmd;
using TestSupport::App;
using TestSupport::showPage;

namespace {

// WRITE, then wait until the controller has the write and the link is back at `state` with an
// empty queue.
bool write(App& app, quint16 writeId, KivState* state)
{
    const int before = app.received(writeId);
    app.find<KivPushButton>("DPB_WRITE")->click();
    return QTest::qWaitFor([&] {
        return app.received(writeId) > before && app.manager()->queueLength() == 0 && app.manager()->state() == state;
    }, 8000);
}

} // namespace

class TestAirframe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void swashplateWrite();
    void flybarlessWriteAndTheMixBoxes();
    void tailGyroWrite();
    void engineWriteAndSensor();
    void setClicksDuringAPollAllReachTheController();
    void writeWhileFadingInSendsNothing();
    void writeAllQueuesTheTenWrites();

private:
    std::unique_ptr<App> m_app;
};

void TestAirframe::init()
{
    m_app = std::make_unique<App>();
    m_app->program->start();
    QVERIFY(m_app->ready());
}

void TestAirframe::cleanup()
{
    m_app.reset();
    TestSupport::verifyNoBadFrames();
}

void TestAirframe::swashplateWrite()
{
    App& app = *m_app;
    KivFormSwash* page = app.frame()->swashPage();
    app.sim.clearReceived();
    QVERIFY(showPage(app, "SwashPlate", KivServoPlaceState::instance()));
    // Shown, it polls the servo positions; the outputs follow them.
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_SERVOPLACE_REQUEST) >= 2, 5000);
    QVERIFY(page->typeButtons[1]->isChecked()); // the controller's H3

    page->typeButtons[2]->click(); // H140
    page->servos[3].direction->click();
    page->servos[2].trim->setValue(-25);
    page->mixes[2].sign->click();
    page->rotation->setValue(90);
    QVERIFY(KivAnimationWidget::isMarkedChanged(page->servos[2].trim));
    QVERIFY(write(app, CMDID_SWASHPLATE_WRITE, KivServoPlaceState::instance()));

    const KivSectionSwashplate& s = app.sim.parameters.swashplate;
    QCOMPARE(int(s.swashType()), 8);
    QCOMPARE(int(s.servoDirection()), 0x40 | 0x10);
    QCOMPARE(int(s.trimRight()), -25);
    QCOMPARE(int(s.trimFront()), 3); // untouched values stay
    QCOMPARE(int(s.pitchMix()), -70);
    QCOMPARE(int(s.aileMix()), 60);
    QCOMPARE(int(s.rotation()), 90);
    QCOMPARE(s.rotationSin1000(), 1000);
    QCOMPARE(s.rotationCos1000(), 0);
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page->servos[2].trim));

    // Leaving the page returns the link to Read.
    QVERIFY(showPage(app, "Mounting", KivReadState::instance()));
}

void TestAirframe::flybarlessWriteAndTheMixBoxes()
{
    App& app = *m_app;
    KivFormFlybarless* page = app.frame()->flybarlessPage();
    QVERIFY(showPage(app, "Flybarless", KivReadState::instance()));
    QVERIFY(page->on->isChecked());
    page->off->click();
    QCOMPARE(int(app.model()->flybarlessFlag), 0); // at once, before any write
    page->elevFB->setValue(777);
    QVERIFY(write(app, CMDID_FLYBARLESS_WRITE, KivReadState::instance()));
    QCOMPARE(int(app.sim.parameters.flybarless.flybarlessMode()), 0);
    QCOMPARE(int(app.sim.parameters.flybarless.elevFeedBack()), 777);
    QCOMPARE(int(app.sim.parameters.flybarless.flybarlessWord3()), 100); // carried unchanged

    // The swashplate page enables its aileron and elevator mixes on its next refresh.
    KivFormSwash* swash = app.frame()->swashPage();
    QVERIFY(showPage(app, "SwashPlate", KivServoPlaceState::instance()));
    QVERIFY(swash->mixes[0].magnitude->isEnabled());
    QVERIFY(swash->mixes[1].magnitude->isEnabled());
}

void TestAirframe::tailGyroWrite()
{
    App& app = *m_app;
    KivFormHeadLock* page = app.frame()->tailGyroPage();
    QVERIFY(showPage(app, "Tail Gyro", KivReadState::instance()));
    QVERIFY(page->servoTypes[1]->isChecked());
    page->reverse->click();
    page->servoTypes[2]->click();
    page->limit2->setValue(131);
    const int servoTypeWrites = app.received(CMDID_SERVOTYPE_WRITE);
    QVERIFY(write(app, CMDID_HEADLOCK_WRITE, KivReadState::instance()));
    QTRY_COMPARE_WITH_TIMEOUT(app.received(CMDID_SERVOTYPE_WRITE), servoTypeWrites + 1, 5000);
    QCOMPARE(int(app.sim.parameters.headlock.gyroReverse()), 1);
    QCOMPARE(int(app.sim.parameters.headlock.servoLimit2()), 131);
    QCOMPARE(int(app.sim.parameters.headlock.servoLimit1()), 120);
    QCOMPARE(app.sim.parameters.headlock.headlockValues()[0], 0.8f); // not on the page: unchanged
    QCOMPARE(int(app.sim.parameters.servoType.servoType()), 2);
}

void TestAirframe::engineWriteAndSensor()
{
    App& app = *m_app;
    KivFormEngine* page = app.frame()->enginePage();
    app.sim.clearReceived();
    QVERIFY(showPage(app, "Engine", KivEngineState::instance()));
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_ENGINEMAG_REQUEST) >= 2, 5000); // the sensor is polled
    QTRY_VERIFY_WITH_TIMEOUT(page->sensor->value() > 0, 5000);
    QCOMPARE(page->rotorRpm->value(), 1800);

    page->rotorRpm->setValue(1500);
    page->ratio->setValue(8.5);
    QCOMPARE(page->engineRpm->value(), 12750);
    const int coefficientRequests = app.received(CMDID_GV1COF_REQUEST);
    QVERIFY(write(app, CMDID_ENGINE_WRITE, KivEngineState::instance()));
    QTRY_COMPARE_WITH_TIMEOUT(app.received(CMDID_GV1COF_REQUEST), coefficientRequests + 1, 5000);
    QCOMPARE(app.sim.parameters.engine.enginePeriod(), quint32(84705));
    QCOMPARE(int(app.sim.parameters.engine.rotorRpm()), 1500);
    QCOMPARE(int(app.sim.parameters.engine.engineMode()), 0x80);

    QVERIFY(showPage(app, "Mounting", KivReadState::instance()));
}

// The engine page's commands are queued while the page's own sensor poll is out: the poll's reply
// must not take them off the queue unsent.
void TestAirframe::setClicksDuringAPollAllReachTheController()
{
    App& app = *m_app;
    KivFormEngine* page = app.frame()->enginePage();
    QVERIFY(showPage(app, "Engine", KivEngineState::instance()));
    app.sim.setReplyDelay(150, CMDID_ENGINEMAG_REQUEST);
    const int writesBefore = app.received(CMDID_ENGINE_WRITE);
    int clicks = 0;
    auto conn = connect(&app.sim, &KivSimController::frameReceived, this, [&](quint16 id) {
        // Its reply is still on its way: the program is waiting for it.
        if (id == CMDID_ENGINEMAG_REQUEST && clicks < 5 && app.manager()->queueLength() == 0) {
            ++clicks;
            page->sets[0]->click();
        }
    });
    QTRY_COMPARE_WITH_TIMEOUT(clicks, 5, 15000);
    disconnect(conn);
    QTRY_COMPARE_WITH_TIMEOUT(app.received(CMDID_ENGINE_WRITE), writesBefore + 5, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(app.manager()->queueLength(), 0, 5000);
    const QList<KivSimFrame>& frames = app.sim.received();
    int setMax = 0;
    for (const KivSimFrame& f : frames)
        if (f.commandId == CMDID_ENGINE_WRITE && (quint8(f.payload.at(4)) & 0x38) == 0x30)
            ++setMax;
    QCOMPARE(setMax, 5);
    app.sim.setReplyDelay(0);
}

void TestAirframe::writeWhileFadingInSendsNothing()
{
    App& app = *m_app;
    KivFormFlybarless* page = app.frame()->flybarlessPage();
    page->aileFF->setValue(page->aileFF->value() + 1); // edited while hidden
    app.frame()->menu()->findButton(QStringLiteral("Flybarless"))->click();
    QVERIFY(!page->isCurrent());
    app.find<KivPushButton>("DPB_WRITE")->click();
    for (KivCommand* c : app.manager()->commandQueue()) // nothing queued for a page still fading in
        QVERIFY(c->commandId() != CMDID_FLYBARLESS_WRITE);
    QVERIFY(KivAnimationWidget::isMarkedChanged(page->aileFF)); // but its changes are marked
}

void TestAirframe::writeAllQueuesTheTenWrites()
{
    App& app = *m_app;
    app.frame()->enginePage()->rotorRpm->setValue(2000);
    app.find<KivPushButton>("DPB_WRITEALL")->click();
    QList<quint16> queued;
    for (KivCommand* c : app.manager()->commandQueue())
        queued << c->commandId();
    const QList<quint16> expected{0x22B, 0x225, 0x20B, 0x20F, 0x23D, 0x231, 0x252, 0x263, 0x24E, 0x272};
    QCOMPARE(queued, expected);
    app.sim.clearReceived();
    QTRY_VERIFY_WITH_TIMEOUT(app.manager()->queueLength() == 0 && app.manager()->state() == KivReadState::instance(), 10000);
    QList<quint16> writes = app.sim.receivedIds();
    writes.removeAll(quint16(CMDID_SCAN));
    QCOMPARE(writes, expected);
    QCOMPARE(int(app.sim.parameters.engine.rotorRpm()), 2000); // the pages' values went with them
}

QTEST_MAIN(TestAirframe)
#include "tst_airframe.moc"

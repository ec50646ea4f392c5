// The centre position, autopilot and gimbal pages in the running program against the simulated
// controller: read, edit, write, and the controller holds exactly the new values; the centre
// page's live stick positions and its copy.

#include "pages/autopilotpage.h"
#include "pages/centersetpage.h"
#include "pages/gimbalpage.h"
#include "protocol/commandids.h"
#include "shell/changedmonitor.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/tabmenu.h"
#include "support/programfixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace KivCmd;
using TestSupport::App;
using TestSupport::showPage;

namespace {

// Waits until `button` can be pressed without a poll of the link awaiting its reply (pressing
// during one is its own case, below) and presses it.
bool pressBetweenPolls(App& app, QPushButton* button)
{
    if (!QTest::qWaitFor([&] { return button->isEnabled() && app.manager()->state() != KivWaitState::instance(); }, 5000))
        return false;
    button->click();
    return true;
}

// WRITE, then wait until the controller has another `writeId` and the link is back at `state`
// with an empty queue.
bool write(App& app, quint16 writeId, KivState* state)
{
    const int before = app.received(writeId);
    // The toolbar follows the end of a batch with the next reply.
    if (!pressBetweenPolls(app, app.find<KivPushButton>("DPB_WRITE")))
        return false;
    return QTest::qWaitFor([&] {
        return app.received(writeId) > before && app.manager()->queueLength() == 0 && app.manager()->state() == state;
    }, 8000);
}

// READ on the shown page, then wait until the replies are in and the link is back at `state`.
bool read(App& app, quint16 requestId, KivState* state)
{
    const int before = app.received(requestId);
    if (!pressBetweenPolls(app, app.find<KivPushButton>("DPB_READ")))
        return false;
    return QTest::qWaitFor([&] {
        return app.received(requestId) > before && app.manager()->queueLength() == 0 && app.manager()->state() == state;
    }, 8000);
}

bool isStickValue(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok && v >= -1000 && v <= 1000;
}

} // namespace

class TestFlight : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagesAreViewsAndMonitored();
    void centreSticksCopyAndWrite();
    void centreCopyWhilePollOutstanding();
    void autoPilotReadEditWrite();
    void gimbalReadEditWrite();

private:
    std::unique_ptr<App> m_app;
};

void TestFlight::init()
{
    m_app = std::make_unique<App>();
    m_app->program->start();
    QVERIFY(m_app->ready());
}

void TestFlight::cleanup()
{
    m_app.reset();
    TestSupport::verifyNoBadFrames();
}

void TestFlight::pagesAreViewsAndMonitored()
{
    App& app = *m_app;
    KivAppFrame* frame = app.frame();
    QCOMPARE(app.model()->view(11), static_cast<KivMVC::KivView*>(frame->autoPilotPage()));
    QCOMPARE(app.model()->view(14), static_cast<KivMVC::KivView*>(frame->centerSetPage()));
    QCOMPARE(app.model()->view(15), static_cast<KivMVC::KivView*>(frame->gimbalPage()));
    // The first read brought the controller's values.
    QCOMPARE(frame->autoPilotPage()->pitchGain->value(), 130);
    QCOMPARE(frame->gimbalPage()->axes[0].max->value(), 30);
    QCOMPARE(frame->centerSetPage()->centres[1]->value(), 11);
    // An edit is marked at once, through the change monitor, on each of them.
    QSpinBox* boxes[] = {frame->autoPilotPage()->rollGain, frame->gimbalPage()->axes[1].center,
                         frame->centerSetPage()->centres[4]};
    for (QSpinBox* box : boxes) {
        QVERIFY(!KivAnimationWidget::isMarkedChanged(box));
        box->setValue(box->value() + 1);
        QVERIFY2(KivAnimationWidget::isMarkedChanged(box), qPrintable(box->objectName()));
        box->setValue(box->value() - 1);
        QVERIFY(!KivAnimationWidget::isMarkedChanged(box));
    }
}

void TestFlight::centreSticksCopyAndWrite()
{
    App& app = *m_app;
    KivFormCenterSet* page = app.frame()->centerSetPage();
    app.sim.clearReceived();
    QVERIFY(showPage(app, "Center CFG", KivCenterSetState::instance()));
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_STICK_POSITION_REQUEST) >= 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(page->sticks.cbegin(), page->sticks.cend(),
                                         [](QLineEdit* s) { return isStickValue(s->text()); }), 5000);
    QVERIFY(page->copy->isVisible() && page->copy->isEnabled());
    QVERIFY(!page->warnCopy->isVisible());

    // The controller reports the positions unusable, then usable again.
    app.sim.setStickResult(2);
    QTRY_VERIFY_WITH_TIMEOUT(page->warnCopy->isVisible() && !page->copy->isVisible(), 5000);
    QCOMPARE(page->sticks[0]->text(), QStringLiteral("N/A"));
    app.sim.setStickResult(0);
    QTRY_VERIFY_WITH_TIMEOUT(page->copy->isVisible() && isStickValue(page->sticks[0]->text()), 5000);

    // COPY: the centres take the positions shown and go to the controller with write mode 0.
    const int copies = app.received(CMDID_CENTERSET_WRITE);
    QVERIFY(pressBetweenPolls(app, page->copy));
    QList<int> copied;
    for (QSpinBox* c : page->centres)
        copied << c->value();
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CENTERSET_WRITE) > copies && app.manager()->queueLength() == 0, 5000);
    const KivSectionCenterSet& s = app.sim.parameters.centerSet;
    QCOMPARE(int(s.writeMode()), 0);
    QCOMPARE((QList<int>{s.centreThrottle(), s.centreAileron(), s.centreElevator(), s.centreRudder(), s.centrePitch()}), copied);
    QCOMPARE(int(s.centerWord1()), 0x5A5A); // not on the page: as the controller had it
    QCOMPARE(int(s.centerWord4()), 700);

    // WRITE with the method and an edited centre: write mode 1.
    QVERIFY(page->confirmed->isChecked());
    page->goHome->click();
    page->centres[3]->setValue(-42);
    QVERIFY(KivAnimationWidget::isMarkedChanged(page->centres[3]));
    // While the sticks are polled, the toolbar comes back once the copy's write is through.
    QTRY_VERIFY_WITH_TIMEOUT(app.find<KivPushButton>("DPB_WRITE")->isEnabled(), 5000);
    QVERIFY(write(app, CMDID_CENTERSET_WRITE, KivCenterSetState::instance()));
    QCOMPARE(int(s.writeMode()), 1);
    QCOMPARE(int(s.failSafeMethod()), 1);
    QCOMPARE(int(s.confirmed()), 1);
    QCOMPARE(int(s.centreRudder()), -42);
    QCOMPARE(int(s.centreThrottle()), copied[0]);
    QCOMPARE(int(s.centerWord1()), 0x5A5A);
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page->centres[3]));

    // READ shows what the controller holds.
    app.sim.parameters.centerSet.setCentrePitch(-77);
    QTRY_VERIFY_WITH_TIMEOUT(app.find<KivPushButton>("DPB_READ")->isEnabled(), 5000);
    QVERIFY(read(app, CMDID_CENTERSET_REQUEST, KivCenterSetState::instance()));
    QTRY_COMPARE_WITH_TIMEOUT(page->centres[4]->value(), -77, 5000);

    // Leaving the page returns the link to Read and the polling stops. A poll sent just before
    // may still be on its way through the terminal when the link is in Read; the page's state
    // asks for no status, so from the first status request on no poll may follow.
    const qsizetype before = app.sim.receivedIds().size();
    QVERIFY(showPage(app, "Mounting", KivReadState::instance()));
    const int scans = app.received(CMDID_SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_SCAN) >= scans + 2, 5000);
    const QList<quint16> after = app.sim.receivedIds().mid(before);
    const qsizetype firstScan = after.indexOf(CMDID_SCAN);
    QVERIFY(firstScan >= 0);
    QCOMPARE(after.mid(firstScan).count(CMDID_STICK_POSITION_REQUEST), 0);
}

// COPY pressed while the controller is answering a position poll: the write must still reach it.
void TestFlight::centreCopyWhilePollOutstanding()
{
    App& app = *m_app;
    KivFormCenterSet* page = app.frame()->centerSetPage();
    QVERIFY(showPage(app, "Center CFG", KivCenterSetState::instance()));
    QTRY_VERIFY_WITH_TIMEOUT(page->copy->isEnabled() && isStickValue(page->sticks[4]->text()), 5000);
    const int copies = app.received(CMDID_CENTERSET_WRITE);
    bool pressed = false;
    bool pollOutstanding = false;
    const QMetaObject::Connection c = connect(&app.sim, &KivSimController::frameReceived, this, [&](quint16 id) {
        // The poll has arrived and its reply is not yet back with the program.
        if (id == CMDID_STICK_POSITION_REQUEST && !pressed) {
            pressed = true;
            pollOutstanding = app.manager()->isReplyOutstanding() && app.manager()->queueLength() == 0;
            page->copy->click();
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(pressed, 5000);
    disconnect(c);
    QVERIFY(pollOutstanding);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CENTERSET_WRITE) > copies, 5000);
    QCOMPARE(int(app.sim.parameters.centerSet.writeMode()), 0);
}

void TestFlight::autoPilotReadEditWrite()
{
    App& app = *m_app;
    KivFormAutoPilot* page = app.frame()->autoPilotPage();
    QVERIFY(showPage(app, "AutoPilot", KivReadState::instance()));
    app.sim.parameters.autoPilot.setAutoWord2(222);
    app.sim.parameters.notchSet.notch1 = 64;
    QVERIFY(read(app, CMDID_NOTCHSET_REQUEST, KivReadState::instance()));
    QTRY_COMPARE_WITH_TIMEOUT(page->rollGain->value(), 222, 5000);
    QCOMPARE(page->paramA->value(), 6.4);
    QCOMPARE(page->pitchI->value(), 0.7);

    page->pitchGain->setValue(350);
    page->verticalGain->setValue(60);
    page->paramB->setValue(2.5);
    page->speedRoll->setValue(12.3);
    page->accPitch->setValue(0.5);
    QVERIFY(KivAnimationWidget::isMarkedChanged(page->paramB));
    QVERIFY(write(app, CMDID_NOTCHSET_WRITE, KivReadState::instance()));
    const KivSectionAutoPilot& a = app.sim.parameters.autoPilot;
    QCOMPARE(int(a.autoWord1()), 350);
    QCOMPARE(int(a.autoWord2()), 222);
    QCOMPARE(int(a.autoWord3()), 60);
    QCOMPARE(a.autoValue2(), 2.0f);
    QCOMPARE(a.autoValue8(), 24.0f);
    QCOMPARE(a.autoValue14(), 12.3f);
    QCOMPARE(a.autoValue15(), 0.5f);
    QCOMPARE(a.autoValue3(), 1.5f);
    // Fields the page does not show travel unchanged.
    QCOMPARE(int(a.autoWord4()), 7);
    QCOMPARE(a.autoValue1(), 2.5f);
    QCOMPARE(a.autoValue19(), 42.0f);
    QCOMPARE(a.autoValue20(), -0.5f);
    const KivSectionNotchSet& n = app.sim.parameters.notchSet;
    QCOMPARE((QList<int>{n.notch1, n.notch2, n.notch3}), (QList<int>{64, 25, 35}));
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page->paramB));

    // DEFAULT asks the controller again.
    app.sim.parameters.autoPilot.setAutoValue18(33.3f);
    const int asked = app.received(CMDID_AUTOPILOT_REQUEST);
    QVERIFY(pressBetweenPolls(app, page->defaultButton()));
    QTRY_COMPARE_WITH_TIMEOUT(page->rollQ->value(), 33.3, 5000);
    QVERIFY(app.received(CMDID_AUTOPILOT_REQUEST) > asked);
}

void TestFlight::gimbalReadEditWrite()
{
    App& app = *m_app;
    KivFormGimbal* page = app.frame()->gimbalPage();
    QVERIFY(showPage(app, "Gimbal", KivReadState::instance()));
    app.sim.parameters.gimbal.setRollMax(1234);
    QVERIFY(read(app, CMDID_GIMBAL_REQUEST, KivReadState::instance()));
    QTRY_COMPARE_WITH_TIMEOUT(page->axes[1].max->value(), 123, 5000);
    QCOMPARE(page->axes[0].gain->value(), 1.5);
    QVERIFY(page->axes[0].direction->isChecked());
    QCOMPARE(page->axes[1].gain->value(), 1.2);
    QVERIFY(!page->axes[1].direction->isChecked());

    page->axes[0].direction->click(); // pitch reversed
    page->axes[1].gain->setValue(7.5);
    page->axes[0].center->setValue(-9);
    QVERIFY(KivAnimationWidget::isMarkedChanged(page->axes[0].direction));
    QVERIFY(write(app, CMDID_GIMBAL_WRITE, KivReadState::instance()));
    const KivSectionGimbal& g = app.sim.parameters.gimbal;
    QCOMPARE(g.gimbalWord(), 3);
    QCOMPARE(g.pitchMin(), -300);
    QCOMPARE(g.pitchCenter(), -90);
    QCOMPARE(g.pitchMax(), 300);
    QCOMPARE(g.rollMin(), -250);
    QCOMPARE(g.rollCenter(), -20);
    QCOMPARE(g.rollMax(), 1230);
    QCOMPARE(g.pitchGain(), -15.0f);
    QCOMPARE(g.rollGain(), -75.0f);
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page->axes[0].direction));
}

QTEST_MAIN(TestFlight)
#include "tst_flight.moc"

// The transmitter page in the running program against the simulated controller: shown, it polls
// the receiver channels and its sliders follow them; the calibration commands reach the
// controller even when pressed while a poll is on its way; leaving it returns the link to Read.

#include "pages/txcalibrationpage.h"
#include "protocol/commandids.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/tabmenu.h"
#include "support/programfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using namespace KivCmd;
using TestSupport::App;

namespace {

// The link keeps polling the channels: in Remote, or waiting for a reply Remote sent.
bool inRemote(const App& app)
{
    KivState* s = app.manager()->state();
    return s == KivRemoteState::instance()
        || (s == KivWaitState::instance() && KivWaitState::instance()->returnState() == KivRemoteState::instance());
}

bool showTransmitterPage(App& app)
{
    KivPushButton* button = app.frame()->menu()->findButton(QStringLiteral("Tx Cali"));
    if (!button || app.frame()->pageManager()->pageFor(button) != app.frame()->txCalibrationPage())
        return false;
    button->click();
    return QTest::qWaitFor([&] { return app.frame()->txCalibrationPage()->isCurrent() && inRemote(app); }, 5000);
}

int sliderValue(KivRemotePage* page, const char* name)
{
    QSlider* s = page->content()->findChild<QSlider*>(QString::fromLatin1(name));
    return s ? s->value() : -99999;
}

bool lit(KivRemotePage* page, const char* name)
{
    auto* label = page->content()->findChild<QLabel*>(QString::fromLatin1(name));
    return label && label->styleSheet() == QLatin1String("background-color: rgb(0, 85, 255);");
}

} // namespace

class TestRadio : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void transmitterPageFollowsTheReceiver();
    void calibrationReachesTheControllerDuringPolls();

private:
    std::unique_ptr<App> m_app;
};

void TestRadio::init()
{
    m_app = std::make_unique<App>();
    m_app->program->start();
    QVERIFY(m_app->ready());
}

void TestRadio::cleanup()
{
    m_app.reset();
    TestSupport::verifyNoBadFrames();
}

void TestRadio::transmitterPageFollowsTheReceiver()
{
    App& app = *m_app;
    KivFormTxCalibration* page = app.frame()->txCalibrationPage();
    KivSimLive& live = app.sim.live;
    const QList<int> held{321, -456, 1500, -1500, 400, 600, -700};
    for (int ch = 0; ch < held.size(); ++ch)
        live.holdChannel(ch, qint16(held[ch]));
    app.sim.clearReceived();
    QVERIFY(showTransmitterPage(app));
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CHANNEL_REQUEST) >= 2, 5000);

    QTRY_COMPARE_WITH_TIMEOUT(sliderValue(page, "ThroChannel"), 321, 5000);
    QCOMPARE(sliderValue(page, "AileChannel"), -456);
    QCOMPARE(sliderValue(page, "ELEVChannel"), 1000); // pinned at the ends
    QCOMPARE(sliderValue(page, "RUDDChannel"), -1000);
    QCOMPARE(sliderValue(page, "AutoChannel"), 400);
    QCOMPARE(sliderValue(page, "PitchChannel"), 600);
    QCOMPARE(sliderValue(page, "GryoChannel"), -700);
    QVERIFY(lit(page, "label_16"));
    // The wizard's steps are told of every channel reply too.
    QCOMPARE(sliderValue(app.frame()->step8(), "PitchChannel"), 600);
    QCOMPARE(sliderValue(app.frame()->step3(), "AutoChannel"), 400);

    // The pilot flips the switch and moves the throttle.
    live.holdChannel(4, -800);
    live.holdChannel(0, -321);
    QTRY_VERIFY_WITH_TIMEOUT(lit(page, "label_Auto") && sliderValue(page, "ThroChannel") == -321, 5000);
    QVERIFY(!lit(page, "label_16"));
    QVERIFY(lit(app.frame()->step3(), "label_Auto"));
    // Let go, the stick wanders and the slider goes with it.
    live.releaseChannel(0);
    QTRY_VERIFY_WITH_TIMEOUT(sliderValue(page, "ThroChannel") != -321, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(sliderValue(page, "ThroChannel") - live.channelValue(0)) < 200, 5000);
    QVERIFY(inRemote(app));
    app.sim.clearReceived(); // while shown, channel polls only
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CHANNEL_REQUEST) >= 3, 5000);
    QCOMPARE(app.received(CMDID_SCAN), 0);

    // Leaving the page returns the link to Read: scan polls again, no more channel polls.
    KivPushButton* mounting = app.frame()->menu()->findButton(QStringLiteral("Mounting"));
    mounting->click();
    QTRY_VERIFY_WITH_TIMEOUT(app.mounting()->isCurrent() && app.manager()->state() == KivReadState::instance(), 5000);
    const int scans = app.received(CMDID_SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_SCAN) >= scans + 2, 5000);
    const int channelPolls = app.received(CMDID_CHANNEL_REQUEST);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_SCAN) >= scans + 4, 5000);
    QCOMPARE(app.received(CMDID_CHANNEL_REQUEST), channelPolls);
}

// START and FINISH pressed just as a channel poll went out, before its reply is in: the
// controller still gets both commands, once each, in order.
void TestRadio::calibrationReachesTheControllerDuringPolls()
{
    App& app = *m_app;
    KivFormTxCalibration* page = app.frame()->txCalibrationPage();
    auto* button = page->content()->findChild<QPushButton*>(QStringLiteral("pB_ADJUST"));
    QVERIFY(showTransmitterPage(app));
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CHANNEL_REQUEST) >= 2, 5000);

    bool armed = false;
    bool outstanding = false;
    // The simulator sees the poll before it answers: the program is waiting for that answer.
    QObject::connect(&app.sim, &KivSimController::frameReceived, page, [&](quint16 id) {
        if (!armed || id != CMDID_CHANNEL_REQUEST)
            return;
        armed = false;
        outstanding = app.manager()->state() == KivWaitState::instance();
        button->click();
    });

    armed = true;
    QTRY_VERIFY_WITH_TIMEOUT(!armed, 5000);
    QVERIFY(outstanding);
    QCOMPARE(button->text(), QStringLiteral("FINISH"));
    QTRY_COMPARE_WITH_TIMEOUT(app.sim.live.calibrationCommands(), QList<quint16>{CMDID_CALIBRATION_START}, 5000);
    QVERIFY(app.sim.live.calibrating());

    armed = true;
    QTRY_VERIFY_WITH_TIMEOUT(!armed, 5000);
    QVERIFY(outstanding);
    QCOMPARE(button->text(), QStringLiteral("START"));
    QTRY_COMPARE_WITH_TIMEOUT(app.sim.live.calibrationCommands(),
                              (QList<quint16>{CMDID_CALIBRATION_START, CMDID_CALIBRATION_FINISH}), 5000);
    QVERIFY(!app.sim.live.calibrating());
    // Acknowledged and gone from the queue; the polls go on.
    QTRY_VERIFY_WITH_TIMEOUT(app.manager()->queueLength() == 0, 5000);
    const int polls = app.received(CMDID_CHANNEL_REQUEST);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CHANNEL_REQUEST) > polls + 2, 5000);
    QCOMPARE(app.sim.live.calibrationCommands().size(), 2); // each sent once it was acknowledged
    QVERIFY(inRemote(app));
}

QTEST_MAIN(TestRadio)
#include "tst_radio.moc"

// The system check in the running program against the simulated controller: the output check
// walks the four channels as the controller reports their progress, a reverse button changes the
// controller's channel, the IMU check ends with the controller's answer, and the battery test
// polls the voltage and gives its verdict.

#include "check/formcheck.h"
#include "protocol/commandids.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/tabmenu.h"
#include "support/programfixture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace KivCmd;
using TestSupport::App;

namespace {

constexpr quint8 manual = 0;
constexpr quint8 autoMode = 1;

bool showCheckPage(App& app)
{
    KivPushButton* button = app.frame()->menu()->findButton(QStringLiteral("Check"));
    if (!button || app.frame()->pageManager()->pageFor(button) != app.frame()->checkPage())
        return false;
    button->click();
    return QTest::qWaitFor([&] { return app.frame()->checkPage()->isCurrent(); }, 5000);
}

bool shows(QLabel* label, const QString& path)
{
    return !label->pixmap().isNull() && label->pixmap().toImage() == QPixmap(path).toImage();
}

// The link polls in the given live state, or waits for the reply that state's command gets.
bool polling(const App& app, KivState* state)
{
    KivState* s = app.manager()->state();
    return s == state || (s == KivWaitState::instance() && KivWaitState::instance()->returnState() == state);
}

// With ZOR_SCREENSHOT_DIR set, the window as it stands goes there under `name`.
void shot(const App& app, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        app.frame()->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

QList<QByteArray> payloadsReceived(const App& app, quint16 id)
{
    QList<QByteArray> payloads;
    for (const KivSimFrame& f : app.sim.received())
        if (f.commandId == id)
            payloads << f.payload;
    return payloads;
}

} // namespace

class TestCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void outputCheckWalksTheChannels();
    void imuCheckEndsWithTheController();
    void batteryTest_data();
    void batteryTest();

private:
    std::unique_ptr<App> m_app;
};

void TestCheck::init()
{
    m_app = std::make_unique<App>();
    m_app->sim.setControlMode(autoMode);
    m_app->sim.setFeedbackStep(60);
    m_app->program->start();
    QVERIFY(m_app->ready());
}

void TestCheck::cleanup()
{
    m_app.reset();
    TestSupport::verifyNoBadFrames();
}

void TestCheck::outputCheckWalksTheChannels()
{
    App& app = *m_app;
    KivFormCheck* page = app.frame()->checkPage();
    const KivSystemCheckForm* f = page->form();
    app.sim.clearReceived();
    QVERIFY(showCheckPage(app));
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CHANNEL_REQUEST) == 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(f->startCheck->isEnabled(), 5000);
    QCOMPARE(f->startCheck->text(), QStringLiteral("Switch to AUTO mode, and START"));
    shot(app, QStringLiteral("CheckReady"));

    for (int channel = 1; channel <= 4; ++channel) {
        f->startCheck->click();
        QVERIFY(!f->startCheck->isEnabled());
        QCOMPARE(int(app.model()->checkRunning), 1);
        // Done when the controller has reported the channel at its end.
        QTRY_VERIFY_WITH_TIMEOUT(f->recheck[size_t(channel - 1)]->isEnabled(), 10000);
        QVERIFY(shows(f->pictures[size_t(channel - 1)], KivSystemCheckForm::focusPicture(channel - 1)));
        QCOMPARE(f->startCheck->isEnabled(), channel < 4);
        if (channel == 2)
            shot(app, QStringLiteral("CheckOutputDone2"));
    }
    shot(app, QStringLiteral("CheckOutputDone4"));
    QCOMPARE(f->startCheck->text(), QStringLiteral("Switch to MANUAL mode, and STOP"));
    QCOMPARE(payloadsReceived(app, CMDID_FEEDBACK_WRITE),
             (QList<QByteArray>{QByteArray::fromHex("0100"), QByteArray::fromHex("0200"), QByteArray::fromHex("0300"),
                                QByteArray::fromHex("0400")}));
    QCOMPARE(app.received(CMDID_SERVOSCOF_REQUEST), 4);

    // The rudder's direction is wrong: reversed, the controller now reports channel 3 reversed.
    KivPushButton* rudder = f->reverse[3];
    QVERIFY(rudder->isEnabled());
    rudder->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(app.sim.live.channelReverse(3)), 1, 5000);
    QCOMPARE(payloadsReceived(app, CMDID_CHANNEL_WRITE), QList<QByteArray>{QByteArray::fromHex("0301")});

    // MANUAL ends the check; the servo coefficients are read once more.
    app.sim.setControlMode(manual);
    QTRY_VERIFY_WITH_TIMEOUT(page->handle()->step() == 0 && !f->startCheck->isEnabled(), 5000);
    QCOMPARE(int(app.model()->checkRunning), 0);
    QTRY_COMPARE_WITH_TIMEOUT(app.received(CMDID_SERVOSCOF_REQUEST), 5, 5000);
    app.sim.setControlMode(autoMode);
    QTRY_VERIFY_WITH_TIMEOUT(f->startCheck->isEnabled(), 5000);
    QCOMPARE(app.received(CMDID_SERVOSCOF_REQUEST), 5);

    // Shown again, the page asks for the channels and shows what the controller holds: the rudder
    // reversed, up-down normal (both buttons set the other way meanwhile).
    KivPushButton* mounting = app.frame()->menu()->findButton(QStringLiteral("Mounting"));
    mounting->click();
    QTRY_VERIFY_WITH_TIMEOUT(app.mounting()->isCurrent(), 5000);
    rudder->setChecked(false);
    f->reverse[0]->setChecked(true);
    QVERIFY(showCheckPage(app));
    QTRY_VERIFY_WITH_TIMEOUT(rudder->isChecked(), 5000);
    QVERIFY(!f->reverse[0]->isChecked());
}

void TestCheck::imuCheckEndsWithTheController()
{
    App& app = *m_app;
    app.sim.setImuCheckDelay(300);
    const KivSystemCheckForm* f = app.frame()->checkPage()->form();
    QVERIFY(showCheckPage(app));
    QTRY_VERIFY_WITH_TIMEOUT(f->imuCheck->isEnabled(), 5000);
    app.sim.clearReceived();
    f->imuCheck->click();
    QCOMPARE(f->imuCheck->text(), QStringLiteral("Switch to MANUAL mode, and STOP"));
    QVERIFY(app.manager()->commandQueue().isEmpty()); // out at once
    QTRY_COMPARE_WITH_TIMEOUT(app.received(CMDID_IMU_CHECK), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(f->imuCheck->isEnabled(), 10000);
    QCOMPARE(f->imuCheck->text(), QStringLiteral("Switch to AUTO mode, and START"));
    QCOMPARE(int(app.model()->checkRunning), 0);
}

void TestCheck::batteryTest_data()
{
    QTest::addColumn<bool>("weak");
    QTest::newRow("good battery") << false;
    QTest::newRow("weak battery") << true;
}

void TestCheck::batteryTest()
{
    QFETCH(bool, weak);
    App& app = *m_app;
    app.sim.live.setWeakBattery(weak);
    KivFormCheck* page = app.frame()->checkPage();
    const KivSystemCheckForm* f = page->form();
    page->handle()->setBatteryTimes(1500, 75);
    QVERIFY(showCheckPage(app));
    QTRY_VERIFY_WITH_TIMEOUT(f->startPower->isEnabled(), 5000);
    app.sim.clearReceived();

    f->startPower->click();
    QTRY_VERIFY_WITH_TIMEOUT(page->handle()->batteryTestRunning(), 5000);
    QVERIFY(app.sim.live.batteryTestRunning());
    QCOMPARE(app.received(CMDID_BATTERY_TEST_START), 1);
    QVERIFY(polling(app, KivVoltageState::instance()));
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_CNTVOLTAGE_REQUEST) >= 2, 5000);
    QVERIFY(f->stopPower->isEnabled());
    shot(app, QStringLiteral("CheckBatteryRunning"));

    QTRY_VERIFY_WITH_TIMEOUT(!page->handle()->batteryTestRunning(), 10000);
    QVERIFY(shows(f->voltageSuccess, weak ? QStringLiteral(":/png/Resources/Engine/false.png")
                                          : QStringLiteral(":/png/Resources/Engine/true.png")));
    QTRY_COMPARE_WITH_TIMEOUT(app.received(CMDID_BATTERY_TEST_STOP), 1, 5000);
    QVERIFY(!app.sim.live.batteryTestRunning());
    QTRY_VERIFY_WITH_TIMEOUT(polling(app, KivReadState::instance()), 5000);
    QVERIFY(f->startPower->isEnabled());
    shot(app, weak ? QStringLiteral("CheckBatteryFailed") : QStringLiteral("CheckBatteryPassed"));
    QCOMPARE(int(app.model()->checkRunning), 0);
    // Back in Read, the voltage is no longer polled.
    const int polls = app.received(CMDID_CNTVOLTAGE_REQUEST);
    const int scans = app.received(CMDID_SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_SCAN) >= scans + 3, 5000);
    QCOMPARE(app.received(CMDID_CNTVOLTAGE_REQUEST), polls);
}

QTEST_MAIN(TestCheck)
#include "tst_check.moc"

// The system check page and the wizard's system-check step on their own: the layouts the three
// tests go through as the controller's replies come in, the commands they queue (bytes pinned),
// what leaving AUTO does at any point, and the two forms keeping their own states. Page entry
// runs against the simulated controller.

#include "check/formcheck.h"
#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "pages/step9page.h"
#include "protocol/commandids.h"
#include "shell/pushbutton.h"
#include "support/linkfixture.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace KivCmd;
using TestSupport::Payload;
using Layout = KivSystemCheckHandle::Layout;

namespace {

constexpr quint16 autoStatus = 0x0400;   // control mode 1 in bits 10 and 11
constexpr quint16 manualStatus = 0x0000;

const QString idle = QStringLiteral("Switch to AUTO mode, and START");
const QString manualStop = QStringLiteral("Switch to MANUAL mode, and STOP");

QByteArray payloadOf(KivCommand* command)
{
    const QByteArray frame = command->toFrame();
    return frame.mid(30, frame.size() - 34);
}

QImage imageOf(const QString& path)
{
    return QPixmap(path).toImage();
}

bool shows(QLabel* label, const QString& path)
{
    return !label->pixmap().isNull() && label->pixmap().toImage() == imageOf(path);
}

const QString truePicture = QStringLiteral(":/png/Resources/Engine/true.png");
const QString falsePicture = QStringLiteral(":/png/Resources/Engine/false.png");

// A model and the link the pages reach it through (no port: nothing goes out, queued commands
// stay queued), with the page and the step attached as views 12 and 26.
struct Bench
{
    Bench()
    {
        model.attach(12, &page);
        model.attach(26, &step);
        manager()->changeState(KivReadState::instance());
    }
    ~Bench() { model.detachAll(); }

    KivSerialManager* manager() { return controller.serialManager(); }
    QList<quint16> queuedIds()
    {
        QList<quint16> ids;
        for (KivCommand* c : manager()->commandQueue())
            ids << c->commandId();
        return ids;
    }
    int queued(quint16 id) { return int(queuedIds().count(id)); }
    QList<QByteArray> queuedPayloads(quint16 id)
    {
        QList<QByteArray> payloads;
        for (KivCommand* c : manager()->commandQueue())
            if (c->commandId() == id)
                payloads << payloadOf(c);
        return payloads;
    }

    // A reply from the controller, its header saying which mode the transmitter is in.
    void reply(quint16 id, const QByteArray& payload = {}, quint16 status = autoStatus)
    {
        QCOMPARE(TestSupport::applyFrames(model, TestSupport::controllerFrame(id, payload, 1, status)), 1);
    }
    void scanReply(quint16 status = autoStatus) { reply(CMDID_SCAN_ACK, {}, status); }
    void progress(int channel, int percent, quint16 status = autoStatus)
    {
        reply(CMDID_FEEDBACK_DATA, Payload().u16(quint16(channel)).u16(quint16(percent)), status);
    }
    void voltage(int servoMillivolts)
    {
        reply(CMDID_CNTVOLTAGE_DATA, Payload().u16(quint16(servoMillivolts)).u16(12000));
    }

    KivAppModel model;
    KivCommunicationController controller{&model};
    KivFormCheck page{&controller};
    KivFormStep9 step{&controller};
};

// Every button's enabled state in the order: start, IMU, battery start, stop, then the four
// re-check and the four reverse buttons.
QString enabledMap(const KivSystemCheckForm* f)
{
    QString map;
    for (const QPushButton* b : {f->startCheck, f->imuCheck, f->startPower, f->stopPower})
        map += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    map += QLatin1Char(' ');
    for (const QPushButton* b : f->recheck)
        map += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    map += QLatin1Char(' ');
    for (const KivPushButton* b : f->reverse)
        map += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return map;
}

int countIn(const QList<quint16>& ids, quint16 id)
{
    return int(std::count(ids.cbegin(), ids.cend(), id));
}

const QString readyMap = QStringLiteral("1110 0000 0000");
const QString blockedMap = QStringLiteral("0000 0000 0000");

// Presses START/NEXT and lets the controller report the channel on its way and at its end.
void walkOne(Bench& b, KivCheckPage& page, int channel)
{
    page.form()->startCheck->click();
    QCOMPARE(page.handle()->step(), channel);
    b.progress(channel, 0);
    b.progress(channel, 100);
}

} // namespace

class TestCheckPages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void outputCheckWalksTheFourChannels();
    void progressShortOfTheEndHighlights_data();
    void progressShortOfTheEndHighlights();
    void recheckMovesTheChannelAgain();
    void leavingAutoBlocksEveryTest_data();
    void leavingAutoBlocksEveryTest();
    void lostLinkBlocksUntilItIsBack();
    void reverseButtonsWriteTheirChannel_data();
    void reverseButtonsWriteTheirChannel();
    void imuCheckEndsWithTheController();
    void batteryVerdict_data();
    void batteryVerdict();
    void batteryCountdownOnTheButton();
    void emergencyStop();
    void startAnsweredAfterAnEmergencyStopStartsNothing();
    void stepAndPageKeepTheirOwnStates();
    void onlyTheFormInUseActs_data();
    void onlyTheFormInUseActs();
    void aFreshOutputCheckIgnoresAnEarlierEnd();
    void anEarlierReadingDoesNotJudgeTheNextBatteryTest();
    void stepNavigationShutWhileATestRuns_data();
    void stepNavigationShutWhileATestRuns();
    void aFormNoLongerShownLeavesTheLinkAlone_data();
    void aFormNoLongerShownLeavesTheLinkAlone();
    void pageEntryStartsAfresh_data();
    void pageEntryStartsAfresh();
};

void TestCheckPages::cleanup()
{
    TestSupport::verifyNoBadFrames();
}

void TestCheckPages::outputCheckWalksTheFourChannels()
{
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    QCOMPARE(enabledMap(f), blockedMap); // nothing known of the transmitter yet
    b.scanReply();
    QCOMPARE(enabledMap(f), readyMap);
    QCOMPARE(f->startCheck->text(), idle);
    QCOMPARE(f->imuCheck->text(), idle);
    QCOMPARE(f->startPower->text(), idle);
    QCOMPARE(int(b.model.checkRunning), 0);

    const QStringList doneMaps{"1000 1000 1000", "1000 0100 0100", "1000 0010 0010", "0000 0001 0001"};
    for (int channel = 1; channel <= 4; ++channel) {
        b.manager()->clearQueue();
        f->startCheck->click();
        // The servo coefficients are read again and the controller is told which channel to move.
        QCOMPARE(b.queuedIds(), (QList<quint16>{CMDID_SERVOSCOF_REQUEST, CMDID_FEEDBACK_WRITE}));
        QCOMPARE(b.queuedPayloads(CMDID_FEEDBACK_WRITE).first(), QByteArray::fromHex("0" + QByteArray::number(channel) + "00"));
        QCOMPARE(f->startCheck->text(), QStringLiteral("NEXT"));
        QCOMPARE(enabledMap(f), blockedMap); // moving: nothing to press
        QCOMPARE(int(b.model.checkRunning), 1);
        // The previous channel's picture went back to normal with the press.
        if (channel > 1)
            QVERIFY(shows(f->pictures[size_t(channel - 2)], KivSystemCheckForm::normalPicture(channel - 2)));

        b.progress(channel, 0);
        QVERIFY(shows(f->pictures[size_t(channel - 1)], KivSystemCheckForm::focusPicture(channel - 1)));
        QCOMPARE(enabledMap(f), blockedMap);
        b.progress(channel, 100);
        QCOMPARE(enabledMap(f), doneMaps[channel - 1]);
        QCOMPARE(int(b.model.checkRunning), 1);
        QCOMPARE(f->startCheck->text(), channel < 4 ? QStringLiteral("NEXT") : manualStop);
        b.scanReply(); // further headers leave the done layout alone
        QCOMPARE(enabledMap(f), doneMaps[channel - 1]);
    }

    // The pilot switches to MANUAL: the check ends, all tests wait for AUTO again.
    b.manager()->clearQueue();
    b.scanReply(manualStatus);
    QCOMPARE(b.page.handle()->step(), 0);
    QCOMPARE(enabledMap(f), blockedMap);
    QCOMPARE(int(b.model.checkRunning), 0);
    QVERIFY(shows(f->pictures[3], KivSystemCheckForm::normalPicture(3)));
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_SERVOSCOF_REQUEST});
    b.scanReply();
    QCOMPARE(enabledMap(f), readyMap);
    QCOMPARE(f->startCheck->text(), idle);
}

void TestCheckPages::progressShortOfTheEndHighlights_data()
{
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("highlighted");
    QTest::newRow("0 %") << 1 << 0 << true;
    QTest::newRow("99 %") << 1 << 99 << true;
    QTest::newRow("above 100") << 1 << 101 << true;
    QTest::newRow("65535 (re-check)") << 1 << 65535 << true;
    QTest::newRow("no channel") << 0 << 50 << false;
    QTest::newRow("channel 5") << 5 << 50 << false;
}

void TestCheckPages::progressShortOfTheEndHighlights()
{
    QFETCH(int, reported);
    QFETCH(int, percent);
    QFETCH(bool, highlighted);
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    b.scanReply();
    f->startCheck->click();
    b.progress(reported, percent);
    QCOMPARE(shows(f->pictures[0], KivSystemCheckForm::focusPicture(0)), highlighted);
    QCOMPARE(enabledMap(f), blockedMap); // still moving
    for (int other = 1; other < 4; ++other)
        QVERIFY(shows(f->pictures[size_t(other)], KivSystemCheckForm::normalPicture(other)));
}

void TestCheckPages::recheckMovesTheChannelAgain()
{
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    b.scanReply();
    walkOne(b, b.page, 1);
    walkOne(b, b.page, 2);
    QCOMPARE(enabledMap(f), QStringLiteral("1000 0100 0100"));
    b.manager()->clearQueue();
    f->recheck[1]->click();
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_FEEDBACK_WRITE});
    QCOMPARE(b.queuedPayloads(CMDID_FEEDBACK_WRITE).first(), QByteArray::fromHex("0200"));
    QCOMPARE(int(b.model.feedback.feedbackResult()), 65535);
    QCOMPARE(enabledMap(f), blockedMap);
    // The model's stale 100 does not end the move; the controller's new reports do.
    b.scanReply();
    QCOMPARE(enabledMap(f), blockedMap);
    b.progress(2, 40);
    b.progress(2, 100);
    QCOMPARE(enabledMap(f), QStringLiteral("1000 0100 0100"));
    QCOMPARE(b.page.handle()->step(), 2);
}

void TestCheckPages::leavingAutoBlocksEveryTest_data()
{
    QTest::addColumn<QString>("during");
    QTest::newRow("idle") << "idle";
    QTest::newRow("output channel moving") << "moving";
    QTest::newRow("output channel done") << "done";
    QTest::newRow("IMU check") << "imu";
    QTest::newRow("battery test asked for") << "battery asked";
    QTest::newRow("battery test running") << "battery running";
}

void TestCheckPages::leavingAutoBlocksEveryTest()
{
    QFETCH(QString, during);
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    KivSystemCheckHandle* h = b.page.handle();
    h->setBatteryTimes(600000, 600000);
    b.scanReply();
    if (during == QLatin1String("moving") || during == QLatin1String("done")) {
        f->startCheck->click();
        b.progress(1, 10);
        if (during == QLatin1String("done"))
            b.progress(1, 100);
    } else if (during == QLatin1String("imu")) {
        f->imuCheck->click();
    } else if (during.startsWith(QLatin1String("battery"))) {
        f->startPower->click();
        if (during == QLatin1String("battery running")) {
            b.reply(CMDID_BATTERY_TEST_ACK);
            QVERIFY(h->batteryTestRunning());
            QCOMPARE(b.manager()->state(), KivVoltageState::instance());
            b.voltage(8100);
        }
    }
    b.manager()->clearQueue();

    b.scanReply(manualStatus);
    QCOMPARE(enabledMap(f), blockedMap);
    QCOMPARE(int(b.model.checkRunning), 0);
    QCOMPARE(h->step(), 0);
    QVERIFY(!h->batteryTestRunning());
    for (int i = 0; i < 4; ++i)
        QVERIFY(shows(f->pictures[size_t(i)], KivSystemCheckForm::normalPicture(i)));
    QCOMPARE(int(b.model.cntVoltageValid), 0);
    // The servo coefficients are asked for once, however long the transmitter stays out of AUTO.
    b.scanReply(manualStatus);
    b.progress(1, 100, manualStatus);
    QCOMPARE(enabledMap(f), blockedMap);
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_SERVOSCOF_REQUEST});
    if (during == QLatin1String("battery running")) {
        // A test cut short has failed; the controller is not sent a stop, the link polls in Read.
        QVERIFY(shows(f->voltageSuccess, falsePicture));
        QCOMPARE(b.manager()->state(), KivReadState::instance());
        QCOMPARE(h->countdown(), 20);
    } else {
        QVERIFY(f->voltageSuccess->pixmap().isNull());
    }

    b.scanReply();
    QCOMPARE(enabledMap(f), readyMap);
    for (const QPushButton* button : {f->startCheck, f->imuCheck, f->startPower})
        QCOMPARE(button->text(), idle);
    QVERIFY(!f->imuCheck->isChecked());
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_SERVOSCOF_REQUEST});
}

// The link going down blocks the tests as leaving AUTO does; it coming back in AUTO frees them.
void TestCheckPages::lostLinkBlocksUntilItIsBack()
{
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    b.scanReply();
    f->startCheck->click();
    b.progress(1, 0);
    b.model.connected = 0;
    b.model.updateView(12);
    QCOMPARE(enabledMap(f), blockedMap);
    QCOMPARE(b.page.handle()->step(), 0);
    QVERIFY(shows(f->pictures[0], KivSystemCheckForm::normalPicture(0)));
    b.scanReply(); // connected again, still in AUTO
    QCOMPARE(enabledMap(f), readyMap);
}

void TestCheckPages::reverseButtonsWriteTheirChannel_data()
{
    QTest::addColumn<int>("checkChannel");
    QTest::addColumn<QByteArray>("reversed");
    QTest::addColumn<QByteArray>("normal");
    QTest::newRow("up-down") << 1 << QByteArray::fromHex("0501") << QByteArray::fromHex("0500");
    QTest::newRow("front-back") << 2 << QByteArray::fromHex("0201") << QByteArray::fromHex("0200");
    QTest::newRow("left-right") << 3 << QByteArray::fromHex("0101") << QByteArray::fromHex("0100");
    QTest::newRow("rudder") << 4 << QByteArray::fromHex("0301") << QByteArray::fromHex("0300");
}

void TestCheckPages::reverseButtonsWriteTheirChannel()
{
    QFETCH(int, checkChannel);
    QFETCH(QByteArray, reversed);
    QFETCH(QByteArray, normal);
    Bench b;
    b.scanReply();
    for (int channel = 1; channel <= checkChannel; ++channel)
        walkOne(b, b.page, channel);
    KivPushButton* button = b.page.form()->reverse[size_t(checkChannel - 1)];
    QVERIFY(button->isEnabled());
    b.manager()->clearQueue();
    button->click();
    QVERIFY(button->isChecked());
    button->click();
    QVERIFY(!button->isChecked());
    QCOMPARE(b.queuedIds(), (QList<quint16>{CMDID_CHANNEL_WRITE, CMDID_CHANNEL_WRITE}));
    QCOMPARE(b.queuedPayloads(CMDID_CHANNEL_WRITE), (QList<QByteArray>{reversed, normal}));
}

void TestCheckPages::imuCheckEndsWithTheController()
{
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    b.scanReply();
    b.model.ack23f = 1; // left over from before: must not end the new check
    f->imuCheck->click();
    QVERIFY(b.queuedIds().isEmpty()); // sent at once, never queued
    QCOMPARE(f->imuCheck->text(), manualStop);
    QCOMPARE(enabledMap(f), blockedMap);
    QCOMPARE(int(b.model.checkRunning), 1);
    b.scanReply();
    QCOMPARE(f->imuCheck->text(), manualStop);
    b.reply(CMDID_CHECK_ACK);
    QCOMPARE(enabledMap(f), readyMap);
    QCOMPARE(f->imuCheck->text(), idle);
    QVERIFY(!f->imuCheck->isChecked());
    QCOMPARE(int(b.model.checkRunning), 0);
    QCOMPARE(int(b.model.ack23f), 0);
}

void TestCheckPages::batteryVerdict_data()
{
    QTest::addColumn<QList<int>>("millivolts");
    QTest::addColumn<bool>("passed");
    QTest::newRow("no reading") << QList<int>{} << true;
    QTest::newRow("steady 7.6 V") << QList<int>{7650, 7600, 7620} << true;
    QTest::newRow("3.5 V is enough") << QList<int>{3500} << true;
    QTest::newRow("one reading at 3.499 V") << QList<int>{7600, 3499, 7600} << false;
    QTest::newRow("sagging to 3.3 V") << QList<int>{3320, 3300} << false;
}

void TestCheckPages::batteryVerdict()
{
    QFETCH(QList<int>, millivolts);
    QFETCH(bool, passed);
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    KivSystemCheckHandle* h = b.page.handle();
    h->setBatteryTimes(600000, 600000); // the test ends when this test says
    f->voltageSuccess->setPixmap(QPixmap(falsePicture)); // an earlier verdict
    b.scanReply();
    f->startPower->click();
    QVERIFY(f->voltageSuccess->pixmap().isNull());
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_BATTERY_TEST_START});
    QCOMPARE(enabledMap(f), QStringLiteral("0001 0000 0000"));
    QCOMPARE(f->startCheck->text(), QStringLiteral("START"));
    QCOMPARE(int(b.model.checkRunning), 1);
    QVERIFY(!h->batteryTestRunning());

    b.manager()->clearQueue();
    b.reply(CMDID_BATTERY_TEST_ACK);
    QVERIFY(h->batteryTestRunning());
    QCOMPARE(b.manager()->state(), KivVoltageState::instance());
    QCOMPARE(int(b.model.ack259), 0);
    for (int mv : millivolts)
        b.voltage(mv);
    QCOMPARE(shows(f->voltageSuccess, falsePicture), !passed); // a low reading shows at once
    QCOMPARE(enabledMap(f), QStringLiteral("0001 0000 0000"));

    h->handleTimeout();
    QVERIFY(shows(f->voltageSuccess, passed ? truePicture : falsePicture));
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_BATTERY_TEST_STOP});
    QCOMPARE(b.manager()->state(), KivReadState::instance());
    QCOMPARE(enabledMap(f), readyMap);
    QCOMPARE(int(b.model.cntVoltageValid), 0);
    QCOMPARE(int(b.model.checkRunning), 0);
    QVERIFY(!h->batteryTestRunning());
    QCOMPARE(h->countdown(), 20);
}

void TestCheckPages::batteryCountdownOnTheButton()
{
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    KivSystemCheckHandle* h = b.page.handle();
    // Short times: the test really ends by its own timer.
    h->setBatteryTimes(400, 10);
    b.scanReply();
    f->startPower->click();
    b.manager()->clearQueue();
    b.reply(CMDID_BATTERY_TEST_ACK);
    QTRY_VERIFY_WITH_TIMEOUT(!h->batteryTestRunning(), 10000);
    QVERIFY(shows(f->voltageSuccess, truePicture));
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_BATTERY_TEST_STOP});

    // The countdown on its own, tick by tick: 00:19 down to 00:0, then it stops and starts over.
    Bench c;
    KivSystemCheckHandle* ch = c.page.handle();
    QStringList texts;
    for (int tick = 0; tick < 20; ++tick) {
        ch->PrintTimeInButton();
        texts << c.page.form()->startPower->text();
    }
    QStringList expected;
    for (int n = 19; n >= 0; --n)
        expected << QStringLiteral("00:%1").arg(n);
    QCOMPARE(texts, expected);
    ch->PrintTimeInButton();
    QCOMPARE(ch->countdown(), 20);
    QCOMPARE(c.page.form()->startPower->text(), QStringLiteral("00:0"));
    ch->PrintTimeInButton();
    QCOMPARE(c.page.form()->startPower->text(), QStringLiteral("00:19"));
}

void TestCheckPages::emergencyStop()
{
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    KivSystemCheckHandle* h = b.page.handle();
    h->setBatteryTimes(600000, 600000);
    b.scanReply();
    f->startPower->click();
    b.reply(CMDID_BATTERY_TEST_ACK);
    b.voltage(3000);
    QVERIFY(shows(f->voltageSuccess, falsePicture));
    b.manager()->clearQueue();
    f->stopPower->click();
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_BATTERY_TEST_STOP});
    QVERIFY(f->voltageSuccess->pixmap().isNull()); // no verdict for a test stopped by hand
    QCOMPARE(b.manager()->state(), KivReadState::instance());
    QVERIFY(!h->batteryTestRunning());
    QCOMPARE(h->countdown(), 20);
    QCOMPARE(enabledMap(f), readyMap);
    QCOMPARE(int(b.model.cntVoltageValid), 0);
}

// STOP pressed before the controller confirmed the start: its late confirmation starts no test.
void TestCheckPages::startAnsweredAfterAnEmergencyStopStartsNothing()
{
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    KivSystemCheckHandle* h = b.page.handle();
    h->setBatteryTimes(600000, 600000);
    b.scanReply();
    f->startPower->click();
    f->stopPower->click();
    b.reply(CMDID_BATTERY_TEST_ACK);
    QVERIFY(!h->batteryTestRunning());
    QCOMPARE(b.manager()->state(), KivReadState::instance());
    QCOMPARE(enabledMap(f), readyMap);
}

void TestCheckPages::stepAndPageKeepTheirOwnStates()
{
    Bench b;
    b.scanReply();
    QCOMPARE(enabledMap(b.step.form()), blockedMap); // the header went to the page alone
    b.model.wizardMode = 1;
    b.scanReply();
    QCOMPARE(enabledMap(b.step.form()), readyMap);
    b.model.wizardMode = 0;

    // The page walks; the step stays idle.
    walkOne(b, b.page, 1);
    QCOMPARE(b.page.handle()->step(), 1);
    QCOMPARE(b.step.handle()->step(), 0);

    // A channel reply: the page, updated with the next header, shows the reverse flags and clears
    // its flag; the step's flag stays set for the step.
    Payload channels;
    channels.u32(4 * 12).u32(4);
    for (const auto& [channel, reverse] : QList<QPair<int, int>>{{5, 1}, {2, 0}, {1, 1}, {3, 1}})
        channels.u32(0).u16(quint16(channel)).i16(0).u8(quint8(reverse)).raw(QByteArray(3, 0));
    b.reply(CMDID_CHANNEL_DATA, channels);
    const auto reversedOn = [](const KivCheckPage& page) {
        QString flags;
        for (const KivPushButton* button : page.form()->reverse)
            flags += button->isChecked() ? QLatin1Char('R') : QLatin1Char('N');
        return flags;
    };
    QCOMPARE(reversedOn(b.page), QStringLiteral("RNRR"));
    QCOMPARE(int(b.model.channelFlagA), 0);
    QCOMPARE(int(b.model.channelFlagB), 1);
    QCOMPARE(reversedOn(b.step), QStringLiteral("NNNN"));
    b.model.wizardMode = 1;
    b.scanReply();
    QCOMPARE(reversedOn(b.step), QStringLiteral("RNRR"));
    QCOMPARE(int(b.model.channelFlagB), 0);

    // The step's IMU check ends with the controller's answer, which the page sees first.
    b.step.form()->imuCheck->click();
    QCOMPARE(enabledMap(b.step.form()), blockedMap);
    b.reply(CMDID_CHECK_ACK);
    QCOMPARE(enabledMap(b.step.form()), readyMap);
    QCOMPARE(b.page.handle()->step(), 1); // the page's walk is its own
}

// Replies to the page's view (the output check's progress) or to both views (the IMU check's end)
// reach the idle form too: it must not answer them with a layout of its own, which would clear
// `checkRunning` while the other form's channel is moving.
void TestCheckPages::onlyTheFormInUseActs_data()
{
    QTest::addColumn<bool>("wizard");
    QTest::newRow("system check page") << false;
    QTest::newRow("wizard step") << true;
}

void TestCheckPages::onlyTheFormInUseActs()
{
    QFETCH(bool, wizard);
    Bench b;
    b.model.wizardMode = wizard ? 1 : 0;
    KivCheckPage& inUse = wizard ? static_cast<KivCheckPage&>(b.step) : b.page;
    KivCheckPage& idleForm = wizard ? static_cast<KivCheckPage&>(b.page) : b.step;
    b.scanReply();
    QCOMPARE(enabledMap(inUse.form()), readyMap);
    QCOMPARE(enabledMap(idleForm.form()), blockedMap); // it never heard of AUTO
    inUse.form()->startCheck->click();
    QCOMPARE(int(b.model.checkRunning), 1);

    b.progress(1, 30);
    QCOMPARE(int(b.model.checkRunning), 1);
    QVERIFY(shows(inUse.form()->pictures[0], KivSystemCheckForm::focusPicture(0)));
    b.reply(CMDID_CHECK_ACK);
    QCOMPARE(int(b.model.checkRunning), 1);
    QCOMPARE(enabledMap(inUse.form()), blockedMap); // still moving
    QCOMPARE(enabledMap(idleForm.form()), blockedMap);
    QCOMPARE(idleForm.handle()->layout(), Layout::Blocked);
    b.progress(1, 100);
    QCOMPARE(enabledMap(inUse.form()), QStringLiteral("1000 1000 1000"));
    QCOMPARE(int(b.model.checkRunning), 1);
}

// The model still holds the other form's last report, the rudder at its end: a new check starts
// at channel 1 and waits for the controller's report on it.
void TestCheckPages::aFreshOutputCheckIgnoresAnEarlierEnd()
{
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    b.scanReply();
    b.model.feedback.setFeedbackValue(4);
    b.model.feedback.setFeedbackResult(100);
    f->startCheck->click();
    QCOMPARE(b.page.handle()->step(), 1);
    b.scanReply();
    QCOMPARE(b.page.handle()->layout(), Layout::Moving);
    QCOMPARE(enabledMap(f), blockedMap);
    QCOMPARE(f->startCheck->text(), QStringLiteral("NEXT"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(shows(f->pictures[size_t(i)], KivSystemCheckForm::normalPicture(i)));
    b.progress(1, 100);
    QCOMPARE(enabledMap(f), QStringLiteral("1000 1000 1000"));
}

// A low reading left in the model (a test cut short by the lost link) must not fail the next one.
void TestCheckPages::anEarlierReadingDoesNotJudgeTheNextBatteryTest()
{
    Bench b;
    const KivSystemCheckForm* f = b.page.form();
    KivSystemCheckHandle* h = b.page.handle();
    h->setBatteryTimes(600000, 600000);
    b.scanReply();
    f->startPower->click();
    b.reply(CMDID_BATTERY_TEST_ACK);
    b.voltage(3000);
    b.model.connected = 0;
    b.model.updateView(12);
    QVERIFY(!h->batteryTestRunning());
    QVERIFY(shows(f->voltageSuccess, falsePicture));

    b.scanReply(); // the link is back, still in AUTO
    f->startPower->click();
    QVERIFY(f->voltageSuccess->pixmap().isNull());
    b.scanReply();
    b.reply(CMDID_BATTERY_TEST_ACK);
    b.voltage(7600);
    QVERIFY(f->voltageSuccess->pixmap().isNull());
    h->handleTimeout();
    QVERIFY(shows(f->voltageSuccess, truePicture));
}

void TestCheckPages::stepNavigationShutWhileATestRuns_data()
{
    QTest::addColumn<QString>("during");
    QTest::newRow("output channel moving") << "moving";
    QTest::newRow("output channel done") << "done";
    QTest::newRow("rudder done") << "rudder";
    QTest::newRow("IMU check") << "imu";
    QTest::newRow("battery test asked for") << "battery asked";
    QTest::newRow("battery test running") << "battery running";
}

// Leaving the step mid-test would leave `checkRunning` set (the menu shut on the next page) or
// stop the voltage polls of a battery test that then passes without a reading.
void TestCheckPages::stepNavigationShutWhileATestRuns()
{
    QFETCH(QString, during);
    Bench b;
    b.model.wizardMode = 1;
    const KivSystemCheckForm* f = b.step.form();
    KivSystemCheckHandle* h = b.step.handle();
    h->setBatteryTimes(600000, 600000);
    QPushButton* back = b.step.backButton();
    QPushButton* finish = b.step.finishButton();
    QVERIFY(back->isEnabled() && finish->isEnabled()); // blocked: nothing runs
    b.scanReply();
    QVERIFY(back->isEnabled() && finish->isEnabled());
    if (during == QLatin1String("imu")) {
        f->imuCheck->click();
    } else if (during.startsWith(QLatin1String("battery"))) {
        f->startPower->click();
        if (during == QLatin1String("battery running"))
            b.reply(CMDID_BATTERY_TEST_ACK);
    } else {
        const int last = during == QLatin1String("rudder") ? 4 : 1;
        for (int channel = 1; channel <= last; ++channel) {
            f->startCheck->click();
            b.progress(channel, 10);
            if (during != QLatin1String("moving"))
                b.progress(channel, 100);
        }
    }
    QCOMPARE(int(b.model.checkRunning), 1);
    QVERIFY(!back->isEnabled());
    QVERIFY(!finish->isEnabled());
    b.scanReply();
    QVERIFY(!back->isEnabled() && !finish->isEnabled());

    // Whatever runs ends with the transmitter out of AUTO: the way on is open again.
    b.scanReply(manualStatus);
    QCOMPARE(int(b.model.checkRunning), 0);
    QVERIFY(back->isEnabled());
    QVERIFY(finish->isEnabled());
    b.scanReply();
    QVERIFY(back->isEnabled() && finish->isEnabled());
}

void TestCheckPages::aFormNoLongerShownLeavesTheLinkAlone_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("test time over") << "timeout";
    QTest::newRow("link lost") << "link";
    QTest::newRow("AUTO left") << "manual";
}

// A battery test whose page is no longer shown ends without taking the link from the page shown.
void TestCheckPages::aFormNoLongerShownLeavesTheLinkAlone()
{
    QFETCH(QString, end);
    Bench b;
    KivSystemCheckHandle* h = b.page.handle();
    h->setBatteryTimes(600000, 600000);
    b.scanReply();
    b.page.form()->startPower->click();
    b.reply(CMDID_BATTERY_TEST_ACK);
    QCOMPARE(b.manager()->state(), KivVoltageState::instance());
    // Another page took over and polls the sticks.
    b.page.setOpacity(0.0);
    b.manager()->changeState(KivRemoteState::instance());
    QCOMPARE(b.manager()->state(), KivRemoteState::instance());
    b.manager()->clearQueue();
    if (end == QLatin1String("timeout")) {
        h->handleTimeout();
        QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_BATTERY_TEST_STOP}); // the controller still stops
    } else if (end == QLatin1String("link")) {
        b.model.connected = 0;
        b.model.updateView(12);
    } else {
        b.scanReply(manualStatus);
    }
    QVERIFY(!h->batteryTestRunning());
    QCOMPARE(b.manager()->state(), KivRemoteState::instance());
    QCOMPARE(int(b.model.checkRunning), 0);
}

void TestCheckPages::pageEntryStartsAfresh_data()
{
    QTest::addColumn<bool>("wizardStep");
    QTest::newRow("system check page") << false;
    QTest::newRow("wizard step") << true;
}

// Fully shown, either form asks the controller for its channels at once and polls in Read. The
// page starts with an empty queue; the wizard step keeps what the steps before it queued (their
// writes may still be unanswered).
void TestCheckPages::pageEntryStartsAfresh()
{
    QFETCH(bool, wizardStep);
    TestSupport::Link link;
    QVERIFY(link.sim->start());
    link.sim->live.setChannelReverse(3, 1);
    link.controller->start();
    QVERIFY(QTest::qWaitFor([&] { return link.ready(); }, 15000));
    KivSerialManager* m = link.manager();
    std::unique_ptr<KivCheckPage> page;
    if (wizardStep)
        page = std::make_unique<KivFormStep9>(link.controller.get());
    else
        page = std::make_unique<KivFormCheck>(link.controller.get());
    link.model->wizardMode = wizardStep ? 1 : 0;
    link.model->attach(wizardStep ? 26 : 12, page.get());
    const auto detach = qScopeGuard([&] { link.model->detachAll(); });
    page->setOpacity(0.0);

    // Asleep, the link sends nothing by itself: only what is sent at once reaches the controller.
    m->sleep();
    QVERIFY(QTest::qWaitFor([&] { return !m->isReplyOutstanding(); }, 5000));
    m->changeState(KivEngineState::instance()); // the page before polled the engine
    m->enqueue(m->factory()->createHeader(CMDID_SWASHPLATE_REQUEST)); // left by the page before
    link.sim->clearReceived();
    page->setOpacity(1.0);
    QCOMPARE(link.state(), KivReadState::instance());
    QTRY_COMPARE_WITH_TIMEOUT(countIn(link.sim->receivedIds(), CMDID_CHANNEL_REQUEST), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(page->form()->reverse[3]->isChecked(), 5000); // the rudder reversed
    QVERIFY(!page->form()->reverse[0]->isChecked());
    QCOMPARE(countIn(link.sim->receivedIds(), CMDID_SWASHPLATE_REQUEST), 0);
    QList<quint16> queued;
    for (KivCommand* c : m->commandQueue())
        queued << c->commandId();
    QCOMPARE(queued, wizardStep ? QList<quint16>{CMDID_SWASHPLATE_REQUEST} : QList<quint16>{});

    // Awake, the link sends what the step kept; shown again while shown, nothing is asked again.
    m->run();
    page->setOpacity(1.0);
    if (wizardStep)
        QTRY_COMPARE_WITH_TIMEOUT(countIn(link.sim->receivedIds(), CMDID_SWASHPLATE_REQUEST), 1, 8000);
    const int scans = countIn(link.sim->receivedIds(), CMDID_SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(countIn(link.sim->receivedIds(), CMDID_SCAN) >= scans + 3, 8000);
    QCOMPARE(countIn(link.sim->receivedIds(), CMDID_CHANNEL_REQUEST), 1);
    QCOMPARE(countIn(link.sim->receivedIds(), CMDID_SWASHPLATE_REQUEST), wizardStep ? 1 : 0);
}

QTEST_MAIN(TestCheckPages)
#include "tst_checkpages.moc"

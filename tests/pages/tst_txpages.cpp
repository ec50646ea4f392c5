// The transmitter page and the wizard's TX MONITOR and CONTROL MODE steps on their own: channel
// replies from the wire onto the sliders, the lit control mode, the calibration commands as they
// are queued, and what showing the pages does to the link.

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "pages/txcalibrationpage.h"
#include "protocol/commandids.h"
#include "support/testsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

using TestSupport::Payload;

namespace {

// A model and the link the pages reach it through (no port: nothing is sent), with the three
// pages attached under their view ids.
struct Bench
{
    Bench()
    {
        model.attach(8, &tx);
        model.attach(20, &modeStep);
        model.attach(25, &monitorStep);
    }
    ~Bench() { model.detachAll(); }

    KivSerialManager* manager() { return controller.serialManager(); }
    QList<KivCommand*> queue() { return manager()->commandQueue(); }
    QList<KivRemotePage*> pages() { return {&tx, &monitorStep, &modeStep}; }

    KivAppModel model;
    KivCommunicationController controller{&model};
    KivFormTxCalibration tx{&controller};
    KivFormStep8 monitorStep{&controller};
    KivFormStep3 modeStep{&controller};
};

struct Channel
{
    int channel;
    int value;
};

// A channel reply as the controller sends it: byte count, entry count, 12-byte records.
QByteArray channelReply(const QList<Channel>& channels)
{
    Payload p;
    p.u32(quint32(channels.size() * 12)).u32(quint32(channels.size()));
    for (const Channel& c : channels)
        p.u32(0).u16(quint16(c.channel)).i16(qint16(c.value)).u8(0).raw(QByteArray(3, 0));
    return TestSupport::controllerFrame(KivCmd::CMDID_CHANNEL_DATA, p);
}

const QStringList sliderNames{"ThroChannel", "AileChannel", "ELEVChannel", "RUDDChannel",
                              "AutoChannel", "PitchChannel", "GryoChannel"};
const QStringList modeNames{"label_Auto", "label_18", "label_Attitude", "label_16", "label_Manual"};

QSlider* slider(KivRemotePage* page, const QString& name)
{
    return page->content()->findChild<QSlider*>(name);
}

// The names of the mode labels that are lit; checks on the way that every other one is unlit.
QStringList litModes(KivRemotePage* page)
{
    QStringList lit;
    for (const QString& name : modeNames) {
        auto* label = page->content()->findChild<QLabel*>(name);
        if (!label)
            return {QStringLiteral("missing ") + name};
        if (label->styleSheet() == QLatin1String("background-color: rgb(0, 85, 255);"))
            lit << name;
        else if (label->styleSheet() != QLatin1String("background-color: rgb(143, 136, 141);"))
            return {QStringLiteral("odd style on ") + name};
    }
    return lit;
}

} // namespace

class TestTxPages : public QObject
{
    Q_OBJECT

private slots:
    void formsCarryTheirNames();
    void modeSwitch_data();
    void modeSwitch();
    void modeSwitchFromFailSafeToFailSafe();
    void channelsReachTheirSliders_data();
    void channelsReachTheirSliders();
    void missingChannelsKeepTheirSliders();
    void calibrationButton_data();
    void calibrationButton();
    void showingThePagesPutsTheLinkInRemote();
};

void TestTxPages::formsCarryTheirNames()
{
    Bench b;
    struct Expect
    {
        KivRemotePage* page;
        const char* object;
        const char* windowTitle;
        const char* titleName;
        const char* title;
        const char* subtitleName;
        const char* subtitle;
        bool sticks;
        bool modes;
    };
    const QList<Expect> expected{
        {&b.tx, "TxCalibrationPage", "TxCalibration", "label_13", "TX MONITOR", "label_14", "WIZARD STEP 2,7/8", true, true},
        {&b.monitorStep, "Step8Page", "Form", "label_13", "TX MONITOR", "label_14", "WIZARD STEP 7/8", true, false},
        {&b.modeStep, "Step3Page", "Form", "label", "CONTROL MODE", "label_8", "WIZARD STEP 2/8", false, true}};
    for (const Expect& e : expected) {
        QWidget* c = e.page->content();
        QCOMPARE(c->objectName(), QString::fromLatin1(e.object));
        QCOMPARE(c->windowTitle(), QString::fromLatin1(e.windowTitle));
        QCOMPARE(c->findChild<QLabel*>(e.titleName)->text(), QString::fromLatin1(e.title));
        QCOMPARE(c->findChild<QLabel*>(e.subtitleName)->text(), QString::fromLatin1(e.subtitle));
        QCOMPARE(c->findChild<QWidget*>("RemoteI") != nullptr, e.sticks);
        QCOMPARE(c->findChild<QWidget*>("RemoteII") != nullptr, e.modes);
        for (const QString& name : sliderNames) {
            QSlider* s = slider(e.page, name);
            const bool shown = name == QLatin1String("AutoChannel") ? e.modes : e.sticks;
            QCOMPARE(s != nullptr, shown);
            if (!s)
                continue;
            QCOMPARE(s->minimum(), -1000);
            QCOMPARE(s->maximum(), 1000);
            QCOMPARE(s->value(), 0);
            QVERIFY2(!s->isEnabled(), qPrintable(name)); // display only
            QCOMPARE(s->orientation(), name == QLatin1String("AutoChannel") ? Qt::Vertical : Qt::Horizontal);
        }
        if (e.sticks) {
            QCOMPARE(c->findChild<QGroupBox*>("groupBox_3")->title(), QStringLiteral("Sticks Monitor"));
            QCOMPARE(c->findChild<QGroupBox*>("groupBox")->title(), QStringLiteral("Command Sticks Calibration"));
            auto* button = c->findChild<QPushButton*>("pB_ADJUST");
            QCOMPARE(button->text(), QStringLiteral("START"));
            QVERIFY(button->isCheckable());
            QVERIFY(!button->isChecked());
        }
        if (e.modes) {
            QCOMPARE(c->findChild<QGroupBox*>("groupBox_2")->title(), QStringLiteral("Control Mode Switch"));
            const QStringList texts{"AUTO", "Fail-Safe", "ATTITUDE", "Fail-Safe", "MANUAL"};
            for (int i = 0; i < modeNames.size(); ++i)
                QCOMPARE(c->findChild<QLabel*>(modeNames[i])->text(), texts[i]);
            QVERIFY(litModes(e.page).isEmpty()); // all grey at first
            QVERIFY(!c->findChild<QLabel*>("label_15")->pixmap().isNull());
        }
        const bool step = e.page != &b.tx;
        QCOMPARE(e.page->backButton()->objectName(), QStringLiteral("PB_BACK"));
        QCOMPARE(e.page->backButton()->text(), step ? QStringLiteral("BACK") : QString());
        QCOMPARE(e.page->backButton()->isEnabled(), step);
        if (step)
            QCOMPARE(c->findChild<QPushButton*>("PB_NEXT")->text(), QStringLiteral("NEXT"));
        else
            QVERIFY(!c->findChild<QPushButton*>("PB_NEXT"));
    }
    // The transmitter page hosts each form in its own widget.
    QVERIFY(b.tx.content()->findChild<QWidget*>("RemoteIWdt")->findChild<QWidget*>("RemoteI"));
    QVERIFY(b.tx.content()->findChild<QWidget*>("RemoteIIWdt")->findChild<QWidget*>("RemoteII"));
    // The calibration caption is the stick form's own "label", not the CONTROL MODE title.
    QCOMPARE(b.tx.content()->findChild<QWidget*>("RemoteI")->findChild<QLabel*>("label")->text(), QStringLiteral("Calibration"));
}

void TestTxPages::modeSwitch_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("lit"); // empty: none
    const QList<QPair<int, const char*>> rows{
        {-825, ""},          {-824, "label_Auto"}, {-800, "label_Auto"},     {-776, "label_Auto"},     {-775, ""},
        {-575, ""},          {-574, "label_18"},   {-400, "label_18"},       {-226, "label_18"},       {-225, ""},
        {-25, ""},           {-24, "label_Attitude"}, {0, "label_Attitude"}, {24, "label_Attitude"},   {25, ""},
        {225, ""},           {226, "label_16"},    {400, "label_16"},        {574, "label_16"},        {575, ""},
        {775, ""},           {776, "label_Manual"}, {800, "label_Manual"},   {824, "label_Manual"},    {825, ""},
        {-32768, ""},        {32767, ""}};
    for (const auto& [value, lit] : rows)
        QTest::addRow("%d", value) << value << QString::fromLatin1(lit);
}

// Through the wire: a channel reply lights the mode on both pages that show the switch, and
// whatever was lit before goes grey.
void TestTxPages::modeSwitch()
{
    QFETCH(int, value);
    QFETCH(QString, lit);
    Bench b;
    const int before = lit == QLatin1String("label_Manual") ? -800 : 800;
    TestSupport::applyFrames(b.model, channelReply({{4, before}}));
    for (KivRemotePage* page : {static_cast<KivRemotePage*>(&b.tx), static_cast<KivRemotePage*>(&b.modeStep)})
        QCOMPARE(litModes(page).size(), 1);

    QCOMPARE(TestSupport::applyFrames(b.model, channelReply({{4, value}})), 1);
    for (KivRemotePage* page : {static_cast<KivRemotePage*>(&b.tx), static_cast<KivRemotePage*>(&b.modeStep)}) {
        QCOMPARE(litModes(page), lit.isEmpty() ? QStringList() : QStringList{lit});
        QCOMPARE(slider(page, "AutoChannel")->value(), qBound(-1000, value, 1000));
    }
    QVERIFY(!slider(&b.monitorStep, "AutoChannel"));
}

void TestTxPages::modeSwitchFromFailSafeToFailSafe()
{
    Bench b;
    TestSupport::applyFrames(b.model, channelReply({{4, 400}}));
    QCOMPARE(litModes(&b.tx), QStringList{"label_16"});
    TestSupport::applyFrames(b.model, channelReply({{4, -400}}));
    QCOMPARE(litModes(&b.tx), QStringList{"label_18"});
    QCOMPARE(litModes(&b.modeStep), QStringList{"label_18"});
}

void TestTxPages::channelsReachTheirSliders_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");
    for (int ch = 0; ch <= 6; ++ch) {
        QTest::addRow("channel %d", ch) << ch << 100 * ch - 350 << 100 * ch - 350;
        QTest::addRow("channel %d at 1500", ch) << ch << 1500 << 1000;
        QTest::addRow("channel %d at -1500", ch) << ch << -1500 << -1000;
    }
    QTest::addRow("channel 7 is no one's") << 7 << 500 << 0;
    QTest::addRow("channel 300 is no one's") << 300 << 500 << 0;
}

// Each channel moves its own slider and no other; channel 4 is the transmitter page's switch
// (and the CONTROL MODE step's), never a TX MONITOR step slider.
void TestTxPages::channelsReachTheirSliders()
{
    QFETCH(int, channel);
    QFETCH(int, value);
    QFETCH(int, shown);
    Bench b;
    const int untouched = 77;
    for (KivRemotePage* page : b.pages())
        for (const QString& name : sliderNames)
            if (QSlider* s = slider(page, name))
                s->setValue(untouched);
    TestSupport::applyFrames(b.model, channelReply({{channel, value}}));
    for (KivRemotePage* page : b.pages()) {
        for (int ch = 0; ch < sliderNames.size(); ++ch) {
            QSlider* s = slider(page, sliderNames[ch]);
            if (!s)
                continue;
            const int expected = ch == channel ? shown : untouched;
            QVERIFY2(s->value() == expected, qPrintable(QStringLiteral("%1 on %2: %3").arg(sliderNames[ch], page->content()->objectName()).arg(s->value())));
        }
    }
}

void TestTxPages::missingChannelsKeepTheirSliders()
{
    Bench b;
    TestSupport::applyFrames(b.model, channelReply({{0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 400}, {5, 15}, {6, 16}}));
    TestSupport::applyFrames(b.model, channelReply({{2, -900}}));
    QCOMPARE(slider(&b.tx, "ELEVChannel")->value(), -900);
    QCOMPARE(slider(&b.monitorStep, "ELEVChannel")->value(), -900);
    for (const char* name : {"ThroChannel", "AileChannel", "RUDDChannel", "PitchChannel", "GryoChannel"})
        QCOMPARE(slider(&b.tx, name)->value() - slider(&b.monitorStep, name)->value(), 0);
    QCOMPARE(slider(&b.tx, "GryoChannel")->value(), 16);
    QCOMPARE(slider(&b.tx, "AutoChannel")->value(), 400);
    QCOMPARE(litModes(&b.tx), QStringList{"label_16"});
    TestSupport::applyFrames(b.model, channelReply({})); // no entries at all
    QCOMPARE(slider(&b.tx, "ThroChannel")->value(), 10);
    QCOMPARE(slider(&b.modeStep, "AutoChannel")->value(), 400);
    QCOMPARE(litModes(&b.modeStep), QStringList{"label_16"});
}

void TestTxPages::calibrationButton_data()
{
    QTest::addColumn<bool>("wizardStep");
    QTest::newRow("transmitter page") << false;
    QTest::newRow("TX MONITOR step") << true;
}

// START queues the calibration start as a bare header and says FINISH; the second press queues
// the finish and says START again. Frames pinned byte for byte (sequence set to 0).
void TestTxPages::calibrationButton()
{
    QFETCH(bool, wizardStep);
    Bench b;
    KivRemotePage* page = wizardStep ? static_cast<KivRemotePage*>(&b.monitorStep) : &b.tx;
    auto* button = page->content()->findChild<QPushButton*>("pB_ADJUST");
    const auto frameOf = [](KivCommand* c) {
        c->setSequence(0);
        return c->toFrame().toHex();
    };
    const QByteArray zeros(32, '0');
    button->click();
    QCOMPARE(button->text(), QStringLiteral("FINISH"));
    QVERIFY(button->isChecked());
    QCOMPARE(b.queue().size(), 1);
    QCOMPARE(frameOf(b.queue()[0]), QByteArray("55aa55aa1e000100001e02008000") + zeros + "00000003");

    button->click();
    QCOMPARE(button->text(), QStringLiteral("START"));
    QVERIFY(!button->isChecked());
    QCOMPARE(b.queue().size(), 2);
    QCOMPARE(frameOf(b.queue()[1]), QByteArray("55aa55aa1e0001000020020080" "00") + zeros + "0000003d");

    // The slot on its own (no sender) still relabels the page's button.
    page->SlotCalibration(true);
    QCOMPARE(button->text(), QStringLiteral("FINISH"));
    QCOMPARE(b.queue().last()->commandId(), quint16(KivCmd::CMDID_CALIBRATION_START));
}

void TestTxPages::showingThePagesPutsTheLinkInRemote()
{
    Bench b;
    TestSupport::ViewLog log;
    TestSupport::RecordingView frame(2, &log);
    b.model.attach(2, &frame);
    b.model.notYetRead = 0;
    KivVer4Factory factory;

    // The transmitter page: a fresh queue, Remote, and the main window told.
    for (KivRemotePage* page : b.pages())
        page->setOpacity(0.0);
    b.manager()->changeState(KivReadState::instance());
    b.manager()->enqueue(factory.createHeader(KivCmd::CMDID_SCAN));
    log.calls.clear();
    b.tx.setOpacity(0.5);
    QCOMPARE(b.manager()->state(), KivReadState::instance()); // not yet fully shown
    b.tx.setOpacity(1.0);
    QCOMPARE(b.manager()->state(), KivRemoteState::instance());
    QVERIFY(b.queue().isEmpty());
    QCOMPARE(log.updates(), QList<int>{2});
    b.manager()->enqueue(factory.createHeader(KivCmd::CMDID_CALIBRATION_START));
    b.tx.setOpacity(1.0); // shown again while shown: nothing happens
    QCOMPARE(b.queue().size(), 1);
    QCOMPARE(log.updates(), QList<int>{2});
    b.tx.setOpacity(0.3);
    QCOMPARE(log.updates(), QList<int>{2});
    b.tx.setOpacity(0.0); // faded out: the main window is told again
    QCOMPARE(log.updates(), (QList<int>{2, 2}));
    QCOMPARE(b.queue().size(), 1); // a calibration command pressed before leaving still goes

    // The steps: Remote, the queue kept.
    for (KivRemotePage* step : {static_cast<KivRemotePage*>(&b.monitorStep), static_cast<KivRemotePage*>(&b.modeStep)}) {
        b.manager()->changeState(KivReadState::instance());
        log.calls.clear();
        step->setOpacity(1.0);
        QCOMPARE(b.manager()->state(), KivRemoteState::instance());
        QCOMPARE(b.queue().size(), 1);
        QVERIFY(log.updates().isEmpty());
        step->setOpacity(0.0);
        QVERIFY(log.updates().isEmpty());
    }
    b.model.detach(2);
}

QTEST_MAIN(TestTxPages)
#include "tst_txpages.moc"

// The centre position, autopilot and gimbal pages on their own: what they show of the model and
// of the live sticks, the conversions between widgets and sections, and the bytes of the frames
// they queue.

#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "pages/autopilotpage.h"
#include "pages/centersetpage.h"
#include "pages/gimbalpage.h"
#include "protocol/commandids.h"
#include "protocol/ver4factory.h"
#include "shell/pushbutton.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace KivCmd;
using TestSupport::Payload;
using TestSupport::controllerFrame;

namespace {

// A model and the link the pages reach it through (no port: nothing is sent).
struct Bench
{
    // The model the pages read and store to; it is declared before the controller, so it is
    // already built when the controller receives its address.
    KivAppModel model;
    // With no port open, every command a page queues stays in the manager's queue, which is what
    // the tests inspect.
    KivCommunicationController controller{&model};
    KivSerialManager* manager() { return controller.serialManager(); }
    // The command ids in queue order; nothing is ever taken off the queue here, so this is every
    // command queued since the bench was built.
    QList<quint16> queuedIds()
    {
        QList<quint16> ids;
        for (KivCommand* c : manager()->commandQueue())
            ids << c->commandId();
        return ids;
    }
    // The payload of the queued command at `index`, as it would travel.
    QByteArray queuedPayload(int index)
    {
        // Builds the full wire frame of the queued command; `index` must be within the queue.
        const QByteArray frame = manager()->commandQueue().at(index)->toFrame();
        // Drops the frame's first 30 bytes and its last 4. For example, the gimbal write, whose
        // payload is nine 4-byte fields, gives a 70-byte frame and leaves 36 bytes.
        return frame.mid(30, frame.size() - 34);
    }
};

// The raw bit pattern of a float, so that comparisons tell -0.0f (sign bit set) from 0.0f and
// compare NaNs by bits instead of failing every `==`.
quint32 bitsOf(float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// The texts of the live stick fields, in the order of `page.sticks`.
QStringList textsOf(const KivFormCenterSet& page)
{
    QStringList texts;
    for (QLineEdit* s : page.sticks)
        texts << s->text();
    return texts;
}

// The values of the centre boxes, in the order of `page.centres`.
QList<int> centresOf(const KivFormCenterSet& page)
{
    QList<int> values;
    for (QSpinBox* c : page.centres)
        values << c->value();
    return values;
}

// Writes the first five entries to sticks 1 to 5, so the list must have at least five. Each entry
// is narrowed to qint16, so -32768 and 32767 arrive unchanged.
void setPositions(KivAppModel& m, const QList<int>& p)
{
    KivSectionCurrentStickPosition& s = m.currentStickPosition;
    s.setStick1(qint16(p[0]));
    s.setStick2(qint16(p[1]));
    s.setStick3(qint16(p[2]));
    s.setStick4(qint16(p[3]));
    s.setStick5(qint16(p[4]));
}

// Every autopilot field set to a value of its own, so a field written from the wrong widget or
// not carried along shows.
void fillAutoPilot(KivSectionAutoPilot& a)
{
    // The four words get four different values, so a gain written into the wrong word shows in the
    // payload.
    a.setAutoWord1(130);
    a.setAutoWord2(140);
    a.setAutoWord3(50);
    a.setAutoWord4(4444);
    // Element i sets autoValue i+1, so the loop below gives autoValue13 the value 13.3f.
    const std::array<void (KivSectionAutoPilot::*)(float), 20> setters{
        &KivSectionAutoPilot::setAutoValue1,  &KivSectionAutoPilot::setAutoValue2,  &KivSectionAutoPilot::setAutoValue3,
        &KivSectionAutoPilot::setAutoValue4,  &KivSectionAutoPilot::setAutoValue5,  &KivSectionAutoPilot::setAutoValue6,
        &KivSectionAutoPilot::setAutoValue7,  &KivSectionAutoPilot::setAutoValue8,  &KivSectionAutoPilot::setAutoValue9,
        &KivSectionAutoPilot::setAutoValue10, &KivSectionAutoPilot::setAutoValue11, &KivSectionAutoPilot::setAutoValue12,
        &KivSectionAutoPilot::setAutoValue13, &KivSectionAutoPilot::setAutoValue14, &KivSectionAutoPilot::setAutoValue15,
        &KivSectionAutoPilot::setAutoValue16, &KivSectionAutoPilot::setAutoValue17, &KivSectionAutoPilot::setAutoValue18,
        &KivSectionAutoPilot::setAutoValue19, &KivSectionAutoPilot::setAutoValue20};
    // 1.3, 2.3, ... 20.3, except where a box of the page would clamp.
    for (size_t i = 0; i < setters.size(); ++i)
        (a.*setters[i])(float(i + 1) + 0.3f);
    // These overrides come after the loop so that they win over its values.
    a.setAutoValue3(1.5f);  // SB_PitchV, 0.1 to 2.0
    a.setAutoValue6(1.2f);  // SB_RollV
    a.setAutoValue9(3.4f);  // SB_VerticalV, 0.1 to 5.0
    a.setAutoValue15(2.5f); // AccPitch, 0.5 to 3.0
    a.setAutoValue16(0.5f); // AccRoll
}

} // namespace

// Each slot builds its own Bench and page, so no state passes from one test or data row to the
// next.
class TestFlightPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each slot once per row added by the `_data` slot of the same name, and QFETCH
    // and QTEST read that row's columns.
    void centreSticks_data();
    void centreSticks();
    void centreSticksFromTheReply_data();
    void centreSticksFromTheReply();
    void centreCopy();
    void centreCopyWithUnusableStickStoresZero();
    void centreWrite();
    void centreConfirmation_data();
    void centreConfirmation();
    void centreUncheckingSelectsHovering();
    void centreReplyWhileSticksUnusable();
    void centreShownPollsTheSticks();

    void autoPilotCoupledFields_data();
    void autoPilotCoupledFields();
    void autoPilotNotches_data();
    void autoPilotNotches();
    void autoPilotWriteFrames();
    void autoPilotWriteWhileHiddenSendsNothing();
    void autoPilotDefaultAsksAgain();
    void autoPilotValuesBeyondTheBoxes();

    void gimbalGains_data();
    void gimbalGains();
    void gimbalTravel_data();
    void gimbalTravel();
    void gimbalWriteFrame();
};

// --- centre position and fail-safe ---

void TestFlightPages::centreSticks_data()
{
    // flagA is the model's new-positions flag and flagB the unusable flag; flagAAfter is flagA as
    // the page leaves it after the update.
    QTest::addColumn<int>("flagA");
    QTest::addColumn<int>("flagB");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("copyShown");
    QTest::addColumn<bool>("copyEnabled");
    QTest::addColumn<bool>("warnShown");
    QTest::addColumn<int>("flagAAfter");

    // The texts the stick fields keep when no positions have been taken; the last row shows that
    // an update with flagA 0 leaves them.
    const QStringList none{"N/A", "N/A", "N/A", "N/A", "N/A"};
    // The boxes show -1000 to 1000 as numbers; one step beyond either end shows N/A and disables
    // the copy button, although the button stays visible.
    QTest::newRow("usable, the range's ends shown") << 1 << 0 << QList<int>{-1000, 1000, 0, 17, -3}
                                                    << QStringList{"-1000", "1000", "0", "17", "-3"} << true << true << false << 0;
    QTest::newRow("1001 is N/A and blocks the copy") << 1 << 0 << QList<int>{5, 1001, 0, 0, 0}
                                                     << QStringList{"5", "N/A", "0", "0", "0"} << true << false << false << 0;
    QTest::newRow("-1001 is N/A and blocks the copy") << 1 << 0 << QList<int>{0, 0, 0, 0, -1001}
                                                      << QStringList{"0", "0", "0", "0", "N/A"} << true << false << false << 0;
    // The full qint16 range passes through setPositions unchanged, and both ends fall outside the
    // shown range.
    QTest::newRow("the extremes of the field") << 1 << 0 << QList<int>{-32768, 32767, 0, 0, 0}
                                               << QStringList{"N/A", "N/A", "0", "0", "0"} << true << false << false << 0;
    // When the positions are unusable, the copy button is hidden, the warning is shown, every
    // field reads N/A, and flagA stays 1 where the usable rows clear it to 0.
    QTest::newRow("unusable: warning, all N/A, flag kept") << 1 << 1 << QList<int>{1, 2, 3, 4, 5} << none << false << false
                                                           << true << 1;
    QTest::newRow("no new positions: sticks untouched") << 0 << 0 << QList<int>{1, 2, 3, 4, 5} << none << true << true
                                                        << false << 0;
}

void TestFlightPages::centreSticks()
{
    QFETCH(int, flagA);
    QFETCH(int, flagB);
    QFETCH(QList<int>, positions);
    QFETCH(bool, copyShown);
    QFETCH(bool, copyEnabled);
    QFETCH(bool, warnShown);
    Bench b;
    KivFormCenterSet page(&b.controller);
    setPositions(b.model, positions);
    b.model.stickFlagA = quint8(flagA);
    b.model.stickFlagB = quint8(flagB);
    // A single update takes the positions and both flags from the model.
    page.update(&b.model);
    QTEST(textsOf(page), "texts");
    QCOMPARE(!page.copy->isHidden(), copyShown);
    // The button's enabled state is only compared when the button is visible; the unusable row
    // hides it.
    if (copyShown)
        QCOMPARE(page.copy->isEnabled(), copyEnabled);
    QCOMPARE(!page.warnCopy->isHidden(), warnShown);
    // The update clears flagA once it has shown the positions, but leaves it set when flagB marks
    // them unusable.
    QTEST(int(b.model.stickFlagA), "flagAAfter");
}

// The same through the reply's result byte, as the controller sends it.
void TestFlightPages::centreSticksFromTheReply_data()
{
    // The result byte travels with the stick frame. Results 0 and 1 show the positions, while 2
    // and 3, which differ from them in the bit of value 2, show the warning.
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("warnShown");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << true;
}

void TestFlightPages::centreSticksFromTheReply()
{
    QFETCH(int, result);
    QFETCH(bool, warnShown);
    Bench b;
    KivFormCenterSet page(&b.controller);
    // Attached so that frames applied to the model reach the page. It is detached at the end,
    // before the page, declared after the bench, is destroyed.
    b.model.attach(14, &page);
    // The helper's count must be 1 for the single frame given; the five positions are all
    // different, so a stick shown in the wrong field shows.
    QCOMPARE(TestSupport::applyFrames(b.model, controllerFrame(CMDID_STICK_POSITION_DATA,
                                                               Payload().i16(12).i16(-34).i16(56).i16(-78).i16(90),
                                                               quint8(result))),
             1);
    QCOMPARE(!page.warnCopy->isHidden(), warnShown);
    // The warning and the copy button are always in opposite states.
    QCOMPARE(page.copy->isHidden(), warnShown);
    // When the warning is shown, the positions that came with the frame are not shown at all.
    const QStringList expected = warnShown ? QStringList(5, QStringLiteral("N/A")) : QStringList{"12", "-34", "56", "-78", "90"};
    QCOMPARE(textsOf(page), expected);
    b.model.detach(14);
}

void TestFlightPages::centreCopy()
{
    Bench b;
    KivFormCenterSet page(&b.controller);
    KivSectionCenterSet& s = b.model.centerSet;
    // These values are shown by the first update. The words are values the page has no widget for,
    // and they must come back unchanged in the write.
    s.setConfirmed(1);
    s.setFailSafeMethod(1);
    s.setCenterWord1(0x1122);
    s.setCenterWord2(0x3344);
    s.setCenterWord3(0x5566);
    s.setCenterWord4(0x7788);
    s.setCentreThrottle(-1);
    page.update(&b.model);
    // Positions applied after the section is shown. The second update takes them because flagA is
    // set, which enables the copy button.
    setPositions(b.model, {-12, 34, -1000, 1000, 7});
    b.model.stickFlagA = 1;
    page.update(&b.model);
    QVERIFY(page.copy->isEnabled());
    page.copy->click();

    // The copy puts the live positions into the centre boxes and queues a write at once, without
    // WRITE.
    QCOMPARE(centresOf(page), (QList<int>{-12, 34, -1000, 1000, 7}));
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_CENTERSET_WRITE});
    // Write mode 0; the words the page does not show as the controller sent them.
    const QByteArray expected = Payload().u8(1).u8(1).u16(0).u16(0x1122).u16(0x3344).u16(0x5566).u16(0x7788)
                                    .i16(-12).i16(34).i16(-1000).i16(1000).i16(7);
    // The payload is 22 bytes: confirmed (1), method (1), write mode (2), four words (8), then the
    // five centres from byte 12. The copy sends write mode 0, and WRITE sends 1 (see centreWrite).
    QCOMPARE(b.queuedPayload(0).toHex(), expected.toHex());
    QCOMPARE(int(s.centreThrottle()), -1); // the model keeps its values until WRITE
    // The first centre box now shows -12 where the model holds -1, so it is marked.
    page.markChanged(&b.model);
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.centres[0]));
}

void TestFlightPages::centreCopyWithUnusableStickStoresZero()
{
    Bench b;
    KivFormCenterSet page(&b.controller);
    // Only the second position (2000) is outside -1000 to 1000, which keeps the copy button
    // disabled.
    setPositions(b.model, {100, 2000, -100, 50, -50});
    b.model.stickFlagA = 1;
    page.update(&b.model);
    QVERIFY(!page.copy->isEnabled());
    page.CopyCurrentPosition2Confirmed(); // the slot itself, whatever the button allows
    // The unusable stick's centre is set to 0 and the other four are copied as they are.
    QCOMPARE(centresOf(page), (QList<int>{100, 0, -100, 50, -50}));
    const QByteArray payload = b.queuedPayload(0);
    // Bytes 2 and 3 of the payload hold the write mode, so the copy sends 0 even when invoked
    // directly.
    QCOMPARE(payload.mid(2, 2), QByteArray::fromHex("0000")); // write mode 0
    QCOMPARE(payload.mid(12).toHex(), Payload().i16(100).i16(0).i16(-100).i16(50).i16(-50).bytes().toHex());
}

void TestFlightPages::centreWrite()
{
    Bench b;
    KivFormCenterSet page(&b.controller);
    // A word with no widget, which must be carried unchanged into the write.
    b.model.centerSet.setCenterWord3(0xBEEF);
    page.update(&b.model);
    // Checking the confirmation box enables Go-Home, which is disabled while it is unchecked.
    page.confirmed->click();
    QVERIFY(page.goHome->isEnabled());
    page.goHome->click();
    const QList<int> centres{-250, 0, 999, -1, 1000};
    for (int i = 0; i < 5; ++i)
        page.centres[size_t(i)]->setValue(centres[i]);
    // Confirmation and Go-Home now differ from the model, which holds 0 for both, so they are
    // marked; Hovering is unchecked, as its model value implies, so it is not.
    page.markChanged(&b.model);
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.confirmed));
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.goHome));
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.hover));

    // writeIfCurrent queues nothing below full opacity; the test covers 0.5 here and 0.0
    // elsewhere.
    page.setOpacity(0.5); // not yet fully shown: nothing
    page.writeIfCurrent();
    QVERIFY(b.queuedIds().isEmpty());
    page.setOpacity(1.0);
    page.writeIfCurrent();
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_CENTERSET_WRITE});
    // Confirmed 1, method 1 (Go-Home), write mode 1, word3 0xBEEF carried, then the five centres
    // as typed.
    const QByteArray expected = Payload().u8(1).u8(1).u16(1).u16(0).u16(0).u16(0xBEEF).u16(0)
                                    .i16(-250).i16(0).i16(999).i16(-1).i16(1000);
    QCOMPARE(b.queuedPayload(0).toHex(), expected.toHex());
    // Writing stored the page into the model, so the next comparison finds no differences.
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.confirmed)); // the model holds it now
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.goHome));
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.centres[0]));
}

void TestFlightPages::centreConfirmation_data()
{
    // confirmed and method are the section values shown; the other columns are the check and
    // enabled states they should produce.
    QTest::addColumn<int>("confirmed");
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("boxChecked");
    QTest::addColumn<bool>("hoverChecked");
    QTest::addColumn<bool>("goHomeChecked");
    QTest::addColumn<bool>("goHomeEnabled");
    QTest::newRow("not confirmed, hovering") << 0 << 0 << false << true << false << false;
    QTest::newRow("not confirmed, go-home: shown but disabled") << 0 << 1 << false << false << true << false;
    QTest::newRow("confirmed, go-home") << 1 << 1 << true << false << true << true;
    QTest::newRow("confirmed, hovering") << 1 << 0 << true << true << false << true;
    // A method code other than 0 or 1 checks neither radio button, and Go-Home stays enabled
    // because the box is checked.
    QTest::newRow("confirmed, unknown method") << 1 << 7 << true << false << false << true;
}

void TestFlightPages::centreConfirmation()
{
    QFETCH(int, confirmed);
    QFETCH(int, method);
    QFETCH(bool, boxChecked);
    Bench b;
    KivFormCenterSet page(&b.controller);
    // Starting in the opposite state shows that the update sets the box in both directions.
    page.confirmed->setChecked(!boxChecked); // the other way before
    b.model.centerSet.setConfirmed(quint8(confirmed));
    b.model.centerSet.setFailSafeMethod(quint8(method));
    page.update(&b.model);
    QTEST(page.confirmed->isChecked(), "boxChecked");
    QTEST(page.hover->isChecked(), "hoverChecked");
    QTEST(page.goHome->isChecked(), "goHomeChecked");
    QTEST(page.goHome->isEnabled(), "goHomeEnabled");
    // Compared with the model it has just shown, the page marks none of the three, not even for
    // the unknown method 7.
    page.markChanged(&b.model);
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.confirmed));
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.hover));
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.goHome));

    // Neither method checked leaves the stored method as it is.
    KivAppModel stored;
    // The preset 9 shows whether storing writes the method: with neither button checked (method
    // 7), 9 must survive.
    stored.centerSet.setFailSafeMethod(9);
    page.storeToModel(&stored);
    QCOMPARE(int(stored.centerSet.failSafeMethod()), method > 1 ? 9 : method);
    QCOMPARE(int(stored.centerSet.confirmed()), confirmed);
    // storeToModel writes write mode 1 whatever the model held.
    QCOMPARE(int(stored.centerSet.writeMode()), 1);
}

void TestFlightPages::centreUncheckingSelectsHovering()
{
    Bench b;
    KivFormCenterSet page(&b.controller);
    b.model.centerSet.setConfirmed(1);
    b.model.centerSet.setFailSafeMethod(1);
    page.update(&b.model);
    QVERIFY(page.goHome->isChecked() && page.goHome->isEnabled());
    // Unchecking the box forces Hovering and disables Go-Home, so an unconfirmed section can never
    // store Go-Home.
    page.confirmed->click(); // unchecked
    QVERIFY(page.hover->isChecked());
    QVERIFY(!page.goHome->isChecked());
    QVERIFY(!page.goHome->isEnabled());
    // Compared at once: the box and the newly checked method differ from the model.
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.confirmed));
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.hover));
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.goHome));
    // The forced Hovering is not undone; only Go-Home becomes selectable again.
    page.confirmed->click(); // checked again: Go-Home may be chosen, Hovering stays
    QVERIFY(page.goHome->isEnabled());
    QVERIFY(page.hover->isChecked());
    // The box matches the model's 1 again, so its mark is cleared immediately.
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.confirmed));
}

// While the controller reports the sticks unusable, every poll keeps the new-positions flag set;
// a centre reply (READ) arriving then must still be shown, and later polls must not undo edits.
void TestFlightPages::centreReplyWhileSticksUnusable()
{
    Bench b;
    KivFormCenterSet page(&b.controller);
    b.model.attach(14, &page);
    // Result 2 marks the positions as unusable. The same frame is applied twice: before the read
    // and after the edit.
    const QByteArray poll = controllerFrame(CMDID_STICK_POSITION_DATA, QByteArray(10, 0), 2);
    TestSupport::applyFrames(b.model, poll);
    QVERIFY(!page.warnCopy->isHidden());
    // Queues the section READ; the next frame applied stands for its reply.
    page.requestSections(b.manager()); // READ
    TestSupport::applyFrames(b.model, controllerFrame(CMDID_CENTERSET_DATA,
                                                      Payload().u8(1).u8(1).u16(0).u16(0).u16(0).u16(0).u16(0)
                                                          .i16(11).i16(22).i16(33).i16(44).i16(55)));
    // The reply is shown even though every poll has left the new-positions flag set.
    QCOMPARE(centresOf(page), (QList<int>{11, 22, 33, 44, 55}));
    QVERIFY(page.confirmed->isChecked());
    QVERIFY(page.goHome->isChecked());
    // A user edit made between two polls; the next poll must not overwrite it with the section's
    // 33.
    page.centres[2]->setValue(-300);
    TestSupport::applyFrames(b.model, poll);
    QCOMPARE(page.centres[2]->value(), -300);
    QCOMPARE(textsOf(page), QStringList(5, QStringLiteral("N/A")));
    b.model.detach(14);
}

void TestFlightPages::centreShownPollsTheSticks()
{
    Bench b;
    KivFormCenterSet page(&b.controller);
    // Set to 0 before the page is shown, together with the read state below.
    b.model.notYetRead = 0;
    b.manager()->changeState(KivReadState::instance());
    // Hidden first, so the following setOpacity(1.0) is a real change to fully shown.
    page.setOpacity(0.0);
    b.manager()->enqueue(b.manager()->factory()->createHeader(CMDID_SCAN));
    // Becoming fully shown switches the manager to the centre-set state, and the queue is then
    // empty, so the SCAN queued while the page was hidden did not survive.
    page.setOpacity(1.0);
    QCOMPARE(b.manager()->state(), KivCenterSetState::instance());
    QVERIFY(b.queuedIds().isEmpty());
    // Shown again while shown (the menu entry clicked twice): a queued copy stays.
    page.CopyCurrentPosition2Confirmed();
    page.setOpacity(1.0);
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_CENTERSET_WRITE});
    QCOMPARE(b.manager()->state(), KivCenterSetState::instance());
    // DEFAULT has nothing to do here.
    QVERIFY(!page.defaultButton()->isEnabled());
    QCOMPARE(page.defaultButton()->objectName(), QStringLiteral("PB_DEFAULT"));
}

// --- autopilot ---

void TestFlightPages::autoPilotCoupledFields_data()
{
    // gain names a spin box and ratio names the double box coupled to it. The vertical rows are
    // proportional: 1 gives 0.4, 50 gives 20.0 and 100 gives 40.0.
    QTest::addColumn<QString>("gain");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<double>("shown");
    QTest::addColumn<float>("stored");
    QTest::newRow("pitch 350") << "Pitch_Gain" << 350 << "SB_PitchI" << 2.0 << 2.0f;
    QTest::newRow("pitch 130") << "Pitch_Gain" << 130 << "SB_PitchI" << 0.7 << 0.7f;
    QTest::newRow("roll 1000") << "Roll_Gain" << 1000 << "SB_RollI" << 5.7 << 5.7f;
    QTest::newRow("vertical 50") << "Vertical_Gain" << 50 << "SB_VerticalI" << 20.0 << 20.0f;
    QTest::newRow("vertical 1") << "Vertical_Gain" << 1 << "SB_VerticalI" << 0.4 << 0.4f;
    QTest::newRow("vertical 100") << "Vertical_Gain" << 100 << "SB_VerticalI" << 40.0 << 40.0f;
}

void TestFlightPages::autoPilotCoupledFields()
{
    QFETCH(QString, gain);
    QFETCH(int, value);
    QFETCH(QString, ratio);
    QFETCH(double, shown);
    Bench b;
    KivFormAutoPilot page(&b.controller);
    // Looked up by object name, so renaming a widget fails this check instead of testing a
    // different box.
    auto* gainBox = page.content()->findChild<QSpinBox*>(gain);
    auto* ratioBox = page.content()->findChild<QDoubleSpinBox*>(ratio);
    QVERIFY(gainBox && ratioBox);
    // QSpinBox emits valueChanged only on a real change, so without this preset, setting the value
    // the box already holds would not run the coupling.
    gainBox->setValue(value == 2 ? 3 : 2); // from elsewhere, so the value changes
    gainBox->setValue(value);
    QCOMPARE(ratioBox->value(), shown);
    // Stores the page into a fresh model and reads the ratio's field: autoValue2 for pitch,
    // autoValue5 for roll and autoValue8 for vertical.
    const auto written = [&page, &ratio] {
        KivAppModel stored;
        page.storeToModel(&stored);
        const KivSectionAutoPilot& a = stored.autoPilot;
        return ratio == QLatin1String("SB_PitchI") ? a.autoValue2() : (ratio == QLatin1String("SB_RollI") ? a.autoValue5() : a.autoValue8());
    };
    QTEST(written(), "stored");
    // Editable afterwards: the last value shown is written.
    ratioBox->setValue(3.3);
    // The ratio box keeps its own edit, and the store takes that value, not one computed again
    // from the gain.
    QCOMPARE(written(), 3.3f);
}

void TestFlightPages::autoPilotNotches_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("marked");
    // A stored notch is tenths of a hertz: 25 shows as 2.5. Above 70 the box clamps to 7.0, the
    // page then writes 70, and the box is marked because it cannot show the received value.
    QTest::newRow("25 is 2.5 Hz") << 25 << 2.5 << 25 << false;
    QTest::newRow("0") << 0 << 0.0 << 0 << false;
    QTest::newRow("23 is 2.3") << 23 << 2.3 << 23 << false;
    QTest::newRow("70 is the top") << 70 << 7.0 << 70 << false;
    QTest::newRow("73 clamps to 7.0") << 73 << 7.0 << 70 << true;
    QTest::newRow("255 clamps to 7.0") << 255 << 7.0 << 70 << true;
}

void TestFlightPages::autoPilotNotches()
{
    QFETCH(int, stored);
    QFETCH(double, shown);
    QFETCH(bool, marked);
    Bench b;
    KivFormAutoPilot page(&b.controller);
    // All three notches get the same value, so each of the three boxes is checked against the same
    // expected display.
    b.model.notchSet.notch1 = quint8(stored);
    b.model.notchSet.notch2 = quint8(stored);
    b.model.notchSet.notch3 = quint8(stored);
    page.update(&b.model);
    for (QDoubleSpinBox* box : {page.paramA, page.paramB, page.paramC})
        QCOMPARE(box->value(), shown);
    page.markChanged(&b.model);
    // Only the middle box's mark is checked, as a sample; notch1 and notch3 are checked through
    // what is written.
    QCOMPARE(KivAnimationWidget::isMarkedChanged(page.paramB), marked);
    KivAppModel written;
    page.storeToModel(&written);
    QTEST(int(written.notchSet.notch1), "written");
    QTEST(int(written.notchSet.notch3), "written");
}

void TestFlightPages::autoPilotWriteFrames()
{
    Bench b;
    KivFormAutoPilot page(&b.controller);
    fillAutoPilot(b.model.autoPilot);
    b.model.notchSet.notch1 = 12;
    b.model.notchSet.notch2 = 34;
    b.model.notchSet.notch3 = 56;
    // The first update shows the filled values, notch1 12 as 1.2 and notch3 56 as 5.6.
    page.update(&b.model);
    QCOMPARE(page.pitchGain->value(), 130);
    QCOMPARE(page.pitchI->value(), 2.3);   // the stored value, not the gain's 0.7
    // autoValue13 is shown here as 13.3, the value set by the loop in fillAutoPilot.
    QCOMPARE(page.speedPitch->value(), 13.3);
    QCOMPARE(page.paramC->value(), 5.6);
    page.markChanged(&b.model);
    // Shown values match the model, so nothing is marked before the edits.
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.speedPitch));
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.pitchI));

    // Changing the gain changes SB_PitchI to 2.0 through the coupling, which replaces the stored
    // 2.3.
    page.pitchGain->setValue(350); // SB_PitchI 2.0
    page.verticalV->setValue(4.9);
    page.rollQ->setValue(999.9);
    page.paramB->setValue(2.5);
    // Fully shown, so writeIfCurrent sends.
    page.setOpacity(1.0);
    page.writeIfCurrent();
    // One write queues two commands, the autopilot section before the notch section.
    QCOMPARE(b.queuedIds(), (QList<quint16>{CMDID_AUTOPILOT_WRITE, CMDID_NOTCHSET_WRITE}));
    // 88 bytes: four 16-bit gains, then autoValue1 to autoValue20 as 32-bit floats from byte 8.
    // Values with no box on the page go out as received.
    const QByteArray autoPilot = Payload()
                                     .u16(350).u16(140).u16(50).u16(4444) // gains; autoWord4 carried
                                     .f32(1.3f)                           // 8: autoValue1, carried
                                     .f32(2.0f)                           // 12: SB_PitchI
                                     .f32(1.5f)                           // 16: SB_PitchV
                                     .f32(4.3f)                           // 20: carried
                                     .f32(5.3f)                           // 24: SB_RollI
                                     .f32(1.2f)                           // 28: SB_RollV
                                     .f32(7.3f)                           // 32: carried
                                     .f32(8.3f)                           // 36: SB_VerticalI
                                     .f32(4.9f)                           // 40: SB_VerticalV
                                     .f32(10.3f).f32(11.3f).f32(12.3f)    // 44, 48, 52: carried
                                     .f32(13.3f).f32(14.3f)               // 56, 60: Speed_Pitch, Speed_Roll
                                     .f32(2.5f).f32(0.5f)                 // 64, 68: AccPitch, AccRoll
                                     .f32(17.3f).f32(999.9f)              // 72, 76: SB_PitchQ, SB_RollQ
                                     .f32(19.3f).f32(20.3f);              // 80, 84: carried
    QCOMPARE(b.queuedPayload(0).toHex(), autoPilot.toHex());
    // notch1 and notch3 go out as received, and notch2 takes paramB's 2.5.
    QCOMPARE(b.queuedPayload(1).toHex(), QByteArray::fromHex("0c1938").toHex()); // 1.2, 2.5, 5.6 Hz
    page.markChanged(&b.model);
    // The write stored the page into the model, so the gain that was edited no longer differs.
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.pitchGain));
}

void TestFlightPages::autoPilotWriteWhileHiddenSendsNothing()
{
    Bench b;
    KivFormAutoPilot page(&b.controller);
    page.update(&b.model);
    page.setOpacity(0.0);
    // The roll gain box is stored to autoWord2.
    page.rollGain->setValue(222);
    page.writeIfCurrent();
    QVERIFY(b.queuedIds().isEmpty());
    // The write is refused, but the model is not updated, so the edit stays marked against it.
    QVERIFY(KivAnimationWidget::isMarkedChanged(page.rollGain)); // the marks follow in every case
    // Nothing reached the model either; it still holds its default 0.
    QCOMPARE(int(b.model.autoPilot.autoWord2()), 0);
}

void TestFlightPages::autoPilotDefaultAsksAgain()
{
    Bench b;
    KivFormAutoPilot page(&b.controller);
    // This page's button name is spelled with a lowercase p, unlike the centre and gimbal pages.
    QCOMPARE(page.defaultButton()->objectName(), QStringLiteral("pB_DEFAULT"));
    QCOMPARE(page.content()->windowTitle(), QStringLiteral("AutoPilot"));
    page.defaultButton()->click();
    // DEFAULT writes nothing: it queues the two section requests in the same order as a write,
    // autopilot first.
    QCOMPARE(b.queuedIds(), (QList<quint16>{CMDID_AUTOPILOT_REQUEST, CMDID_NOTCHSET_REQUEST}));
    for (KivCommand* c : b.manager()->commandQueue()) {
        // Each request carries flag 0x4000, which appears on the wire as 0x40 in frame byte 12.
        QVERIFY(c->flags() & 0x4000);
        QCOMPARE(quint8(c->toFrame()[12]) & 0x40, 0x40); // the flag's high byte on the wire
    }
    // The manager moves to the request state.
    QCOMPARE(b.manager()->state(), KivRequestState::instance());
}

void TestFlightPages::autoPilotValuesBeyondTheBoxes()
{
    Bench b;
    KivFormAutoPilot page(&b.controller);
    KivSectionAutoPilot& a = b.model.autoPilot;
    fillAutoPilot(a);
    // 5000 is beyond the gain box; the box shows 1000.
    a.setAutoWord1(5000);
    // The NaN, infinity and most negative float are shown as 0.0, 20.0 and 0.0, as the comparisons
    // below check.
    a.setAutoValue2(std::numeric_limits<float>::quiet_NaN());
    a.setAutoValue13(std::numeric_limits<float>::infinity());
    a.setAutoValue17(-std::numeric_limits<float>::max());
    page.update(&b.model);
    QCOMPARE(page.pitchGain->value(), 1000);
    QCOMPARE(page.pitchI->value(), 0.0);
    QCOMPARE(page.speedPitch->value(), 20.0);
    QCOMPARE(page.pitchQ->value(), 0.0);
    // Every box that could not show its received value is marked, so a write would visibly replace
    // it.
    page.markChanged(&b.model);
    for (QWidget* w : std::initializer_list<QWidget*>{page.pitchGain, page.pitchI, page.speedPitch, page.pitchQ})
        QVERIFY2(KivAnimationWidget::isMarkedChanged(w), qPrintable(w->objectName()));
    // A field that was shown exactly stays unmarked next to the clamped ones.
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.rollGain));
}

// --- gimbal ---

void TestFlightPages::gimbalGains_data()
{
    // stored is the gain in the model; shown and normal are the magnitude box and the direction.
    // written is (normal ? 1 : -1) times shown times 10. For example, -12.34 shows 1.2 reversed
    // and is written as -12.0.
    QTest::addColumn<float>("stored");
    QTest::addColumn<double>("shown");
    QTest::addColumn<bool>("normal");
    QTest::addColumn<float>("written");
    QTest::addColumn<bool>("marked");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("-250 is 25.0 reversed") << -250.0f << 25.0 << false << -250.0f << false;
    // Zero counts as reversed, so storing it gives -0.0f, which only bitsOf tells from 0.0f.
    QTest::newRow("0 is reversed, written -0") << 0.0f << 0.0 << false << -0.0f << false;
    QTest::newRow("15 is 1.5 normal") << 15.0f << 1.5 << true << 15.0f << false;
    QTest::newRow("-12.34 is 1.2") << -12.34f << 1.2 << false << -12.0f << false;
    QTest::newRow("1000 is the top") << 1000.0f << 100.0 << true << 1000.0f << false;
    // The magnitude 500.0 clamps to 100.0, and the page then writes -1000, so the gain box is
    // marked.
    QTest::newRow("-5000 clamps to 100.0") << -5000.0f << 100.0 << false << -1000.0f << true;
    // NaN shows 0.0 reversed and is written -0.0; the gain box is marked because 0.0 is not the
    // received value.
    QTest::newRow("NaN is 0.0 reversed") << nan << 0.0 << false << -0.0f << true;
    QTest::newRow("infinity clamps") << inf << 100.0 << true << 1000.0f << true;
}

void TestFlightPages::gimbalGains()
{
    QFETCH(float, stored);
    QFETCH(double, shown);
    QFETCH(bool, normal);
    QFETCH(float, written);
    QFETCH(bool, marked);
    Bench b;
    KivFormGimbal page(&b.controller);
    // Only the pitch direction is preset the other way, so the update must set it in both
    // directions; both axes are then checked.
    page.axes[0].direction->setCheckedShown(!normal); // the other way before
    b.model.gimbal.setPitchGain(stored);
    // Both axes get the same gain, and both must show it the same way.
    b.model.gimbal.setRollGain(stored);
    page.update(&b.model);
    for (const KivFormGimbal::Axis& a : page.axes) {
        QCOMPARE(a.gain->value(), shown);
        QCOMPARE(a.direction->isChecked(), normal);
    }
    // The direction shows as its picture: NORM for a positive gain.
    const QImage expected = QPixmap(normal ? QStringLiteral(":/png/Resources/NORM.png") : QStringLiteral(":/png/Resources/REV.png")).toImage();
    // Compared by image content, so both pictures must load from the resource file.
    QCOMPARE(page.axes[0].direction->currentPixmap()->toImage(), expected);
    page.markChanged(&b.model);
    QCOMPARE(KivAnimationWidget::isMarkedChanged(page.axes[0].gain), marked);
    // The direction is never marked, even when the gain clamps.
    QVERIFY(!KivAnimationWidget::isMarkedChanged(page.axes[0].direction));
    KivAppModel out;
    page.storeToModel(&out);
    QCOMPARE(bitsOf(out.gimbal.pitchGain()), bitsOf(written)); // -0.0 is not 0.0 here
    QCOMPARE(bitsOf(out.gimbal.rollGain()), bitsOf(written));
}

void TestFlightPages::gimbalTravel_data()
{
    // Travel values are stored ten times larger than shown and are divided toward zero: 999 shows
    // 99, 9 shows 0 and -1234 shows -123.
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<int>("shownMax");    // in a box of -150 to 150
    QTest::addColumn<int>("shownCenter"); // in a box of -100 to 100
    QTest::addColumn<bool>("centerMarked");
    // 123 fits the max box of -150 to 150, but the centre box clamps it to 100 and is marked.
    QTest::newRow("1234 is 123") << 1234 << 123 << 100 << true;
    QTest::newRow("-1234 is -123") << -1234 << -123 << -100 << true;
    QTest::newRow("999 is 99") << 999 << 99 << 99 << false;
    QTest::newRow("9 is 0") << 9 << 0 << 0 << false;
    // The qint32 minimum divided by 10 is far beyond both boxes, which clamp to their lower ends.
    QTest::newRow("the field's minimum") << std::numeric_limits<qint32>::min() << -150 << -100 << true;
}

void TestFlightPages::gimbalTravel()
{
    QFETCH(qint32, stored);
    QFETCH(int, shownMax);
    QFETCH(int, shownCenter);
    QFETCH(bool, centerMarked);
    Bench b;
    KivFormGimbal page(&b.controller);
    b.model.gimbal.setPitchMax(stored);
    b.model.gimbal.setPitchCenter(stored);
    // Roll min has the range of pitch max, so the same value gives the same display.
    b.model.gimbal.setRollMin(stored);
    page.update(&b.model);
    QCOMPARE(page.axes[0].max->value(), shownMax);
    QCOMPARE(page.axes[1].min->value(), shownMax);
    QCOMPARE(page.axes[0].center->value(), shownCenter);
    page.markChanged(&b.model);
    QCOMPARE(KivAnimationWidget::isMarkedChanged(page.axes[0].center), centerMarked);
    // A box is marked exactly when its display is not the stored value divided by 10. For 1234,
    // 123 equals 1234 / 10, so it is not marked.
    QCOMPARE(KivAnimationWidget::isMarkedChanged(page.axes[0].max), shownMax != stored / 10);
    KivAppModel out;
    page.storeToModel(&out);
    // Storing multiplies by 10, so anything below the tens digit is lost: 999 comes back as 990.
    QCOMPARE(out.gimbal.pitchMax(), shownMax * 10);
    QCOMPARE(out.gimbal.rollMin(), shownMax * 10);
    QCOMPARE(out.gimbal.pitchCenter(), shownCenter * 10);
}

void TestFlightPages::gimbalWriteFrame()
{
    Bench b;
    KivFormGimbal page(&b.controller);
    KivSectionGimbal& g = b.model.gimbal;
    // A word with no widget, which must be carried into the write.
    g.setGimbalWord(-123456);
    g.setPitchMin(-1500);
    // 55 shows as 5, so the write sends 50.
    g.setPitchCenter(55);
    g.setPitchMax(1234);
    g.setRollMin(-800);
    g.setRollCenter(-1000);
    g.setRollMax(1500);
    g.setPitchGain(-250.0f);
    g.setRollGain(15.0f);
    page.update(&b.model);
    // Clicking flips roll to reversed, so its gain of 15 goes out as -15.
    page.axes[1].direction->click(); // roll reversed
    // -150 times 10 is written as -1500.
    page.axes[0].max->setValue(-150);
    // Hidden means nothing is queued; the same call at full opacity queues the write.
    page.setOpacity(0.0);
    page.writeIfCurrent();
    QVERIFY(b.queuedIds().isEmpty());
    page.setOpacity(1.0);
    page.writeIfCurrent();
    QCOMPARE(b.queuedIds(), QList<quint16>{CMDID_GIMBAL_WRITE});
    // Nine 32-bit fields: the word, pitch min, centre and max, roll min, centre and max, then the
    // pitch and roll gains as floats.
    const QByteArray expected = Payload().i32(-123456).i32(-1500).i32(50).i32(-1500).i32(-800).i32(-1000).i32(1500)
                                    .f32(-250.0f).f32(-15.0f);
    QCOMPARE(b.queuedPayload(0).toHex(), expected.toHex());
    QCOMPARE(page.defaultButton()->objectName(), QStringLiteral("PB_DEFAULT"));
}

QTEST_MAIN(TestFlightPages)
#include "tst_flightpages.moc"

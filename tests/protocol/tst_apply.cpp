// What a received reply does to the model: the header's status and info area, the result
// wrapper's per-command effects, log lines, and the views told to refresh.

#include "model/appmodel.h"
#include "protocol/sectionlog.h"
#include "support/testsupport.h"

#include <QtTest>


using TestSupport::controllerFrame;
using TestSupport::Payload;
using TestSupport::RecordingViews;

namespace {

// Parses one frame and applies every section it yields.
void receive(KivAppModel& model, const QByteArray& frame)
{
    // QVERIFY here marks the running test as failed but returns only from this helper, so the
    // caller still goes on to its own checks. applyFrames returns how many sections were applied,
    // and a frame that yields none counts as a failure.
    QVERIFY(TestSupport::applyFrames(model, frame) > 0);
}

// Builds a frame under identifier 0x222, which lastAckText shows as CMDID_LOG. Its payload is a
// byte 1, a length byte and then the text. The length byte defaults to the text's size but can be
// set apart from it to test cutting and overrun; the quint8 cast wraps values above 255. The info
// area is sixteen 0x33 bytes, so infoArea can show that a log line's info area is not read.
QByteArray logFrame(const QByteArray& text, int textLength = -1)
{
    return controllerFrame(0x222, Payload().u8(1).u8(quint8(textLength < 0 ? text.size() : textLength)).raw(text),
                           0, 0, QByteArray(16, char(0x33)), false);
}

} // namespace

// Each slot is one QtTest case, and each slot ending in _data supplies the rows for the slot of
// the same name without the suffix.
class TestApply : public QObject
{
    Q_OBJECT

private slots:
    // Rows map the 16-bit status word onto the model's fields. The low seven bits are the gain,
    // bit 7 is head hold, bits 10 and 11 are the control mode, bit 12 is the governor and bit 13
    // is flybarless. For example, "mixed" is 0x2000|0x0800|0x0080|55 = 0x28B7, which gives fbl 1,
    // mode 2, head hold 1 and gain 55.
    void statusWord_data();
    void statusWord();
    void infoArea();
    void lastAckText_data();
    void lastAckText();
    void resultEffects_data();
    void resultEffects();
    void resultCommandIdFollowsZeroResults();
    void wizardModeNotifiesTheWizardStep();
    void logLines_data();
    void logLines();
};

void TestApply::statusWord_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("fblOn");
    QTest::addColumn<int>("governor");
    QTest::addColumn<int>("controlMode");
    QTest::addColumn<int>("headHold");
    QTest::addColumn<int>("gain");

    QTest::newRow("all clear") << 0x0000 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("gain 127, rate") << 0x007F << 0 << 0 << 0 << 0 << 127;
    QTest::newRow("head hold, gain 0") << 0x0080 << 0 << 0 << 0 << 1 << 0;
    QTest::newRow("bits 8 and 9 not read") << 0x0300 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("AUTO") << 0x0400 << 0 << 0 << 1 << 0 << 0;
    QTest::newRow("ATTI") << 0x0800 << 0 << 0 << 2 << 0 << 0;
    QTest::newRow("F.S.") << 0x0C00 << 0 << 0 << 3 << 0 << 0;
    QTest::newRow("governor") << 0x1000 << 0 << 1 << 0 << 0 << 0;
    QTest::newRow("flybarless on") << 0x2000 << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("bits 14 and 15 not read") << 0xC000 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("everything") << 0xFFFF << 1 << 1 << 3 << 1 << 127;
    QTest::newRow("mixed") << (0x2000 | 0x0800 | 0x0080 | 55) << 1 << 0 << 2 << 1 << 55;
}

void TestApply::statusWord()
{
    QFETCH(int, flags);
    KivAppModel model;
    QCOMPARE(model.controlMode, quint8(255)); // unknown until the first header
    // The flags go into the header's flag field, the fourth argument of controllerFrame, with an
    // empty payload and result 0.
    receive(model, controllerFrame(0x102, {}, 0, quint16(flags)));
    QTEST(int(model.fblOn), "fblOn");
    QTEST(int(model.governorControl), "governor");
    QTEST(int(model.controlMode), "controlMode");
    QTEST(int(model.headHold), "headHold");
    QTEST(int(model.gyroGain), "gain");
}

// The info area holds major, minor, a two-byte build, eight bytes of firmware text and an error
// byte followed by three more bytes.
void TestApply::infoArea()
{
    KivAppModel model;
    // The firmware text is padded with zeros, and the expected "ZOR1-A" shows that trailing zero
    // bytes are dropped from the string.
    const QByteArray info = QByteArray::fromHex("03 07 12 34") + QByteArray("ZOR1-A\0\0", 8) + QByteArray::fromHex("2A 00 00 00");
    receive(model, controllerFrame(0x102, {}, 0, 0, info));
    QCOMPARE(model.versionMajor, quint8(3));
    QCOMPARE(model.versionMinor, quint8(7));
    QCOMPARE(model.versionBuild, quint16(0x1234)); // big-endian on the wire
    QCOMPARE(model.firmwareText, QStringLiteral("ZOR1-A"));
    QCOMPARE(model.errorCode, quint8(42));

    // A log line's header carries no info area: the version stays.
    receive(model, logFrame("x"));
    QCOMPARE(model.versionMajor, quint8(3));
    QCOMPARE(model.versionBuild, quint16(0x1234));
    QCOMPARE(model.firmwareText, QStringLiteral("ZOR1-A"));
    QCOMPARE(model.errorCode, quint8(42));

    // All eight characters with no terminating zero are kept, and the error byte returns to 0, so
    // a later header overwrites every field.
    const QByteArray full = QByteArray(4, 0) + QByteArray("ABCDEFGH") + QByteArray(4, 0);
    receive(model, controllerFrame(0x20C, {}, 1, 0, full));
    QCOMPARE(model.firmwareText, QStringLiteral("ABCDEFGH"));
    QCOMPARE(model.errorCode, quint8(0));
}

// An identifier with no name of its own is shown as OTHER_ACK: followed by its decimal value. For
// example, 0x20C gives 524 and 0x20A gives 522.
void TestApply::lastAckText_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("text");
    QTest::newRow("scan") << controllerFrame(0x102, {}) << "CMDID_SCAN_ACK";
    QTest::newRow("log") << logFrame("hello") << "CMDID_LOG";
    QTest::newRow("autopilot") << controllerFrame(0x22A, QByteArray(88, 0)) << "CMDID_AUTOPILOT_REQUEST_ACK";
    QTest::newRow("write acknowledgement") << controllerFrame(0x20C, {}) << "OTHER_ACK:524";
    QTest::newRow("swashplate data") << controllerFrame(0x20A, QByteArray(27, 0)) << "OTHER_ACK:522";
}

void TestApply::lastAckText()
{
    QFETCH(QByteArray, frame);
    KivAppModel model;
    receive(model, frame);
    QTEST(model.lastAckText, "text");
}

// Each row: a reply and result byte, the model fields it must leave, and the views it updates.
void TestApply::resultEffects_data()
{
    QTest::addColumn<int>("commandId");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("continueFlag");
    QTest::addColumn<int>("upgradeRequired");
    QTest::addColumn<int>("upgradePhase");
    QTest::addColumn<int>("upgradeActive");
    QTest::addColumn<QList<int>>("views");

    // Every applied reply updates views 2, 6, 0 and 12 in that order. A result reply then adds
    // view 1 last, and any views of its own command go first.
    const QList<int> header{2, 6, 0, 12};
    QTest::newRow("scan ack") << 0x102 << 0 << 0 << 0 << 0 << 0 << header + QList<int>{1};
    QTest::newRow("scan ack asking for firmware") << 0x102 << 254 << 0 << 1 << 0 << 0 << header + QList<int>{1};
    // Views 8, 20 and 25 are the ids under which the transmitter page and the two wizard steps are
    // attached in the page tests.
    QTest::newRow("channel data") << 0x21D << 1 << 0 << 0 << 0 << 0 << QList<int>{8, 20, 25} + header + QList<int>{1};
    QTest::newRow("flight log mode") << 0x22E << 1 << 1 << 0 << 0 << 0 << header + QList<int>{1};
    QTest::newRow("upgrade probe") << 0x234 << 1 << 0 << 0 << 2 << 0 << QList<int>{9, 10} + header + QList<int>{1};
    QTest::newRow("data block ok") << 0x236 << 0 << 1 << 0 << 0 << 1 << QList<int>{9, 10} + header + QList<int>{1};
    QTest::newRow("data block failed") << 0x236 << 1 << 0 << 0 << 4 << 0 << QList<int>{9, 10} + header + QList<int>{1};
    // Only 1 marks a failed block; the loader's other codes acknowledge it.
    QTest::newRow("data block, result 2") << 0x236 << 2 << 1 << 0 << 0 << 1 << QList<int>{9, 10} + header + QList<int>{1};
    QTest::newRow("data block, result 255") << 0x236 << 255 << 1 << 0 << 0 << 1 << QList<int>{9, 10} + header + QList<int>{1};
    QTest::newRow("check ack 0x23f") << 0x23F << 1 << 0 << 0 << 0 << 0 << QList<int>{12, 26} + header + QList<int>{1};
    // The end-of-image reply completes the image whatever its result.
    QTest::newRow("upgrade end") << 0x241 << 1 << 1 << 0 << 3 << 0 << QList<int>{9, 10} + header + QList<int>{1};
    QTest::newRow("upgrade end, result 0") << 0x241 << 0 << 1 << 0 << 3 << 0 << QList<int>{9, 10} + header + QList<int>{1};
    QTest::newRow("upgrade end, result 7") << 0x241 << 7 << 1 << 0 << 3 << 0 << QList<int>{9, 10} + header + QList<int>{1};
    QTest::newRow("loader entered") << 0x243 << 1 << 0 << 0 << 1 << 0 << QList<int>{9, 10} + header + QList<int>{1};
    QTest::newRow("battery test") << 0x259 << 1 << 1 << 0 << 0 << 0 << header + QList<int>{1};
    QTest::newRow("write ack, result 1") << 0x20C << 1 << 1 << 0 << 0 << 0 << header + QList<int>{1};
    QTest::newRow("write ack, result 0") << 0x20C << 0 << 1 << 0 << 0 << 0 << header + QList<int>{1};
}

void TestApply::resultEffects()
{
    QFETCH(int, commandId);
    QFETCH(int, result);
    QFETCH(QList<int>, views);
    KivAppModel model;
    RecordingViews recorder(model);
    // Only the channel reply gets a payload: an empty channel list with byte count 0 and entry
    // count 0. Every other row is applied with no payload at all.
    const QByteArray payload = commandId == 0x21D ? Payload().u32(0).u32(0).bytes() : QByteArray();
    receive(model, controllerFrame(quint16(commandId), payload, quint8(result)));

    // Any result reply marks the link connected and asks for the main window, whatever its result
    // byte.
    QCOMPARE(int(model.connected), 1);
    QCOMPARE(int(model.mainWindowRequested), 1);
    QCOMPARE(int(model.resultCode), result);
    QTEST(int(model.continueFlag), "continueFlag");
    QTEST(int(model.upgradeRequired), "upgradeRequired");
    QTEST(int(model.upgradePhase), "upgradePhase");
    QTEST(int(model.upgradeActive), "upgradeActive");
    // Each acknowledgement flag is set only by its own identifier and stays 0 for every other row.
    QCOMPARE(int(model.ack23f), commandId == 0x23F ? 1 : 0);
    QCOMPARE(int(model.flightLogEntered), commandId == 0x22E ? 1 : 0);
    QCOMPARE(int(model.ack259), commandId == 0x259 ? 1 : 0);
    QCOMPARE(recorder.log.updates(), views);
}

// The result code follows every reply, but resultCommandId changes only on result 0. After 0x20C
// with result 1 it is still 0. After 0x20C with result 0 it is 0x20C, and a later failing 0x210
// leaves it at 0x20C.
void TestApply::resultCommandIdFollowsZeroResults()
{
    KivAppModel model;
    receive(model, controllerFrame(0x20C, {}, 1));
    QCOMPARE(model.resultCode, quint8(1));
    QCOMPARE(model.resultCommandId, quint16(0)); // only a zero result records the identifier
    receive(model, controllerFrame(0x20C, {}, 0));
    QCOMPARE(model.resultCode, quint8(0));
    QCOMPARE(model.resultCommandId, quint16(0x20C));
    receive(model, controllerFrame(0x210, {}, 1));
    QCOMPARE(model.resultCommandId, quint16(0x20C));
}

// In wizard mode, view 26 takes the place of view 12 in the header's update list.
void TestApply::wizardModeNotifiesTheWizardStep()
{
    KivAppModel model;
    model.wizardMode = 1;
    RecordingViews recorder(model);
    receive(model, controllerFrame(0x102, {}));
    QCOMPARE(recorder.log.updates(), (QList<int>{2, 6, 0, 26, 1}));
}

// Line breaks are stripped and a single "\n" is appended. The text ends at textLength or at the
// first zero byte, whichever comes first. A textLength larger than the payload takes only the
// bytes that are there.
void TestApply::logLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<QString>("logged");
    QTest::newRow("CR LF removed") << QByteArray("a\r\nb") << -1 << "ab\n";
    QTest::newRow("double LF removed") << QByteArray("x\n\ny") << -1 << "xy\n";
    QTest::newRow("single LF removed") << QByteArray("p\nq\n") << -1 << "pq\n";
    QTest::newRow("cut at textLength") << QByteArray("abcdef") << 2 << "ab\n";
    QTest::newRow("zero byte ends the text") << QByteArray("ab\0cd", 5) << 5 << "ab\n";
    QTest::newRow("textLength past the payload") << QByteArray("abc") << 200 << "abc\n";
    QTest::newRow("empty") << QByteArray() << 0 << "\n";
}

void TestApply::logLines()
{
    QFETCH(QByteArray, text);
    QFETCH(int, textLength);
    KivAppModel model;
    // The flag is set beforehand so that the test can see the log line clear it.
    model.continueFlag = 1;
    RecordingViews recorder(model);
    receive(model, logFrame(text, textLength));
    QTEST(model.logText, "logged");
    QCOMPARE(int(model.logPending), 1);
    QCOMPARE(int(model.continueFlag), 0); // a log line acknowledges nothing
    QCOMPARE(int(model.connected), 0);    // and is no result
    // A log line updates the header's four views but never view 1, which only result replies add.
    QCOMPARE(recorder.log.updates(), (QList<int>{2, 6, 0, 12}));

    // A second line is appended after the first rather than replacing it, so logText keeps
    // growing.
    receive(model, logFrame("next"));
    QVERIFY(model.logText.endsWith(QStringLiteral("\nnext\n")));
}

QTEST_GUILESS_MAIN(TestApply)
#include "tst_apply.moc"

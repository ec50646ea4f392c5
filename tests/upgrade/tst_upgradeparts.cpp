// The firmware upgrade's parts on their own: the image cut into loader frames, the echo request
// and the monitor's counting, the release description, and the FTP downloads from a local server.

#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "protocol/command.h"
#include "upgrade/ftpclient.h"
#include "upgrade/hexinfodownload.h"
#include "upgrade/masterwriter.h"
#include "upgrade/networkmonitor.h"
#include "upgrade/releaseinfo.h"
#include "fakeecho.h"
#include "ftpserver.h"

#include <QBuffer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

using TestSupport::FakeEchoSocket;
using TestSupport::fakeSockets;

// Encodes the command into a buffer that encode allocates and hands back with its length, copies
// it into a QByteArray and frees the buffer with delete[], so frames can be compared by value.
QByteArray encoded(KivCommand* command)
{
    char* buffer = nullptr;
    quint16 length = 0;
    command->encode(buffer, length);
    QByteArray bytes(buffer, length);
    delete[] buffer;
    return bytes;
}

// Reads a little-endian 16-bit value at the given offset: bytes 07 00 at positions 9 and 10 give
// 0x0007.
quint16 le16(const QByteArray& b, int at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// Byte i is (i*7 + 3) mod 256; since 7 is odd, the 256 bytes of any block are all different, so a
// block placed at the wrong offset or out of order fails the comparison.
QByteArray pattern(int size)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + 3) & 0xFF);
    return b;
}

} // namespace

// Each private slot is run by QTest as one test; a slot ending in _data supplies the rows its
// namesake runs once per row.
class TestUpgradeParts : public QObject
{
    Q_OBJECT

private slots:
    void imageIsQueuedInBlocks_data();
    void imageIsQueuedInBlocks();
    void emptyOrMissingImageIsRefused();

    void internetChecksum();
    void echoRequestBytes();
    void answeredEchoesConnect();
    void silentHostFailsOnTheSixthTimeoutAcrossBatches();
    void stoppedBatchNeverFinishes();
    void withoutSocketEveryEchoTimesOut();
    void loopbackAnswersWhenIcmpIsAvailable();

    void releaseDescription_data();
    void releaseDescription();

    void descriptionThenImageFromLocalServer();
    void failedDownloadLoadsNothing_data();
    void failedDownloadLoadsNothing();
    void abortStopsARunningTransfer();
};

// --- the image in blocks ---

void TestUpgradeParts::imageIsQueuedInBlocks_data()
{
    // Per row: the image size, the chunk flag passed to start, the number of image blocks
    // expected, and how many image bytes the last block carries.
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("chunkFlag");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("lastBlockBytes");

    QTest::newRow("1 byte, page") << 1 << true << 1 << 1;
    QTest::newRow("255 bytes, page") << 255 << true << 1 << 255;
    QTest::newRow("256 bytes, page") << 256 << true << 1 << 256;
    // 257 bytes need a second block holding the last single byte; 1000 bytes are 3 full blocks of
    // 256 plus 232 in the fourth.
    QTest::newRow("257 bytes, file") << 257 << false << 2 << 1;
    QTest::newRow("1000 bytes, page") << 1000 << true << 4 << 232;
    QTest::newRow("1000 bytes, file") << 1000 << false << 4 << 232;
}

void TestUpgradeParts::imageIsQueuedInBlocks()
{
    QFETCH(int, size);
    QFETCH(bool, chunkFlag);
    QFETCH(int, blocks);
    QFETCH(int, lastBlockBytes);

    KivAppModel model;
    KivCommunicationController controller(&model);
    KivMasterWriter writer(&controller);
    const QByteArray image = pattern(size);
    QBuffer device;
    device.setData(image);
    device.open(QIODevice::ReadOnly);
    writer.setImageDevice(&device);
    // start returns 0 once it has queued every block and one closing command, so the queue and the
    // model's progress total both count blocks + 1, with nothing done yet.
    QCOMPARE(writer.start(chunkFlag), 0);
    const QList<KivCommand*>& queue = controller.serialManager()->commandQueue();
    QCOMPARE(int(queue.size()), blocks + 1);
    QCOMPARE(model.progressTotal, quint64(blocks + 1));
    QCOMPARE(model.progressDone, quint64(0));

    // Every block frame has the same size however much image it carries; a short last block is
    // filled up with zero bytes.
    for (int i = 0; i < blocks; ++i) {
        const QByteArray frame = encoded(queue[i]);
        // 30-byte header, chunk flag, 256 image bytes, 4-byte trailer.
        QCOMPARE(int(frame.size()), 30 + 1 + 256 + 4);
        QCOMPARE(frame.left(4), QByteArray::fromHex("55AA55AA"));
        // Offset 9 carries the same command code in every block frame, and offset 7 the block's
        // index counted from 0.
        QCOMPARE(le16(frame, 9), quint16(0x235));
        QCOMPARE(le16(frame, 7), quint16(i));
        QCOMPARE(quint8(frame[30]), quint8(chunkFlag ? 1 : 0));
        // In the 1000-byte rows the fourth block carries 232 image bytes followed by 24 zero
        // bytes.
        const int bytes = i == blocks - 1 ? lastBlockBytes : 256;
        QCOMPARE(frame.mid(31, bytes), image.mid(i * 256, bytes));
        QCOMPARE(frame.mid(31 + bytes, 256 - bytes), QByteArray(256 - bytes, '\0'));
    }
    // The closing command is 34 bytes, the 30-byte header plus the 4-byte trailer with no payload,
    // under its own command code.
    const QByteArray end = encoded(queue.last());
    QCOMPARE(int(end.size()), 34);
    QCOMPARE(le16(end, 9), quint16(0x240));
    writer.abort();
}

void TestUpgradeParts::emptyOrMissingImageIsRefused()
{
    KivAppModel model;
    KivCommunicationController controller(&model);
    KivMasterWriter writer(&controller);
    // With no image device start returns -1 and with an empty one -2; neither case queues anything
    // or leaves the writer running.
    QCOMPARE(writer.start(true), -1);
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    writer.setImageDevice(&empty);
    QCOMPARE(writer.start(true), -2);
    QVERIFY(controller.serialManager()->commandQueue().isEmpty());
    QVERIFY(!writer.isRunning());
}

// --- the echo test ---

void TestUpgradeParts::internetChecksum()
{
    // RFC 1071's own example: the words 0001 f203 f4f5 f6f7 sum to ddf2; the checksum 220d goes
    // on the wire as 22 0d whichever byte order the words are summed in.
    const quint16 sum = KivNetworkMonitor::internetChecksum(QByteArray::fromHex("0001f203f4f5f6f7"));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&sum), 2), QByteArray::fromHex("220d"));
    // An odd last byte counts as the low byte of a word.
    QCOMPARE(KivNetworkMonitor::internetChecksum(QByteArray::fromHex("01")), quint16(~0x0001));
    // ffff + 00ff = 100fe carries into bit 16; folded: 00ff, complemented: ff00.
    QCOMPARE(KivNetworkMonitor::internetChecksum(QByteArray::fromHex("ffffff")), quint16(0xFF00));
}

void TestUpgradeParts::echoRequestBytes()
{
    // Both rows pin the exact bytes for two sets of identifier, sequence and data arguments, so a
    // change in field order, byte order or padding fails here.
    QCOMPARE(KivNetworkMonitor::echoRequest(1, 1, 0x12345678).toHex(),
             QByteArray("08008a60010001000078563412202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f"));
    const QByteArray request = KivNetworkMonitor::echoRequest(0x1234, 0xBEEF, 0xCAFEF00D);
    QCOMPARE(request.toHex(),
             QByteArray("0800162f3412efbe000df0feca202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f"));
    // A receiver's check: the one's-complement sum of the whole message in network order is ffff.
    quint32 sum = 0;
    // Adds the message as big-endian 16-bit words; an odd last byte becomes the high byte of a
    // word whose low byte is zero.
    for (int i = 0; i < request.size(); i += 2)
        sum += quint32(quint8(request[i])) << 8 | (i + 1 < request.size() ? quint8(request[i + 1]) : 0);
    // Folds every carry above bit 15 back into the low 16 bits until none is left.
    while (sum >> 16)
        sum = (sum >> 16) + (sum & 0xFFFF);
    QCOMPARE(sum, quint32(0xFFFF));
}

void TestUpgradeParts::answeredEchoesConnect()
{
    // The log is shared with the fake sockets the monitor creates, so the test can count what was
    // sent after the monitor has taken the sockets; with the first argument true the fakes answer,
    // as the counts below show.
    auto log = std::make_shared<FakeEchoSocket::Log>();
    KivNetworkMonitor monitor(QStringLiteral("127.0.0.1"), fakeSockets(true, log));
    QSignalSpy connects(&monitor, &KivNetworkMonitor::messageConnect);
    QSignalSpy timeouts(&monitor, &KivNetworkMonitor::messageTimeout);
    QSignalSpy finished(&monitor, &KivNetworkMonitor::messagePingFinished);
    monitor.ping(3);
    QVERIFY(finished.wait(10000));
    QCOMPARE(connects.size(), 3);
    QCOMPARE(timeouts.size(), 0);
    // One request goes out per echo asked for.
    QCOMPARE(log->sent.load(), 3);
}

void TestUpgradeParts::silentHostFailsOnTheSixthTimeoutAcrossBatches()
{
    auto log = std::make_shared<FakeEchoSocket::Log>();
    KivNetworkMonitor monitor(QStringLiteral("127.0.0.1"), fakeSockets(false, log));
    QSignalSpy timeouts(&monitor, &KivNetworkMonitor::messageTimeout);
    QSignalSpy finished(&monitor, &KivNetworkMonitor::messagePingFinished);
    monitor.ping(3);
    QVERIFY(finished.wait(10000));
    QCOMPARE(timeouts.size(), 3);
    // The count is the consecutive time-outs before this one; a new batch does not start over,
    // so the next batch's third echo is the sixth in a row and reports 5.
    monitor.ping(3);
    // The spy already holds the first batch's end, so this polls for a second entry rather than
    // waiting for the next signal.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 10000);
    QList<int> counts;
    for (const auto& args : timeouts)
        counts << args.first().toInt();
    QCOMPARE(counts, (QList<int>{0, 1, 2, 3, 4, 5}));
}

void TestUpgradeParts::stoppedBatchNeverFinishes()
{
    auto log = std::make_shared<FakeEchoSocket::Log>();
    KivNetworkMonitor monitor(QStringLiteral("127.0.0.1"), fakeSockets(true, log, 50));
    QSignalSpy connects(&monitor, &KivNetworkMonitor::messageConnect);
    QSignalSpy finished(&monitor, &KivNetworkMonitor::messagePingFinished);
    monitor.ping(8);
    // Waiting for the first answer puts the stop in the middle of the 8-echo batch.
    QVERIFY(connects.wait(10000));
    monitor.stop();
    const int connectsAtStop = int(connects.size());
    // A new batch after the stop: the only end that may come is its own.
    monitor.ping(1);
    QVERIFY(finished.wait(10000));
    // Lets any signal of the stopped batch still queued be delivered before counting, so a late
    // end or answer from it would show up here.
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(int(connects.size()), connectsAtStop + 1);
    // At most 8 requests in total: the stopped batch never sent all 8 of its own before the new
    // batch's one.
    QVERIFY(log->sent.load() < 8 + 1);
}

void TestUpgradeParts::withoutSocketEveryEchoTimesOut()
{
    auto log = std::make_shared<FakeEchoSocket::Log>();
    // With the last argument false no socket opens: the monitor reports the failing call by name,
    // sends nothing and lets each echo time out.
    KivNetworkMonitor monitor(QStringLiteral("127.0.0.1"), fakeSockets(true, log, 0, false));
    QSignalSpy errors(&monitor, &KivNetworkMonitor::messageError);
    QSignalSpy timeouts(&monitor, &KivNetworkMonitor::messageTimeout);
    QSignalSpy finished(&monitor, &KivNetworkMonitor::messagePingFinished);
    monitor.ping(8);
    QVERIFY(finished.wait(10000));
    QVERIFY(!errors.isEmpty());
    QCOMPARE(errors.first().first().toString(), QStringLiteral("socket()"));
    QCOMPARE(timeouts.size(), 8);
    // The sixth time-out reports 5, the count at which the form marks the server check as failed.
    QCOMPARE(timeouts.at(5).first().toInt(), 5);
    QCOMPARE(log->sent.load(), 0);
}

void TestUpgradeParts::loopbackAnswersWhenIcmpIsAvailable()
{
    {
        // Opens a real ICMP socket; a non-empty return is the reason it failed. The block ends the
        // probe before the monitor opens its own socket.
        KivIcmpSocket probe;
        if (!probe.open().isEmpty())
            QSKIP("no ICMP socket here (no unprivileged ping and no CAP_NET_RAW)");
    }
    // Built without the fake socket factory, so this run goes over the machine's real loopback.
    KivNetworkMonitor monitor(QStringLiteral("127.0.0.1"));
    QSignalSpy connects(&monitor, &KivNetworkMonitor::messageConnect);
    QSignalSpy finished(&monitor, &KivNetworkMonitor::messagePingFinished);
    monitor.ping(2);
    QVERIFY(finished.wait(10000));
    QVERIFY(connects.size() >= 1);
}

// --- the release description ---

void TestUpgradeParts::releaseDescription_data()
{
    // Per row: the document, the expected parse result, the version text afterwards and the file
    // name afterwards.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("file");

    using R = KivReleaseInfo::Result;
    QTest::newRow("good") << TestSupport::releaseDescription("3", "1", "22", "Firmware/v3", "zor301.bin") << int(R::Ok)
                          << "3.1.22" << "zor301.bin";
    QTest::newRow("1 2 300") << TestSupport::releaseDescription("1", "2", "300", "Firmware", "a.bin") << int(R::Ok) << "1.2.300" << "a.bin";
    QTest::newRow("major 256 stored as 0") << TestSupport::releaseDescription("256", "2", "3", "F", "a.bin") << int(R::Ok) << "0.2.3" << "a.bin";
    // A field that is not a number, or is empty, reads as 0 without failing the parse; the other
    // fields are still taken.
    QTest::newRow("not a number gives 0") << TestSupport::releaseDescription("x1", "2", "", "F", "a.bin") << int(R::Ok) << "0.2.0" << "a.bin";
    // Elements are matched wherever they sit below the root, in any order, inside a namespaced
    // element and next to unknown ones.
    QTest::newRow("any order, namespaces, extra elements")
        << QByteArray("<r xmlns:z=\"urn:zor\"><z:rel><filename>b.bin</filename><note>x</note><host>127.0.0.1</host>"
                      "<directory>D</directory><buildversion>7</buildversion><minorversion>5</minorversion>"
                      "<majorversion>4</majorversion></z:rel></r>")
        << int(R::Ok) << "4.5.7" << "b.bin";
    // A missing file name fails the parse, yet the version fields already found are kept.
    QTest::newRow("filename missing")
        << QByteArray("<r><rel><majorversion>1</majorversion><minorversion>2</minorversion><buildversion>3</buildversion>"
                      "<host>h</host><directory>d</directory></rel></r>")
        << int(R::MissingElement) << "1.2.3" << "";
    QTest::newRow("root without children") << QByteArray("<r/>") << int(R::MissingElement) << "0.0.0" << "";
    QTest::newRow("not well-formed") << QByteArray("<r><rel><majorversion>1</rel></r>") << int(R::NotWellFormed) << "0.0.0" << "";
    // A valid description padded with 64 KiB of spaces is refused for its size alone, and no field
    // is filled.
    QTest::newRow("too large") << (TestSupport::releaseDescription("1", "2", "3", "d", "f") + QByteArray(64 * 1024, ' '))
                               << int(R::TooLarge) << "0.0.0" << "";
}

void TestUpgradeParts::releaseDescription()
{
    QFETCH(QByteArray, document);
    QFETCH(int, result);
    QFETCH(QString, version);
    QFETCH(QString, file);
    KivReleaseInfo info;
    QString error;
    QCOMPARE(int(info.parse(document, &error)), result);
    QCOMPARE(info.versionText(), version);
    QCOMPARE(info.fileName, file);
    // Only a document that is not well-formed must explain itself with a line and column.
    if (result == int(KivReleaseInfo::Result::NotWellFormed))
        QVERIFY2(error.startsWith(QStringLiteral("Parse error at line 1, column ")), qPrintable(error));
}

// --- downloads from a local FTP server ---

void TestUpgradeParts::descriptionThenImageFromLocalServer()
{
    TestSupport::FtpServer server;
    ZOR_REQUIRE_FTP(server);
    const QByteArray image = pattern(300000);
    // The description names the folder and file the image is added under on the next line, so the
    // second download follows it.
    server.addFile(QStringLiteral("Firmware/hexinfo201167.xml"), TestSupport::releaseDescription("2", "0", "17", "Firmware/images", "zor.bin"));
    server.addFile(QStringLiteral("Firmware/images/zor.bin"), image);
    const KivFtpAccount account{QStringLiteral("127.0.0.1"), server.port(), QString::fromLatin1(TestSupport::FtpServer::user),
                                QString::fromLatin1(TestSupport::FtpServer::password)};

    KivHexInfoDownload description;
    description.setAccount(account);
    description.setDirectory(QStringLiteral("Firmware"));
    description.setFileName(QStringLiteral("hexinfo201167.xml"));
    QSignalSpy described(&description, &KivHexInfoDownload::ftpDownSuccess);
    description.start();
    QVERIFY(described.wait(20000));
    KivReleaseInfo release;
    // Parses without an error pointer; only the result and version are checked.
    QCOMPARE(release.parse(description.buffer()->data()), KivReleaseInfo::Result::Ok);
    QCOMPARE(release.versionText(), QStringLiteral("2.0.17"));

    KivHexInfoDownload download;
    download.setAccount(account);
    download.setDirectory(release.directory);
    download.setFileName(release.fileName);
    // The 2 MiB bound is well above the 300000-byte image, so the size check must let it through.
    download.setMaxSize(2 * 1024 * 1024);
    QProgressBar bar;
    download.setProgressBar(&bar);
    QSignalSpy loaded(&download, &KivHexInfoDownload::ftpDownSuccess);
    download.start();
    QVERIFY(loaded.wait(20000));
    QCOMPARE(download.buffer()->data(), image);
    // The buffer is left open after the download; the form hands this buffer to the writer as its
    // image device.
    QVERIFY(download.buffer()->isOpen());
    // When the download ends the bar's maximum and value both equal the image size, so the bar
    // counts bytes rather than showing a busy state.
    QCOMPARE(bar.value(), int(image.size()));
    QCOMPARE(bar.maximum(), int(image.size()));
}

void TestUpgradeParts::failedDownloadLoadsNothing_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<QString>("says"); // in the reason given
    QTest::addColumn<bool>("tooLarge");
    const QString password = QString::fromLatin1(TestSupport::FtpServer::password);
    // Each row makes a different step fail: the login, the file lookup, the change of folder, and
    // the size bound, since big.bin is one byte over it.
    QTest::newRow("wrong password") << "xyz999" << "zor.bin" << qint64(2 * 1024 * 1024) << "user name or password" << false;
    QTest::newRow("missing file") << password << "none.bin" << qint64(2 * 1024 * 1024) << "not on the server" << false;
    QTest::newRow("missing folder") << password << "Nowhere/zor.bin" << qint64(2 * 1024 * 1024) << "no such folder" << false;
    QTest::newRow("image above the bound") << password << "big.bin" << qint64(2 * 1024 * 1024) << "larger than 2097152 bytes" << true;
}

void TestUpgradeParts::failedDownloadLoadsNothing()
{
    QFETCH(QString, password);
    QFETCH(QString, file);
    QFETCH(qint64, bound);
    QFETCH(QString, says);
    QFETCH(bool, tooLarge);
    TestSupport::FtpServer server;
    ZOR_REQUIRE_FTP(server);
    server.addFile(QStringLiteral("Firmware/zor.bin"), pattern(1000));
    server.addFile(QStringLiteral("Firmware/big.bin"), pattern(int(bound) + 1));

    KivHexInfoDownload download;
    download.setAccount({QStringLiteral("127.0.0.1"), server.port(), QString::fromLatin1(TestSupport::FtpServer::user), password});
    // A file named with a folder is looked for in that folder instead of "Firmware".
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    download.setDirectory(slash < 0 ? QStringLiteral("Firmware") : file.left(slash));
    download.setFileName(file.mid(slash + 1));
    download.setMaxSize(bound);
    QSignalSpy loaded(&download, &KivHexInfoDownload::ftpDownSuccess);
    QSignalSpy failed(&download, &KivHexInfoDownload::ftpDownFailed);
    download.start();
    QVERIFY(failed.wait(20000));
    QCOMPARE(loaded.size(), 0);
    // Whatever step failed, the buffer ends up empty and no success is reported.
    QCOMPARE(download.buffer()->size(), qint64(0));
    QVERIFY2(download.errorString().contains(says), qPrintable(download.errorString()));
    QCOMPARE(download.isTooLarge(), tooLarge);
}

void TestUpgradeParts::abortStopsARunningTransfer()
{
    // The argument throttles the server to the rate the comment gives, so a 1 MiB file is still
    // moving when abort is called.
    TestSupport::FtpServer server(16 * 1024); // 16 KiB/s: the file takes about a minute
    ZOR_REQUIRE_FTP(server);
    server.addFile(QStringLiteral("Firmware/zor.bin"), pattern(1024 * 1024));
    KivFtpClient ftp;
    QSignalSpy progress(&ftp, &KivFtpClient::dataTransferProgress);
    QSignalSpy done(&ftp, &KivFtpClient::done);
    // The calls only queue commands; the client runs them in order, so connect, login, cd, get and
    // close all wait in line behind one another.
    ftp.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ftp.login(QString::fromLatin1(TestSupport::FtpServer::user), QString::fromLatin1(TestSupport::FtpServer::password));
    ftp.cd(QStringLiteral("Firmware"));
    ftp.get(QStringLiteral("zor.bin"));
    ftp.close();
    // Waits until image bytes have actually arrived, so the abort lands in the middle of the data
    // transfer and not during the login.
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().first().toLongLong() > 0, 20000);
    QVERIFY(ftp.isRunning());
    QElapsedTimer clock;
    clock.start();
    ftp.abort(); // returns once the worker has let go of the transfer
    qInfo("abort took %lld ms", static_cast<long long>(clock.elapsed())); // a figure, not a bound
    QVERIFY(!ftp.isRunning());
    const qint64 got = progress.last().first().toLongLong();
    // Fewer bytes than the whole file were reported, so the transfer really was cut short.
    QVERIFY(got < 1024 * 1024);
    // Nothing of the dropped transfer is reported afterwards.
    QCoreApplication::processEvents();
    // Processing pending events first means a late done signal from the dropped transfer would be
    // counted here.
    QCOMPARE(done.size(), 0);
}

QTEST_MAIN(TestUpgradeParts)
#include "tst_upgradeparts.moc"

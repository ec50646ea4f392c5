// The settings file as a whole: the known 542 bytes, which model each record comes from, the
// reading order, the ".zor" suffix, and files that must be refused before anything reads them.

#include "model/appmodel.h"
#include "sections/settingsfile.h"
#include "support/settingsfixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

#include <unistd.h>

// Qt Test case for the settings file, run slot by slot; each `_data` slot supplies the rows for
// the test slot of the same name.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void doublesBeyondSinglePrecision_data();
    void doublesBeyondSinglePrecision();
    void knownValuesGiveTheKnownFile();
    void coefficientRecordsComeFromTheControllerModel();
    void readingGivesBackEveryField();
    void suffix_data();
    void suffix();
    void incompleteFilesAreRefused_data();
    void incompleteFilesAreRefused();
    void unreadableFilesAreRefused();
    void coefficientTablesHeld_data();
    void coefficientTablesHeld();
    void failedSaveLeavesNoFileAndKeepsTheOldOne();
};

void TestSettingsFile::knownValuesGiveTheKnownFile()
{
    const QList<QByteArray> records = TestSupport::knownRecords();
    // The twelve record sizes add up to 542; the first ten add up to 433, which leaves 109 bytes
    // for records 11 and 12.
    const QList<int> sizes{168, 3, 15, 93, 52, 2, 35, 21, 0, 44, 82, 27};
    for (int i = 0; i < records.size(); ++i)
        QCOMPARE(records[i].size(), sizes[i]);

    KivAppModel model;
    TestSupport::setKnownValues(model);
    // The same model serves as both the page source and the controller source, so all twelve
    // records come from the known values.
    const QByteArray file = KivSettingsFile::build(model, model);
    QCOMPARE(file.size(), KivSettingsFile::fileSize);
    int at = 0;
    // Each record is compared at its running offset, so a mismatch names the record (counted from
    // 1) rather than the whole file.
    for (int i = 0; i < records.size(); ++i) {
        QVERIFY2(file.mid(at, records[i].size()) == records[i], qPrintable(QStringLiteral("record %1").arg(i + 1)));
        at += int(records[i].size());
    }
}

void TestSettingsFile::coefficientRecordsComeFromTheControllerModel()
{
    KivAppModel pages;
    KivAppModel controller;
    TestSupport::setKnownValues(pages);
    // Only the page model holds known values, so the first 433 bytes match the known file and the
    // coefficient part comes out zero.
    const QByteArray file = KivSettingsFile::build(pages, controller);
    const QByteArray known = TestSupport::knownFile();
    QCOMPARE(file.left(433).toHex(), known.left(433).toHex());
    QCOMPARE(file.mid(433), QByteArray(109, 0)); // the controller model's tables, still empty
}

void TestSettingsFile::readingGivesBackEveryField()
{
    KivAppModel model;
    // This is set before reading to show that reading leaves fields outside the file untouched.
    model.centerSet.setCentreAileron(17); // the file has no centre values: they stay
    QDataStream in(TestSupport::knownFile());
    KivSettingsFile::readPageRecords(in, model);
    // Reading the page records consumes exactly the first ten records, 433 bytes, and stops at the
    // coefficient tables.
    QCOMPARE(in.device()->pos(), qint64(433));
    KivSettingsFile::readCoefficientRecords(in, model);
    QVERIFY(in.atEnd());
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(model.centerSet.centreAileron(), qint16(17));
    QCOMPARE(model.gimbal.rollGain(), -12.0f);
    QCOMPARE(model.offset.gpsY(), 0.12f); // floats come back exactly
    QCOMPARE(model.servoscof.coefficientsB[9], quint16(0x0776));
    // Building from the model that was read gives the known file byte for byte, so reading and
    // building are inverses.
    QCOMPARE(KivSettingsFile::build(model, model).toHex(), TestSupport::knownFile().toHex());
}

void TestSettingsFile::doublesBeyondSinglePrecision_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<float>("read");
    // Finite values beyond float range clamp to the largest float of the same sign, and infinities
    // stay infinite. A value below the smallest float becomes zero.
    QTest::newRow("1e300") << 1e300 << std::numeric_limits<float>::max();
    QTest::newRow("-1e300") << -1e300 << std::numeric_limits<float>::lowest();
    QTest::newRow("just past the largest float") << 3.5e38 << std::numeric_limits<float>::max();
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << std::numeric_limits<float>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << -std::numeric_limits<float>::infinity();
    QTest::newRow("smallest double") << 4.9e-324 << 0.0f;
}

// A file from elsewhere can hold any double where a single-precision value belongs: it reads
// as the nearest float with its sign, without an out-of-range conversion.
void TestSettingsFile::doublesBeyondSinglePrecision()
{
    QFETCH(double, stored);
    QFETCH(float, read);
    QByteArray file = TestSupport::knownFile();
    QByteArray value;
    // A QDataStream writes doubles as 8 bytes by default, which the size check below confirms.
    QDataStream(&value, QIODevice::WriteOnly) << stored;
    file.replace(8, 8, value); // the first value of the autopilot record, after its four words
    QCOMPARE(value.size(), 8);
    KivAppModel model;
    QDataStream in(file);
    KivSettingsFile::readPageRecords(in, model);
    QCOMPARE(model.autoPilot.autoValue17(), read);
    // An out-of-range value does not change how many bytes are consumed; the page records still
    // end at 433.
    QCOMPARE(in.device()->pos(), qint64(433));
}

void TestSettingsFile::suffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // Only a lowercase ".zor" counts as already present, and a dot in a folder name is not taken
    // as a suffix.
    QTest::newRow("zor kept") << "/tmp/heli.zor" << "/tmp/heli.zor";
    QTest::newRow("txt gets zor") << "/tmp/heli.txt" << "/tmp/heli.txt.zor";
    QTest::newRow("no suffix") << "/tmp/heli" << "/tmp/heli.zor";
    QTest::newRow("dot in folder") << "/tmp/set.ups/heli" << "/tmp/set.ups/heli.zor";
    QTest::newRow("upper case") << "/tmp/heli.ZOR" << "/tmp/heli.ZOR.zor";
}

void TestSettingsFile::suffix()
{
    QFETCH(QString, typed);
    QTEST(KivSettingsFile::withSuffix(typed), "saved");
}

void TestSettingsFile::incompleteFilesAreRefused_data()
{
    QTest::addColumn<int>("size");
    // Every length from empty up to one byte short is tried, so no truncation point slips through.
    for (int n = 0; n < 542; ++n)
        QTest::addRow("%d bytes", n) << n;
    QTest::newRow("543 bytes") << 543;
    QTest::newRow("two files") << 1084;
}

void TestSettingsFile::incompleteFilesAreRefused()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    QByteArray bytes = TestSupport::knownFile();
    // Beyond 542 the start of the known file is appended again: 543 adds one byte, and 1084 is two
    // whole copies.
    bytes = size <= 542 ? bytes.left(size) : bytes + bytes.left(size - 542);
    const QString path = dir.filePath(QStringLiteral("cut.zor"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QString reason;
    // An empty result means refusal, and the reason gives the actual byte count.
    QVERIFY(KivSettingsFile::load(path, &reason).isEmpty());
    QCOMPARE(reason, QStringLiteral("it holds %1 bytes, but a settings file holds exactly 542 bytes").arg(size));
}

void TestSettingsFile::unreadableFilesAreRefused()
{
    QTemporaryDir dir;
    QString reason;
    QVERIFY(KivSettingsFile::load(dir.filePath(QStringLiteral("missing.zor")), &reason).isEmpty());
    QVERIFY(!reason.isEmpty());
    reason.clear();
    // A path to a folder is refused as well, with a reason.
    QVERIFY(KivSettingsFile::load(dir.path(), &reason).isEmpty()); // a folder
    QVERIFY(!reason.isEmpty());

    const QString good = dir.filePath(QStringLiteral("good.zor"));
    // Saving and then loading a good file returns the same bytes, so refusal comes from the
    // content rather than from load itself.
    QVERIFY(KivSettingsFile::save(good, TestSupport::knownFile()));
    QCOMPARE(KivSettingsFile::load(good), TestSupport::knownFile());
}

// Records 11 and 12 are the last 109 bytes; a file saved before any read holds zeros there.
void TestSettingsFile::coefficientTablesHeld_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("held");
    const QByteArray known = TestSupport::knownFile();
    const QByteArray pages = known.left(433);
    QTest::newRow("known") << known << true;
    // Any non-zero byte in the last 109 counts as held, whether it is a count word at offset 433
    // or the final byte. The page bytes play no part, and a short file is never held.
    QTest::newRow("all zero") << pages + QByteArray(109, 0) << false;
    QTest::newRow("count only") << pages + QByteArray::fromHex("000a") + QByteArray(107, 0) << true;
    QTest::newRow("governor byte only") << pages + QByteArray(108, 0) + QByteArray::fromHex("01") << true;
    QTest::newRow("zero pages, known tables") << QByteArray(433, 0) + known.mid(433) << true;
    QTest::newRow("short") << known.left(541) << false;
}

void TestSettingsFile::coefficientTablesHeld()
{
    QFETCH(QByteArray, file);
    QTEST(KivSettingsFile::holdsCoefficientTables(file), "held");
}

void TestSettingsFile::failedSaveLeavesNoFileAndKeepsTheOldOne()
{
    QTemporaryDir dir;
    // A "folder" that is a plain file cannot hold anything, whoever runs the test.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    // A plain file is made first so that a path beneath it cannot be created.
    QVERIFY(KivSettingsFile::save(plain, QByteArray("x")));
    QString reason;
    QVERIFY(!KivSettingsFile::save(plain + QStringLiteral("/heli.zor"), TestSupport::knownFile(), &reason));
    QVERIFY(!reason.isEmpty());
    // A failed save leaves nothing at the target path.
    QVERIFY(!QFile::exists(plain + QStringLiteral("/heli.zor")));

    // Permission bits do not stop root, so the locked-folder part is skipped.
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders");
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(locked));
    const QString old = locked + QStringLiteral("/heli.zor");
    QVERIFY(KivSettingsFile::save(old, TestSupport::knownFile()));
    // With write permission removed from the folder, nothing can be created or replaced inside it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY(!KivSettingsFile::save(old, QByteArray(542, 'x'), &reason));
    // Write permission is restored so the temporary folder can be cleaned up.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(KivSettingsFile::load(old), TestSupport::knownFile());
    // The old file survives unchanged, and no leftover file from the failed save remains beside
    // it.
    QCOMPARE(QDir(locked).entryList(QDir::Files), QStringList{QStringLiteral("heli.zor")});
}

// The tests run under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"

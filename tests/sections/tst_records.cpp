// The settings-file record of each section: exact bytes, exact round trip, truncated files.

#include "model/appmodel.h"
#include "protocol/ver4factory.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The twelve records in file order, from one model (the program takes 11 and 12 from another).
QList<KivCommand*> records(KivAppModel& m)
{
    return {&m.autoPilot, &m.notchSet, &m.engine, &m.headlock, &m.offset, &m.servoType,
            &m.swashplate, &m.flybarless, &m.centerSet, &m.gimbal, &m.servoscof, &m.gv1cof};
}

QByteArray writeAll(KivAppModel& m)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (KivCommand* r : records(m))
        out << *r;
    return bytes;
}

void readAll(KivAppModel& m, const QByteArray& bytes)
{
    QDataStream in(bytes);
    for (KivCommand* r : records(m))
        in >> *r;
}

// Fills every field of every recorded section with distinct, non-default values by decoding a
// patterned payload. Bytes stay within 0x10..0x6F, so every float is finite.
void fillDistinct(KivAppModel& m)
{
    int seed = 1;
    for (KivCommand* r : records(m)) {
        QByteArray payload(100, 0);
        for (int i = 0; i < payload.size(); ++i)
            payload[i] = char(0x10 + (seed++ * 37) % 0x60);
        r->decode(payload.constData(), quint16(payload.size()));
    }
}

// Every field of a section, as the bytes of its write frame's payload.
QByteArray wireForm(KivCommand& section)
{
    const QByteArray frame = section.toFrame();
    return frame.mid(30, frame.size() - 34);
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecordsAreTheKnownBytes();
    void roundTripKeepsEveryField();
    void servoCoefficientsCarryTableBTwice();
    void truncatedFileKeepsWholeRecords();
    void centerSetHasNoRecord();
};

void TestRecords::defaultRecordsAreTheKnownBytes()
{
    KivAppModel model;
    QByteArray expected;
    expected += QByteArray(168, 0);                                       // 1 autopilot
    expected += QByteArray(3, 0);                                         // 2 notch set
    expected += QByteArray::fromHex("00000320" "4024000000000000" "0000" "00"); // 3 engine: 800, 10.0, 0, 0
    expected += QByteArray(93, 0);                                        // 4 head lock
    expected += QByteArray(52, 0);                                        // 5 offset
    expected += QByteArray(2, 0);                                         // 6 servo type
    expected += QByteArray::fromHex("01") + QByteArray(34, 0);            // 7 swashplate: type H1
    expected += QByteArray(21, 0);                                        // 8 flybarless
    expected += QByteArray(44, 0);                                        // 10 gimbal (9 is empty)
    expected += QByteArray(82, 0);                                        // 11 servo coefficients
    expected += QByteArray(27, 0);                                        // 12 governor coefficients
    QCOMPARE(expected.size(), 542);
    QCOMPARE(writeAll(model).toHex(), expected.toHex());
}

void TestRecords::roundTripKeepsEveryField()
{
    KivAppModel original;
    fillDistinct(original);
    QVERIFY(original.engine.gearRatio() != 10.0f);
    QVERIFY(original.swashplate.rotationSin() != 0.0f);
    const QByteArray file = writeAll(original);
    QCOMPARE(file.size(), 542);

    KivAppModel loaded;
    readAll(loaded, file);
    const QList<KivCommand*> a = records(original);
    const QList<KivCommand*> b = records(loaded);
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] == &original.centerSet)
            continue;
        QVERIFY2(wireForm(*a[i]) == wireForm(*b[i]), qPrintable(QStringLiteral("record %1").arg(i + 1)));
    }
    QCOMPARE(loaded.engine.gearRatio(), original.engine.gearRatio()); // floats come back exactly
    QCOMPARE(loaded.offset.gpsZ(), original.offset.gpsZ());
    QCOMPARE(writeAll(loaded), file);
}

void TestRecords::servoCoefficientsCarryTableBTwice()
{
    KivSectionServoscof s;
    s.coefficientCount = 3;
    for (int i = 0; i < 10; ++i) {
        s.coefficientsA[size_t(i)] = quint16(0x100 + i);
        s.coefficientsB[size_t(i)] = quint16(0x200 + i);
    }
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << s;
    }
    QCOMPARE(bytes.size(), 82);
    QCOMPARE(bytes.mid(22, 20), bytes.mid(42, 20)); // table B twice
    QCOMPARE(bytes.mid(42, 2), QByteArray::fromHex("0200"));
    QCOMPARE(bytes.mid(62, 20), QByteArray(20, 0)); // the filler

    // The reader keeps the second copy of table B and skips the filler.
    QByteArray edited = bytes;
    edited[43] = char(0x99);
    edited[62] = char(0x55);
    edited.append(QByteArray::fromHex("0102"));
    QDataStream in(edited);
    KivSectionServoscof back;
    in >> back;
    QCOMPARE(back.coefficientCount, quint16(3));
    QCOMPARE(back.coefficientsA[9], quint16(0x109));
    QCOMPARE(back.coefficientsB[0], quint16(0x299));
    QCOMPARE(back.coefficientsB[1], quint16(0x201));
    quint16 next = 0;
    in >> next;
    QCOMPARE(next, quint16(0x0102)); // the stream stands right after the record
}

// A file cut anywhere: the records wholly before the cut load as written, nothing crashes.
void TestRecords::truncatedFileKeepsWholeRecords()
{
    KivAppModel original;
    fillDistinct(original);
    const QByteArray file = writeAll(original);
    const QList<int> sizes{168, 3, 15, 93, 52, 2, 35, 21, 0, 44, 82, 27};

    for (int cut = 0; cut <= file.size(); ++cut) {
        KivAppModel loaded;
        readAll(loaded, file.left(cut));
        const QList<KivCommand*> a = records(original);
        const QList<KivCommand*> b = records(loaded);
        int end = 0;
        for (int i = 0; i < a.size(); ++i) {
            end += sizes[i];
            if (end <= cut && a[i] != &original.centerSet)
                QVERIFY2(wireForm(*a[i]) == wireForm(*b[i]), qPrintable(QStringLiteral("cut %1 record %2").arg(cut).arg(i + 1)));
        }
    }
}

void TestRecords::centerSetHasNoRecord()
{
    KivSectionCenterSet c;
    c.setCentreThrottle(123);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << c;
    QVERIFY(bytes.isEmpty());
    QDataStream in(QByteArray::fromHex("01020304"));
    in >> c;
    QCOMPARE(c.centreThrottle(), qint16(123));
    QCOMPARE(in.device()->pos(), qint64(0));
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"

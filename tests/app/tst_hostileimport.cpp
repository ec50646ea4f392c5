// A settings file from elsewhere holding the ends of its own field types in every record (NaN,
// infinite and the largest doubles, the largest and smallest integers, zero) imported through
// IMPORT, all pages chosen, into the running program: every widget of every page holds a value
// inside its range, a page is marked exactly when its WRITE would change the controller, the
// coefficient tables reach the controller, and the program goes on polling.

#include "app/settingscommands.h"
#include "pages/configpage.h"
#include "pages/formoptional.h"
#include "protocol/commandids.h"
#include "shell/pagemanager.h"
#include "support/hostilevalues.h"
#include "support/modals.h"
#include "support/programfixture.h"
#include "support/settingsfixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace KivCmd;
using namespace TestSupport;

namespace {

// The file's layout, one letter a field in file order, all big-endian: B/b an unsigned/signed
// byte, H/h 16 bits, I/i 32 bits, d a double. The centre-set record holds nothing; the servo
// coefficient record ends in ten words that carry nothing but are part of the file.
QList<QByteArray> recordLayouts()
{
    return {
        "HHHH" + QByteArray(20, 'd'), // autopilot
        "BBB",                        // notch set
        "IdHB",                       // engine
        "BBBBb" + QByteArray(11, 'd'), // tail gyro
        "i" + QByteArray(6, 'd'),     // mounting offsets
        "H",                          // servo type
        "BbbbBhbbbbddii",             // swashplate
        "B" + QByteArray(10, 'H'),    // flybarless
        "",                           // centre set
        "iiiiiiidd",                  // gimbal
        "H" + QByteArray(40, 'H'),    // servo coefficients
        "IHdIIIB",                    // governor coefficients
    };
}

// One field's bytes. Integers have no NaN or infinities: "erased" sets every bit, the
// infinities take the integer's ends (as the model-side values do).
QByteArray fieldBytes(char type, Extreme e)
{
    if (type == 'd') {
        switch (e) {
        case Extreme::Zero: return QByteArray::fromHex("0000000000000000");
        case Extreme::One: return QByteArray::fromHex("3ff0000000000000");
        case Extreme::Largest: return QByteArray::fromHex("7fefffffffffffff");
        case Extreme::Smallest: return QByteArray::fromHex("ffefffffffffffff");
        case Extreme::Erased: return QByteArray::fromHex("ffffffffffffffff");
        case Extreme::PlusInfinity: return QByteArray::fromHex("7ff0000000000000");
        case Extreme::MinusInfinity: return QByteArray::fromHex("fff0000000000000");
        }
    }
    const int width = (type == 'B' || type == 'b') ? 1 : (type == 'H' || type == 'h') ? 2 : 4;
    const bool isSigned = type == 'b' || type == 'h' || type == 'i';
    QByteArray bytes(width, '\0');
    switch (e) {
    case Extreme::Zero:
        break;
    case Extreme::One:
        bytes[width - 1] = 1;
        break;
    case Extreme::Largest:
    case Extreme::PlusInfinity:
        bytes.fill('\xff');
        if (isSigned)
            bytes[0] = '\x7f';
        break;
    case Extreme::Smallest:
    case Extreme::MinusInfinity:
        if (isSigned)
            bytes[0] = '\x80';
        break;
    case Extreme::Erased:
        bytes.fill('\xff');
        break;
    }
    return bytes;
}

QByteArray extremeFile(Extreme e)
{
    QByteArray file;
    for (const QByteArray& layout : recordLayouts())
        for (char type : layout)
            file += fieldBytes(type, e);
    return file;
}

// The sections the file carries values for, on the program's model or the simulator's.
template <class M, typename F>
void forEachFileSection(M& m, F f)
{
    f(m.autoPilot);
    f(m.notchSet);
    f(m.engine);
    f(m.headlock);
    f(m.offset);
    f(m.servoType);
    f(m.swashplate);
    f(m.flybarless);
    f(m.gimbal);
    f(m.servoscof);
    f(m.gv1cof);
}

Settle settleFor(const QString& page)
{
    if (page == QLatin1String("EnginePage") || page == QLatin1String("Step7Page"))
        return settleEngine;
    if (page == QLatin1String("SwashPage") || page == QLatin1String("Step4Page"))
        return settleSwash;
    if (page == QLatin1String("GimbalPage"))
        return settleGimbal;
    if (page == QLatin1String("CenterSetPage"))
        return settleCentre;
    return settleNothing;
}

QStringList differingFields(KivAppModel& a, KivAppModel& b)
{
    const std::vector<Field> x = fieldsOf(a);
    const std::vector<Field> y = fieldsOf(b);
    QStringList names;
    for (size_t i = 0; i < x.size(); ++i)
        if (!sameValue(x[i], y[i]))
            names << QStringLiteral("%1 field %2").arg(QLatin1String(x[i].section)).arg(x[i].index);
    return names;
}

} // namespace

class TestHostileImport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { verifyNoBadFrames(); }
    void fileLayoutIsTheSettingsFiles();
    void importedExtremesStayInRangeAndAreMarked_data();
    void importedExtremesStayInRangeAndAreMarked();
};

// The layout above, filled with the known values, is the known file byte for byte: the extreme
// files put every value where the program reads it.
void TestHostileImport::fileLayoutIsTheSettingsFiles()
{
    const QList<QByteArray> layouts = recordLayouts();
    const QList<QByteArray> known = knownRecords();
    QCOMPARE(layouts.size(), known.size());
    int size = 0;
    for (int i = 0; i < layouts.size(); ++i) {
        int bytes = 0;
        for (char type : layouts[i])
            bytes += int(fieldBytes(type, Extreme::Zero).size());
        QVERIFY2(bytes == known[i].size(), qPrintable(QStringLiteral("record %1").arg(i + 1)));
        size += bytes;
    }
    QCOMPARE(size, 542);
    QCOMPARE(extremeFile(Extreme::Largest).size(), 542);
}

void TestHostileImport::importedExtremesStayInRangeAndAreMarked_data()
{
    QTest::addColumn<Extreme>("extreme");
    QTest::addColumn<bool>("same"); // the controller already holds the file's values
    for (const auto& [name, e] : extremes()) {
        QTest::addRow("%s, controller holds other values", name) << e << false;
        QTest::addRow("%s, controller holds the same", name) << e << true;
    }
}

void TestHostileImport::importedExtremesStayInRangeAndAreMarked()
{
    QFETCH(Extreme, extreme);
    QFETCH(bool, same);
    App app;
    setKnownValues(app.sim.parameters);
    if (same)
        forEachFileSection(app.sim.parameters, [extreme](auto& section) {
            Filler filler{extreme};
            section.visitFields(filler);
        });
    app.program->start();
    QVERIFY(app.ready());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("elsewhere.zor"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(extremeFile(extreme)), qint64(542));
    }
    app.sim.clearReceived();
    bool choseAll = false;
    Modals modals([&](QWidget* w) {
        auto* form = qobject_cast<KivFormOptional*>(w);
        if (!form)
            return;
        form->selectAll()->click();
        choseAll = true;
        for (QCheckBox* box : form->findChild<QWidget*>(QStringLiteral("groupBox"))->findChildren<QCheckBox*>())
            choseAll = choseAll && box->isChecked();
        form->updateButton()->click();
    });
    QVERIFY(app.frame()->settingsCommands()->importFrom(path));
    QVERIFY(choseAll);
    const bool tables = extreme != Extreme::Zero; // all-zero tables stay with the controller
    QCOMPARE(modals.seen.contains(QStringLiteral("SettingsFileMessage")), !tables);

    KivAppModel* model = app.model();
    QStringList markedPages;
    for (KivAnimationWidget* page : app.frame()->pageManager()->pages()) {
        const QString name = page->content()->objectName();
        const QStringList bad = outOfRange(page->content());
        QVERIFY2(bad.isEmpty(), qPrintable(name + QStringLiteral(": ") + bad.join(QStringLiteral(", "))));
        auto* config = dynamic_cast<KivConfigPage*>(page);
        if (!config)
            continue;
        // What WRITE would send, against what the controller holds; fields the page derives
        // rather than shows follow the page.
        KivAppModel write;
        copyValues(write, *model);
        config->storeToModel(&write);
        KivAppModel controller;
        copyValues(controller, *model);
        settleFor(name)(controller, write);
        const QStringList changes = differingFields(controller, write);
        const QStringList marks = marked(page->content());
        QVERIFY2(changes.isEmpty() == marks.isEmpty(),
                 qPrintable(QStringLiteral("%1: write changes [%2], marked [%3]")
                                .arg(name, changes.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))));
        if (!marks.isEmpty())
            markedPages << name;
    }
    if (!same) {
        // Every page that took values from the file differs from the known values; the wizard
        // steps still show the controller's, and the file holds no centre values.
        markedPages.sort();
        QCOMPARE(markedPages, (QStringList{"AutoPilotPage", "EnginePage", "FlybarlessPage", "GimbalPage", "HeadLockPage",
                                           "SensorMountingPage", "SwashPage"}));
    }

    if (tables) {
        // The controller takes the file's tables, the factor in single precision.
        QTRY_COMPARE_WITH_TIMEOUT(app.received(CMDID_GV1COF_WRITE), 1, 20000);
        const KivSectionServoscof& s = app.sim.parameters.servoscof;
        QCOMPARE(s.coefficientCount, extremeOf<quint16>(extreme));
        QCOMPARE(s.coefficientsA[0], extremeOf<quint16>(extreme));
        QCOMPARE(s.coefficientsB[9], extremeOf<quint16>(extreme));
        const KivSectionGv1COF& g = app.sim.parameters.gv1cof;
        QCOMPARE(g.governorWord1(), extremeOf<quint32>(extreme));
        QCOMPARE(g.governorByte(), extremeOf<quint8>(extreme));
        const float factor = extremeOf<float>(extreme);
        QVERIFY2(g.governorFactor() == factor || (std::isnan(factor) && std::isnan(g.governorFactor())),
                 qPrintable(QString::number(double(g.governorFactor()))));
    }
    // The program goes on polling the controller.
    const int scans = app.received(CMDID_SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(app.received(CMDID_SCAN) >= scans + 2, 20000);
}

QTEST_MAIN(TestHostileImport)
#include "tst_hostileimport.moc"

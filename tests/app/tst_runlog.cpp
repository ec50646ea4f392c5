// Where the run log goes: beside a program that runs from its build, in the user's data folder
// for an installed one.

#include "platform/runlog.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestRunLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void besideAProgramInItsBuild();
    void installedProgramUsesTheDataFolder();
    void fileNameCarriesDateAndTime();
};

void TestRunLog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true); // the data folder moves under ~/.qttest
}

void TestRunLog::besideAProgramInItsBuild()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(program));
    const QString log = KivRunLog::directoryFor(program);
    QCOMPARE(log, QDir(program).filePath(QStringLiteral("log")));
    QVERIFY(QFileInfo(log).isDir());
}

// A prefix the user may write to (root, ~/.local) is still an installed program: nothing is
// created in its bin folder.
void TestRunLog::installedProgramUsesTheDataFolder()
{
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString entry = QDir(bin).filePath(KivRunLog::installedMarker());
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    QFile desktop(entry);
    QVERIFY(desktop.open(QIODevice::WriteOnly));
    desktop.close();
    QCOMPARE(QDir::cleanPath(QFileInfo(entry).absoluteFilePath()),
             prefix.filePath(QStringLiteral("share/applications/zor-config.desktop")));

    const QString log = KivRunLog::directoryFor(bin);
    QCOMPARE(log, QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("log")));
    QVERIFY(QFileInfo(log).isDir());
    QVERIFY(!QFileInfo::exists(QDir(bin).filePath(QStringLiteral("log"))));
}

void TestRunLog::fileNameCarriesDateAndTime()
{
    const QDateTime at(QDate(2026, 3, 7), QTime(9, 5, 2));
    const QString name = KivRunLog::fileName(at);
    QCOMPARE(QFileInfo(name).fileName(), QStringLiteral("log2026_03_07_09_05_02.txt"));
    QCOMPARE(QFileInfo(name).path(), KivRunLog::directory());
}

QTEST_GUILESS_MAIN(TestRunLog)
#include "tst_runlog.moc"

#pragma once

// A long end-to-end test program spends most of its time waiting on the controller's timings,
// not on the processor. With ZOR_TEST_SHARD="i/n" in the environment it runs only every n-th of
// its test functions (in declaration order, starting with the i-th, counting from 0), so that
// ctest can run it as n processes side by side. Unset, every function runs.

#include <QByteArray>
#include <QCoreApplication>
#include <QTest>

namespace TestSupport {

// Call from initTestCase(): each shard keeps its files (settings backups, for one) in a data
// folder of its own, so that two shards running side by side never see each other's.
inline void keepShardFilesApart()
{
    const QByteArray shard = qgetenv("ZOR_TEST_SHARD");
    if (!shard.isEmpty())
        QCoreApplication::setApplicationName(QCoreApplication::applicationName() + QLatin1String("-shard-")
                                             + QString::fromLatin1(shard).replace(QLatin1Char('/'), QLatin1Char('-')));
}

// Call from the test class's init(): skips the current function when it belongs to another shard.
inline void skipIfInAnotherShard()
{
    static QByteArray lastFunction;
    static int index = -1;
    const QByteArray function = QTest::currentTestFunction();
    if (function != lastFunction) {
        lastFunction = function;
        ++index;
    }
    const QList<QByteArray> shard = qgetenv("ZOR_TEST_SHARD").split('/');
    if (shard.size() != 2)
        return;
    bool okIndex = false;
    bool okCount = false;
    const int mine = shard[0].toInt(&okIndex);
    const int count = shard[1].toInt(&okCount);
    if (!okIndex || !okCount || count < 2 || mine < 0 || mine >= count)
        return;
    if (index % count != mine)
        QSKIP("run by another shard of this test program");
}

} // namespace TestSupport

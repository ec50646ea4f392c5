// Prints the link's speed against zor-sim running as a separate process:
//  - connect-to-ready: from the simulator's port being added to the enumerator until all 13
//    sections of the read-all are applied, next to the floor the protocol's pacing sets;
//  - idle cost: CPU time per minute of this process while connected and polling in Read.
// Figures only; nothing is asserted.

#include "link/communicationcontroller.h"
#include "link/portenumerator.h"
#include "link/states.h"
#include "model/appmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Notes the moment the last section of the read-all (the governor coefficients) is applied.
class LastSectionWatch : public KivMVC::KivView
{
public:
    explicit LastSectionWatch(QElapsedTimer* clock) : m_clock(clock) {}
    void update(KivMVC::KivModel* model) override
    {
        auto* m = dynamic_cast<KivAppModel*>(model);
        if (m && at < 0 && m->lastAckText == QLatin1String("OTHER_ACK:629"))
            at = m_clock->elapsed();
    }
    void markChanged(KivMVC::KivModel*) override {}
    qint64 at = -1;

private:
    QElapsedTimer* m_clock;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int idleSeconds = argc > 1 ? QByteArray(argv[1]).toInt() : 30;

    QProcess sim;
    sim.start(QStringLiteral(ZOR_SIM_PATH), {});
    if (!sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "zor-sim did not start\n");
        return 1;
    }
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed().remove(QStringLiteral("port: "));

    // Pacing floor: 12 command intervals of 200 ms between the first and the last of the 13
    // requests, plus the timer waits before them: up to 100 ms until the monitor tick starts
    // the scan, up to 100 ms until the Disconnect tick sees the answer, up to 200 ms until the
    // Request state's first command tick.
    const double floorLow = 12 * 200;
    const double floorHigh = floorLow + 100 + 100 + 200;
    const int runs = 5;
    double sum = 0;
    for (int run = 1; run <= runs; ++run) {
        KivAppModel model;
        KivCommunicationController controller(&model);
        auto enumerator = std::make_shared<KivSerialPortEnumerator>(false);
        controller.serialManager()->setPortEnumerator(enumerator);
        QElapsedTimer clock;
        LastSectionWatch watch(&clock);
        model.attach(1, &watch);
        controller.start();
        clock.start();
        enumerator->addPort(path);
        if (!QTest::qWaitFor([&] { return watch.at >= 0; }, 20000)) {
            std::fprintf(stderr, "run %d: not ready within 20 s\n", run);
            return 1;
        }
        sum += double(watch.at);
        std::printf("connect-to-ready run %d: %lld ms\n", run, static_cast<long long>(watch.at));
        model.detach(1);
    }
    const double mean = sum / runs;
    std::printf("connect-to-ready: mean %.0f ms; pacing floor %.0f-%.0f ms; ratio to the upper floor %.2f\n", mean,
                floorLow, floorHigh, mean / floorHigh);

    KivAppModel model;
    KivCommunicationController controller(&model);
    auto enumerator = std::make_shared<KivSerialPortEnumerator>(false);
    enumerator->addPort(path);
    controller.serialManager()->setPortEnumerator(enumerator);
    controller.start();
    if (!QTest::qWaitFor([&] { return controller.serialManager()->state() == KivReadState::instance() && !model.notYetRead; }, 20000))
        return 1;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(idleSeconds * 1000);
    const double cpu = cpuSeconds() - cpu0;
    std::printf("idle in Read (polling every 500 ms): %.1f ms CPU per minute (%.2f%% of one core) over %d s\n",
                cpu * 1000.0 * 60000.0 / double(wall.elapsed()), 100.0 * cpu * 1000.0 / double(wall.elapsed()), idleSeconds);

    sim.terminate();
    sim.waitForFinished(2000);
    return 0;
}

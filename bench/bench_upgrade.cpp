// Prints how long a firmware image takes to reach the simulated controller's loader, next to the
// floor the link's pacing sets: the image goes one block per exchange, and the Request state sends
// the next block no sooner than the block's own interval (10 ms) after the previous one.
// The simulator runs in-process on a real pseudo-terminal; the link is the program's own.
// Usage: bench_upgrade [KiB=64] [runs=3]. Figures only; nothing is asserted.

#include "link/communicationcontroller.h"
#include "link/portenumerator.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/commandids.h"
#include "protocol/sectionbuffer.h"
#include "sim/simcontroller.h"
#include "upgrade/masterwriter.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

#include <cstdio>

using namespace KivCmd;

namespace {

// Runs the event loop until `done` holds, as the program's own loop runs: QTest::qWaitFor sleeps
// 10 ms between its rounds of events, which would add to every exchange measured here.
bool runUntil(const std::function<bool()>& done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(5);
    loop.exec();
    return done();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int kib = argc > 1 ? QByteArray(argv[1]).toInt() : 64;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
    const int blocks = (kib * 1024 + 255) / 256;

    QByteArray image(kib * 1024, 0);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 31 + 7);

    std::printf("image %d KiB: %d blocks + end of image\n", kib, blocks);
    std::printf("pacing floor: %d exchanges x %d ms = %d ms\n", blocks + 1, 10, (blocks + 1) * 10);
    for (int run = 1; run <= runs; ++run) {
        KivSimController sim;
        sim.setLoaderDelay(300);
        auto enumerator = std::make_shared<KivSerialPortEnumerator>(false);
        QObject::connect(&sim, &KivSimController::portChanged, [enumerator](const QString& path) {
            if (!path.isEmpty())
                enumerator->addPort(path);
        });
        KivAppModel model;
        KivCommunicationController controller(&model);
        KivSerialManager* manager = controller.serialManager();
        manager->setPortEnumerator(enumerator);
        if (!sim.start())
            return 1;
        controller.start();
        if (!runUntil([&] { return manager->state() == KivReadState::instance() && !model.notYetRead; }, 20000)) {
            std::fprintf(stderr, "the link did not come up\n");
            return 1;
        }

        QElapsedTimer clock;
        qint64 firstBlock = -1;
        qint64 ended = -1;
        QList<qint64> sentAt;
        QList<qint64> answeredAt;
        QObject::connect(&sim, &KivSimController::frameReceived, [&](quint16 id) {
            if (id == CMDID_UPGRADE_DATA && firstBlock < 0)
                firstBlock = clock.elapsed();
            if (id == CMDID_UPGRADE_DATA)
                sentAt << clock.nsecsElapsed() / 1000;
        });
        QObject::connect(&sim, &KivSimController::replyWritten, [&](quint16 id) {
            if (id == CMDID_UPGRADE_DATA_ACK)
                answeredAt << clock.nsecsElapsed() / 1000;
        });
        QObject::connect(&sim, &KivSimController::replyWritten, [&](quint16 id) {
            if (id == CMDID_UPGRADE_END_ACK)
                ended = clock.elapsed();
        });

        KivMasterWriter writer(&controller);
        model.attach(10, &writer);
        QBuffer device(&image);
        device.open(QIODevice::ReadOnly);
        writer.setImageDevice(&device);
        manager->sleep();
        manager->clearQueue();
        manager->changeState(KivUpgradeState::instance());
        clock.start();
        writer.start(false);
        if (!runUntil([&] { return ended >= 0; }, 120000)) {
            std::fprintf(stderr, "the transfer did not end\n");
            return 1;
        }
        const bool same = sim.loader.image().left(image.size()) == image;
        std::printf("run %d: loader reached after %lld ms (includes the %d ms restart wait); blocks and end: %lld ms"
                    " (%.2f ms per exchange, %.1f KiB/s); image %s\n",
                    run, static_cast<long long>(firstBlock), KivMasterWriter::restartDelay,
                    static_cast<long long>(ended - firstBlock), double(ended - firstBlock) / (blocks + 1),
                    kib * 1000.0 / double(ended - firstBlock), same ? "identical" : "DIFFERS");
        model.detach(10);
        // Where an exchange's time goes: the loader's answer, then the program's next block.
        qint64 answer = 0;
        qint64 next = 0;
        const int n = int(qMin(sentAt.size(), answeredAt.size()));
        for (int i = 0; i + 1 < n; ++i) {
            answer += answeredAt[i] - sentAt[i];
            next += sentAt[i + 1] - answeredAt[i];
        }
        if (n > 1)
            std::printf("       per block: loader answers after %.2f ms, the next block follows %.2f ms later\n",
                        double(answer) / (n - 1) / 1000.0, double(next) / (n - 1) / 1000.0);
    }
    return 0;
}

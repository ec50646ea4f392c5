// Prints the program's start-up and idle figures in demo mode (the simulated controller inside
// the program, as `zor-config --demo`): time from process start to the main window shown, peak
// resident memory, and CPU per minute with the window shown and connected. Nothing is asserted.
// Runs on the platform QT_QPA_PLATFORM names (offscreen when unset).
//
//   bench_startup [idle-seconds] [--hover | --no-help | --bare-timer] [--separate-sim]
//
// --hover rests the pointer on a control of the landing page that has context help (the IMU
// orientation's RB_FRONT), so the idle figure includes the help poll finding and painting it;
// --no-help stops the context help's poll before the idle measurement, for comparison.
// --bare-timer stops the context help's poll and runs an empty 10 ms timer in its place: what
// waking the event loop at the poll's rate costs on this machine, before the poll does anything.
// --separate-sim runs the simulated controller as zor-sim in a process of its own and hands its
// pseudo-terminal to the program as `--port` would, so that the idle figure is the program's
// alone; the simulator's own CPU is printed beside it.

#include "app/appframe.h"
#include "app/program.h"
#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "pages/sensormountingpage.h"
#include "shell/doredazid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsView>
#include <QHash>
#include <QProcess>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

// Milliseconds since this process started, from the kernel's own record.
double sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// CPU seconds (user and system) that another process has used so far, from /proc; -1 when gone.
double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the whole line
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

class ShowWatch : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show && shownAt < 0)
            shownAt = sinceProcessStart();
        return false;
    }
    double shownAt = -1;
};

// Counts the paint events of every widget while it is installed on the application, so that an
// idle figure can be told apart into waking up and repainting.
class PaintCount : public QObject
{
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            const QString name = o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
            ++counts[name];
            ++total;
        }
        return false;
    }
    QHash<QString, int> counts;
    int total = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const double atMain = sinceProcessStart();
    QApplication app(argc, argv);
    int idleSeconds = 30;
    bool hover = false;
    bool noHelp = false;
    bool separateSim = false;
    bool bareTimer = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--hover")
            hover = true;
        else if (arg == "--no-help")
            noHelp = true;
        else if (arg == "--bare-timer")
            bareTimer = true;
        else if (arg == "--separate-sim")
            separateSim = true;
        else
            idleSeconds = arg.toInt();
    }

    KivOptions options;
    QProcess sim;
    if (separateSim) {
        // The demo controller's behaviour: the control-mode switch rests in AUTO for a minute.
        sim.start(QStringLiteral(ZOR_SIM_PATH), {QStringLiteral("--mode-follows-switch")});
        if (!sim.waitForReadyRead(10000)) {
            std::fprintf(stderr, "zor-sim did not start\n");
            return 1;
        }
        options.ports << QString::fromLocal8Bit(sim.readLine()).trimmed().remove(QStringLiteral("port: "));
    } else {
        options.demo = true;
    }
    KivProgram program(options, false);
    ShowWatch watch;
    program.frame()->installEventFilter(&watch);
    program.start();
    if (!QTest::qWaitFor([&] { return watch.shownAt >= 0 && !program.model()->notYetRead; }, 20000)) {
        std::fprintf(stderr, "the main window did not come up\n");
        return 1;
    }
    const double readyAt = sinceProcessStart();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("start-up (%s): main() reached %.0f ms after process start; main window shown at %.0f ms; all parameters read at %.0f ms\n",
                qgetenv("QT_QPA_PLATFORM").constData(), atMain, watch.shownAt, readyAt);
    std::printf("peak resident memory so far: %.1f MB\n", double(u.ru_maxrss) / 1024.0);

    // Away from the window the context help sleeps; it polls again once the pointer enters.
    const char* helpMode = "context help started, pointer outside the window (the poll sleeps until it enters)";
    KivAppFrame* frame = program.frame();
    QTimer bare;
    if (noHelp) {
        frame->contextHelp()->stop();
        helpMode = "context help stopped";
    } else if (bareTimer) {
        frame->contextHelp()->stop();
        bare.setInterval(frame->contextHelp()->pollInterval());
        QObject::connect(&bare, &QTimer::timeout, [] {});
        bare.start();
        helpMode = "context help stopped, an empty timer of the poll's interval running instead";
    } else if (hover) {
        KivFormSensorMounting* page = frame->sensorMountingPage();
        QWidget* target = page->content()->findChild<QWidget*>(QStringLiteral("RB_FRONT"));
        auto* view = frame->findChild<QGraphicsView*>(QStringLiteral("GV_PAGE"));
        auto* text = frame->findChild<QTextEdit*>(QStringLiteral("HELP_INFORMATION"));
        const QPoint inForm = target->mapTo(page->content(), target->rect().center());
        QTest::mouseMove(view->viewport(), view->mapFromScene(page->mapToScene(QPointF(inForm))));
        if (!QTest::qWaitFor([&] { return target->underMouse() && !text->toPlainText().isEmpty(); }, 5000)) {
            std::fprintf(stderr, "the pointer did not reach the help control\n");
            return 1;
        }
        helpMode = "context help polling, pointer resting on RB_FRONT (help shown)";
    }
    std::printf("%s; poll %s\n", helpMode, (frame->contextHelp()->isPolling() ? "running every " + std::to_string(frame->contextHelp()->pollInterval()) + " ms" : std::string("not running")).c_str());

    PaintCount paints;
    app.installEventFilter(&paints);
    const double cpu0 = cpuSeconds();
    const double simCpu0 = separateSim ? processCpuSeconds(sim.processId()) : 0;
    QElapsedTimer wall;
    wall.start();
    // The program's own event loop, which sleeps until something is due; QTest::qWait would wake
    // every 10 ms by itself and add that to the figure.
    QEventLoop idle;
    QTimer::singleShot(idleSeconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    const double cpu = cpuSeconds() - cpu0;
    const double simCpu = separateSim ? processCpuSeconds(sim.processId()) - simCpu0 : 0;
    const double elapsed = double(wall.elapsed());
    app.removeEventFilter(&paints);
    getrusage(RUSAGE_SELF, &u);
    std::printf("idle, window shown and connected (%s): %.0f ms CPU per minute (%.2f%% of one core) over %d s\n",
                separateSim ? "the program alone, zor-sim in its own process" : "demo controller in the same process",
                cpu * 1000.0 * 60000.0 / elapsed, 100.0 * cpu * 1000.0 / elapsed, idleSeconds);
    if (separateSim)
        std::printf("zor-sim meanwhile: %.0f ms CPU per minute (%.2f%% of one core)\n", simCpu * 1000.0 * 60000.0 / elapsed,
                    100.0 * simCpu * 1000.0 / elapsed);
    QList<QPair<int, QString>> painted;
    for (auto it = paints.counts.cbegin(); it != paints.counts.cend(); ++it)
        painted.append({it.value(), it.key()});
    std::sort(painted.begin(), painted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList most;
    for (int i = 0; i < painted.size() && i < 6; ++i)
        most << QStringLiteral("%1 %2").arg(painted[i].second).arg(painted[i].first);
    std::printf("widget repaints meanwhile: %d%s%s\n", paints.total, most.isEmpty() ? "" : "; most: ", qPrintable(most.join(QStringLiteral(", "))));
    std::printf("peak resident memory: %.1f MB\n", double(u.ru_maxrss) / 1024.0);
    if (separateSim) {
        sim.terminate();
        sim.waitForFinished(5000);
    }
    return 0;
}

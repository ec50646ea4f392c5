// Prints the program's start-up and idle figures in demo mode (the simulated controller inside
// the program, as `zor-config --demo`): time from process start to the main window shown, peak
// resident memory, and CPU per minute with the window shown and connected. Nothing is asserted.
// Runs on the platform QT_QPA_PLATFORM names (offscreen when unset).
//
//   bench_startup [idle-seconds] [--hover | --no-help]
//
// --hover rests the pointer on a control of the landing page that has context help (the IMU
// orientation's RB_FRONT), so the idle figure includes the help poll finding and painting it;
// --no-help stops the context help's poll before the idle measurement, for comparison.

#include "app/appframe.h"
#include "app/program.h"
#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "pages/sensormountingpage.h"
#include "shell/doredazid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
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
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--hover")
            hover = true;
        else if (arg == "--no-help")
            noHelp = true;
        else
            idleSeconds = arg.toInt();
    }

    KivOptions options;
    options.demo = true;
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

    const char* helpMode = "context help polling, pointer outside the window";
    KivAppFrame* frame = program.frame();
    if (noHelp) {
        frame->contextHelp()->stop();
        helpMode = "context help stopped";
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
    std::printf("%s\n", helpMode);

    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(idleSeconds * 1000);
    const double cpu = cpuSeconds() - cpu0;
    getrusage(RUSAGE_SELF, &u);
    std::printf("idle, window shown and connected (demo controller in the same process): %.0f ms CPU per minute (%.2f%% of one core) over %d s\n",
                cpu * 1000.0 * 60000.0 / double(wall.elapsed()), 100.0 * cpu * 1000.0 / double(wall.elapsed()), idleSeconds);
    std::printf("peak resident memory: %.1f MB\n", double(u.ru_maxrss) / 1024.0);
    return 0;
}

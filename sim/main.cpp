// zor-sim: a simulated Zor One on a pseudo-terminal. Prints the port's path and serves until
// stopped; a program under test opens that path as its serial port.

#include "sim/simcontroller.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A socket pair through which the signal handler wakes the event loop: the handler writes to end
// 1, and a notifier on end 0 quits the application.
int s_signalPipe[2] = {-1, -1};

// Only write is called, since it is safe inside a signal handler where Qt calls are not; its
// result is ignored because any byte that arrives is enough to quit.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(s_signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char* argv[])
{
    // The application must exist before the parser processes the arguments and before the
    // controller and timers are made.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zor-sim"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("A simulated Zor One flight controller on a pseudo-terminal."));
    options.addHelpOption();
    const QCommandLineOption version({QStringLiteral("firmware")}, QStringLiteral("Firmware version MAJOR.MINOR.BUILD."), QStringLiteral("version"));
    const QCommandLineOption hardware({QStringLiteral("hardware-id")}, QStringLiteral("Eight-character hardware identifier."), QStringLiteral("id"));
    const QCommandLineOption error({QStringLiteral("error-code")}, QStringLiteral("Controller error code (0 = none)."), QStringLiteral("code"));
    const QCommandLineOption mode({QStringLiteral("flight-mode")}, QStringLiteral("0 MANU, 1 AUTO, 2 ATTI, 3 F.S."), QStringLiteral("mode"));
    const QCommandLineOption gain({QStringLiteral("gain")}, QStringLiteral("Gyro gain in percent (0-127)."), QStringLiteral("percent"));
    const QCommandLineOption upgrade({QStringLiteral("upgrade-required")}, QStringLiteral("Answer the scan with result 254: ask for new firmware."));
    const QCommandLineOption stickResult({QStringLiteral("stick-result")},
                                         QStringLiteral("Result byte of the stick-position replies: 0 usable (default), 2 or 3 not."),
                                         QStringLiteral("code"));
    const QCommandLineOption followSwitch({QStringLiteral("mode-follows-switch")}, QStringLiteral("Report the flight mode the moving control-mode switch selects (AUTO for the first minute)."));
    const QCommandLineOption weak({QStringLiteral("weak-battery")}, QStringLiteral("The servo supply sags below 3.5 V during the battery test."));
    const QCommandLineOption logEvery({QStringLiteral("log-every")}, QStringLiteral("Send a log line every N seconds."), QStringLiteral("seconds"));
    const QCommandLineOption inLoader({QStringLiteral("in-loader")},
                                      QStringLiteral("Start in the firmware loader, as a controller whose last upgrade did not finish."));
    const QCommandLineOption loaderSilent({QStringLiteral("loader-silent")}, QStringLiteral("The firmware loader never answers."));
    const QCommandLineOption failChunk({QStringLiteral("fail-chunk")}, QStringLiteral("The loader refuses the image block with this index (result 1)."),
                                       QStringLiteral("index"));
    const QCommandLineOption restart({QStringLiteral("restart-after-image")},
                                     QStringLiteral("Restart into the application this many ms after an image is complete (default: wait for a power cycle)."),
                                     QStringLiteral("ms"));
    options.addOptions({version, hardware, error, mode, gain, upgrade, stickResult, followSwitch, weak, logEvery, loaderSilent, failChunk, restart, inLoader});
    // Handles --help and stops on unknown options before anything is set up.
    options.process(app);

    KivSimController sim;
    if (options.isSet(version)) {
        // The version is accepted only with exactly three dot-separated parts; otherwise the
        // default stays. A part that is not a number reads as 0, and the cast cuts each value to
        // its field's width, so 300 for the minor number becomes 44.
        const QStringList parts = options.value(version).split(QLatin1Char('.'));
        if (parts.size() == 3) {
            sim.status.versionMajor = quint8(parts[0].toUInt());
            sim.status.versionMinor = quint8(parts[1].toUInt());
            sim.status.versionBuild = quint16(parts[2].toUInt());
        }
    }
    if (options.isSet(hardware))
        sim.status.hardwareId = options.value(hardware).toLatin1().left(8);
    if (options.isSet(error))
        sim.status.errorCode = quint8(options.value(error).toUInt());
    if (options.isSet(mode))
        sim.status.flightMode = quint8(options.value(mode).toUInt());
    // The demo pattern holds the switch at AUTO for the first minute, so a check started at once
    // sees AUTO first.
    if (options.isSet(followSwitch)) {
        sim.live.setSwitchPattern(KivSimLive::demoSwitchPattern());
        sim.setFlightModeFollowsSwitch(true);
    }
    if (options.isSet(weak))
        sim.live.setWeakBattery(true);
    if (options.isSet(gain))
        sim.status.gyroGain = quint8(options.value(gain).toUInt());
    // Every setting is applied before start is called below.
    if (options.isSet(upgrade))
        sim.setScanResult(254);
    if (options.isSet(inLoader))
        sim.startInLoader();
    if (options.isSet(loaderSilent))
        sim.setLoaderSilent(true);
    if (options.isSet(failChunk))
        sim.loader.failingBlock = options.value(failChunk).toInt();
    if (options.isSet(restart))
        sim.setRestartAfterImage(options.value(restart).toInt());
    if (options.isSet(stickResult))
        sim.setStickResult(quint8(options.value(stickResult).toUInt()));

    QTextStream out(stdout);
    // An empty path is how the controller reports that the port has closed.
    QObject::connect(&sim, &KivSimController::portChanged, [&out](const QString& path) {
        out << (path.isEmpty() ? QStringLiteral("port closed") : QStringLiteral("port: ") + path) << Qt::endl;
    });
    QObject::connect(&sim, &KivSimController::badFrameReceived, [&out](quint16 commandId) {
        // The command id is printed in hexadecimal, for example 21e.
        out << QStringLiteral("wrong checksum, not answered: command 0x%1").arg(commandId, 0, 16) << Qt::endl;
    });
    // Without a pseudo-terminal there is nothing to serve, so the program exits with status 1.
    if (!sim.start()) {
        QTextStream(stderr) << "zor-sim: cannot open a pseudo-terminal" << Qt::endl;
        return 1;
    }

    QTimer logTimer;
    // The timer lambda captures this counter by reference; both live until exec returns, so log
    // lines are numbered 1, 2, 3 and onward across the session.
    int line = 0;
    if (options.isSet(logEvery)) {
        QObject::connect(&logTimer, &QTimer::timeout, [&] { sim.sendLog("sim log line " + QByteArray::number(++line) + "\r\n"); });
        // Fractional seconds are allowed: 0.5 gives a 500 ms interval.
        logTimer.start(int(options.value(logEvery).toDouble() * 1000));
    }

    // Stop cleanly on Ctrl-C or a terminate signal.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_signalPipe) == 0) {
        // Parented to the application so it is freed with it; if socketpair fails none of this
        // runs, and the signals keep their default action of ending the process.
        auto* notifier = new QSocketNotifier(s_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        // The handlers are installed only after the pair exists, so onSignal never writes to an
        // unopened descriptor.
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }
    // Runs until a signal quits the loop.
    return app.exec();
}

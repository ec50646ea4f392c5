/*
 * Parses the command line, prints usage, help and version texts, and starts one of two runs.
 * kivRunWithoutWindow hands the ports and demo flag to KivBackup and returns its backup or restore
 * exit code. kivRun first takes a single-instance lock, then builds and starts KivProgram and runs
 * the event loop. When another copy holds the lock, it shows a message instead and returns 0.
 */
#include "app/startup.h"

#include "app/backup.h"
#include "app/program.h"
#include "platform/instancelock.h"

#include <QApplication>
#include <QMessageBox>

#include <unistd.h>

QString kivUsage()
{
    return QStringLiteral("usage: zor-config [--demo] [--port PATH]... [--backup FILE | --restore FILE] [--help] [--version]");
}

// Options are filled as they are read, so on a usage return they may already be partly set.
QString kivParseOptions(const QStringList& arguments, KivOptions& options)
{
    const QString usage = kivUsage();
    // "--name VALUE" or "--name=VALUE".
    auto value = [&](int& i, const char* name, QString& target) {
        const QString& a = arguments[i];
        const QString option = QString::fromLatin1(name);
        if (a == option && i + 1 < arguments.size()) {
            target = arguments[++i];
            return true;
        }
        // "--port=/dev/pts/3" gives mid(7) = "/dev/pts/3". An empty "--port=", or a bare "--port"
        // as the last argument, matches neither form and ends in usage.
        if (a.startsWith(option + QLatin1Char('=')) && a.size() > option.size() + 1) {
            target = a.mid(option.size() + 1);
            return true;
        }
        return false;
    };
    // Starts at 1 because the first argument is the program name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString port;
        if (a == QLatin1String("--demo")) {
            options.demo = true;
        } else if (value(i, "--port", port)) {
            options.ports << port;
        } else if (value(i, "--backup", options.backupFile) || value(i, "--restore", options.restoreFile)) {
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            options.help = true;
        } else if (a == QLatin1String("--version")) {
            options.version = true;
        } else {
            return usage;
        }
    }
    // A backup and a restore together are refused, even when each was valid alone.
    if (!options.backupFile.isEmpty() && !options.restoreFile.isEmpty())
        return usage;
    return {};
}

int kivRunWithoutWindow(const KivOptions& options)
{
    KivBackup::Settings settings;
    settings.ports = options.ports;
    settings.demo = options.demo;
    KivBackup run(settings);
    // The restore runs whenever no backup file is set.
    return options.backupFile.isEmpty() ? run.restore(options.restoreFile) : run.backup(options.backupFile);
}

QString kivHelpText()
{
    return QStringLiteral(
        "Usage: zor-config [OPTION]...\n"
        "Sets up the Zor One flybarless flight controller over its USB serial port.\n"
        "\n"
        "Options:\n"
        "  --demo          start a simulated controller inside the program and offer its port\n"
        "  --port PATH     also try the serial port PATH (a pseudo-terminal, a socat link);\n"
        "                  may be given more than once\n"
        "  --backup FILE   save every setting of the controller to FILE, without a window\n"
        "  --restore FILE  write FILE to the controller and check it, without a window\n"
        "  -h, --help      print these options and exit\n"
        "  --version       print the program's version and exit\n"
        "\n"
        "Exit codes of --backup and --restore: 0 done, 2 wrong command line, 3 another copy is\n"
        "running, 4 no controller, 5 the controller stopped answering, 6 bad file, 7 read-back\n"
        "differs, 8 FILE not written, 9 the controller asks for a firmware upgrade.\n"
        "\n"
        "A serial port needs membership of the dialout group.\n");
}

#ifndef ZOR_VERSION
// Used when the build defines no version.
#define ZOR_VERSION "unknown"
#endif

QString kivVersion()
{
    return QStringLiteral(ZOR_VERSION);
}

QString kivVersionText()
{
    return QStringLiteral("zor-config ") + kivVersion() + QLatin1Char('\n');
}

int kivRun(QApplication& app, const KivOptions& options, const QString& lockDirectory)
{
    KivInstanceLock lock(QStringLiteral("ZORDOREDAZID"), lockDirectory);
    // The message shows this process's PID. The return happens before any program or event loop
    // exists.
    if (!lock.acquired()) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("ZOR Doredazid"),
                        QObject::tr("You can only start an ZOR Doredazid Software! \nPID: %1").arg(qint64(::getpid())),
                        QMessageBox::Ok);
        box.setObjectName(QStringLiteral("SecondCopyMessage"));
        box.exec();
        return 0;
    }
    // The program is destroyed when exec returns, before the lock, so the lock is held for the
    // program's whole life.
    KivProgram program(options);
    program.start();
    return app.exec();
}

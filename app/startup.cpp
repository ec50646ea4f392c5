#include "app/startup.h"

#include "app/program.h"
#include "platform/instancelock.h"

#include <QApplication>
#include <QMessageBox>

#include <unistd.h>

QString kivParseOptions(const QStringList& arguments, KivOptions& options)
{
    const QString usage = QStringLiteral("usage: zor-config [--demo] [--port PATH]... [--help] [--version]");
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--demo")) {
            options.demo = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            options.help = true;
        } else if (a == QLatin1String("--version")) {
            options.version = true;
        } else if (a == QLatin1String("--port") && i + 1 < arguments.size()) {
            options.ports << arguments[++i];
        } else if (a.startsWith(QLatin1String("--port=")) && a.size() > 7) {
            options.ports << a.mid(7);
        } else {
            return usage;
        }
    }
    return {};
}

QString kivHelpText()
{
    return QStringLiteral(
        "Usage: zor-config [OPTION]...\n"
        "Sets up the Zor One flybarless flight controller over its USB serial port.\n"
        "\n"
        "Options:\n"
        "  --demo         start a simulated controller inside the program and offer its port\n"
        "  --port PATH    also try the serial port PATH (a pseudo-terminal, a socat link);\n"
        "                 may be given more than once\n"
        "  -h, --help     print these options and exit\n"
        "  --version      print the program's version and exit\n"
        "\n"
        "A serial port needs membership of the dialout group.\n");
}

#ifndef ZOR_VERSION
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
    if (!lock.acquired()) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("ZOR Doredazid"),
                        QObject::tr("You can only start an ZOR Doredazid Software! \nPID: %1").arg(qint64(::getpid())),
                        QMessageBox::Ok);
        box.setObjectName(QStringLiteral("SecondCopyMessage"));
        box.exec();
        return 0;
    }
    KivProgram program(options);
    program.start();
    return app.exec();
}

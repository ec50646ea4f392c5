#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    KivOptions options;
    const QString usage = kivParseOptions(arguments, options);
    if (!usage.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(usage));
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", qPrintable(kivUsage()));
        return 0;
    }
    if (options.version) {
        std::printf("zor-config 1.0\n");
        return 0;
    }
    if (options.withoutWindow()) {
        // No window, so no display is needed: a script can run it anywhere.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("zor-config"));
        QCoreApplication::setOrganizationName(QStringLiteral("Zor"));
        return kivRunWithoutWindow(options);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zor-config"));
    QApplication::setOrganizationName(QStringLiteral("Zor"));
    return kivRun(app, options);
}

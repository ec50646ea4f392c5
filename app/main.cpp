#include "app/startup.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace {

// True when the options ask for text only; prints it.
bool answered(const KivOptions& options)
{
    if (options.help)
        std::fputs(qPrintable(kivHelpText()), stdout);
    else if (options.version)
        std::fputs(qPrintable(kivVersionText()), stdout);
    return options.help || options.version;
}

} // namespace

int main(int argc, char* argv[])
{
    // --help and --version answer before the application object exists, so that they work
    // without a display. Qt's own options (-platform ...) are only known after it, so a command
    // line that carries them is read again below.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    KivOptions early;
    if (kivParseOptions(raw, early).isEmpty() && answered(early))
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zor-config"));
    QApplication::setOrganizationName(QStringLiteral("Zor"));
    QApplication::setApplicationVersion(kivVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("zor-config"));
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/png/Resources/app/zor-config_%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    KivOptions options;
    const QString usage = kivParseOptions(QApplication::arguments(), options);
    if (!usage.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(usage));
        return 2;
    }
    if (answered(options))
        return 0;
    return kivRun(app, options);
}

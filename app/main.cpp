#include "app/startup.h"
#include "app/translation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLocale>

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
    // --help, --version, --backup and --restore run before any window system is needed, so they
    // work without a display. Qt's own options (-platform ...) are only known to the application
    // object, so a command line that carries them is read again once it exists.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    KivOptions early;
    if (kivParseOptions(raw, early).isEmpty()) {
        if (answered(early))
            return 0;
        if (early.withoutWindow()) {
            QCoreApplication app(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("zor-config"));
            QCoreApplication::setOrganizationName(QStringLiteral("Zor"));
            QCoreApplication::setApplicationVersion(kivVersion());
            KivTranslation::install(KivTranslation::choose(QLocale::system().uiLanguages()));
            return kivRunWithoutWindow(early);
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zor-config"));
    QApplication::setOrganizationName(QStringLiteral("Zor"));
    QApplication::setApplicationVersion(kivVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("zor-config"));
    // LANGUAGE, LC_ALL, LC_MESSAGES and LANG choose it, as for other programs.
    KivTranslation::install(KivTranslation::choose(QLocale::system().uiLanguages()));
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
    if (options.withoutWindow())
        return kivRunWithoutWindow(options);
    return kivRun(app, options);
}

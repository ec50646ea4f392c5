#include "app/startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zor-config"));
    QApplication::setOrganizationName(QStringLiteral("Zor"));
    KivOptions options;
    const QString usage = kivParseOptions(QApplication::arguments(), options);
    if (!usage.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(usage));
        return 2;
    }
    return kivRun(app, options);
}

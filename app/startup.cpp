#include "app/startup.h"

#include "app/program.h"
#include "platform/instancelock.h"

#include <QApplication>
#include <QMessageBox>

#include <unistd.h>

QString kivParseOptions(const QStringList& arguments, KivOptions& options)
{
    const QString usage = QStringLiteral("usage: zor-config [--demo] [--port PATH]...");
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--demo")) {
            options.demo = true;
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

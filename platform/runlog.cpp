/*
 * Chooses the run-log directory and names each log file after a timestamp. A program that is not
 * installed logs to a log folder beside it, as long as that folder can be made and written.
 * Otherwise logs go to the per-user application data folder.
 */
#include "platform/runlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef ZOR_INSTALLED_MARKER
// The marker path is resolved relative to the program's directory. A build can define a different
// one.
#define ZOR_INSTALLED_MARKER "../share/applications/zor-config.desktop"
#endif

namespace KivRunLog {

QString installedMarker()
{
    return QStringLiteral(ZOR_INSTALLED_MARKER);
}

QString directoryFor(const QString& programDirectory)
{
    const QDir program(programDirectory);
    // Checked before anything is created, so an installed program never leaves a folder in bin/.
    if (!QFileInfo::exists(program.filePath(installedMarker()))) {
        QDir beside(program);
        beside.mkdir(QStringLiteral("log"));
        const QFileInfo besidePath(beside.filePath(QStringLiteral("log")));
        if (besidePath.isDir() && besidePath.isWritable())
            return besidePath.filePath();
    }
    const QString data = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("log"));
    QDir().mkpath(data);
    return data;
}

QString directory()
{
    return directoryFor(QCoreApplication::applicationDirPath());
}

QString fileName(const QDateTime& at)
{
    // The name is "log", then year_month_day_hour_minute_second from the given time, then ".txt",
    // so runs a second or more apart get separate files.
    return QDir(directory()).filePath(QStringLiteral("log") + at.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss")) + QStringLiteral(".txt"));
}

} // namespace KivRunLog

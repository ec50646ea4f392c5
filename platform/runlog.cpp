#include "platform/runlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace KivRunLog {

QString directory()
{
    QDir beside(QCoreApplication::applicationDirPath());
    beside.mkdir(QStringLiteral("log"));
    const QString besidePath = beside.filePath(QStringLiteral("log"));
    if (QFileInfo(besidePath).isDir() && QFileInfo(besidePath).isWritable())
        return besidePath;
    const QString data = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("log"));
    QDir().mkpath(data);
    return data;
}

QString fileName(const QDateTime& at)
{
    return QDir(directory()).filePath(QStringLiteral("log") + at.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss")) + QStringLiteral(".txt"));
}

} // namespace KivRunLog

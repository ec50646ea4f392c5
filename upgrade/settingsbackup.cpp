/*
 * Decides whether there is anything to back up, words what the user is told, and writes the backup
 * file. A caller checks holdsControllerSettings first. When it is false, notReadText explains why
 * and, through earlierText, still names a file an earlier attempt saved. save writes each settings
 * section in a fixed order into a timestamped file under folder(). It uses QSaveFile, so a failed
 * write leaves no partial file.
 */
#include "upgrade/settingsbackup.h"

#include "model/appmodel.h"

#include <QDataStream>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace KivSettingsBackup {

bool holdsControllerSettings(const KivAppModel& model)
{
    // Cleared when the first read after connecting completes, set again when the link is lost.
    return !model.notYetRead;
}

QString earlierText(const QString& path)
{
    // An empty path gives empty text rather than a sentence that names no file.
    if (path.isEmpty())
        return {};
    return QObject::tr("Settings saved before the last attempt: %1").arg(QDir::toNativeSeparators(path));
}

QString notReadText(const QString& earlier)
{
    // With an earlier file, the reason comes first and the earlier file's path follows on its own
    // line.
    if (!earlier.isEmpty())
        return QObject::tr("No new backup was made: the settings were not read from the controller this time.") + QLatin1Char('\n')
            + earlierText(earlier);
    return QObject::tr("No backup of the settings was made: they had not been read from the controller "
                       "(it asks for new firmware or is not connected). Afterwards, set it up again or import "
                       "a settings file saved earlier.");
}

QString folder()
{
    // AppLocalDataLocation is the per-user, per-application data folder; the backups sit in its
    // backup subfolder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("backup"));
}

QString save(const KivAppModel& constModel, QString* error, const QDateTime& when)
{
    // writeTo is not const on the sections; nothing is changed by writing them.
    auto& model = const_cast<KivAppModel&>(constModel);
    const QString dir = folder();
    // mkpath also succeeds when the folder already exists, so only a real failure to create it
    // stops the save.
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QObject::tr("The folder %1 could not be created.").arg(QDir::toNativeSeparators(dir));
        return {};
    }
    // The name has second resolution, e.g. a save at 14:05:09 ends in -140509.zor. Two saves
    // within the same second target one path, and the later replaces the earlier.
    const QString path = QDir(dir).filePath(QStringLiteral("before-upgrade-%1.zor").arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    QDataStream stream(&file); // the settings file's stream: defaults, never versioned
    // The sections go out in this order, so anything reading the file back must read them in the
    // same order.
    model.autoPilot.writeTo(stream);
    model.notchSet.writeTo(stream);
    model.engine.writeTo(stream);
    model.headlock.writeTo(stream);
    model.offset.writeTo(stream);
    model.servoType.writeTo(stream);
    model.swashplate.writeTo(stream);
    model.flybarless.writeTo(stream);
    model.centerSet.writeTo(stream);
    model.gimbal.writeTo(stream);
    model.servoscof.writeTo(stream);
    model.gv1cof.writeTo(stream);
    // If the stream status is bad, commit is skipped and the QSaveFile discards its temporary file
    // on destruction, leaving any existing file at that path untouched.
    if (stream.status() != QDataStream::Ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return path;
}

} // namespace KivSettingsBackup

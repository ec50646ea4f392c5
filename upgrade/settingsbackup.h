#pragma once

#include <QDateTime>
#include <QString>

class KivAppModel;

// Saves the controller's settings as the program last read them, in the settings-file form, to a
// dated file in the user's data folder: a firmware upgrade may reset the controller, and this is
// what the user can import afterwards.
namespace KivSettingsBackup {

// Whether the model holds settings read from the controller (not the program's defaults).
bool holdsControllerSettings(const KivAppModel& model);
// What the user is told when there was nothing to back up; `earlier` names the file an earlier
// attempt saved, if any.
QString notReadText(const QString& earlier = {});
// Names the file an earlier attempt saved (empty for none), so that no later message hides it.
QString earlierText(const QString& path);
// The folder the backups go to.
QString folder();
// Writes the backup; returns its path, or an empty string with `error` set.
QString save(const KivAppModel& model, QString* error, const QDateTime& when = QDateTime::currentDateTime());

} // namespace KivSettingsBackup

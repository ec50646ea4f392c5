#pragma once

#include <QDateTime>
#include <QString>

// Where the run log goes: "log/log<date and time>.txt" beside the program when it runs from its
// build or a folder of its own that can be written, else under the user's data location. An
// installed program (one whose prefix holds its desktop entry) always uses the data location,
// even when its bin folder happens to be writable (root, a prefix in the home folder).
namespace KivRunLog {

QString directory();
QString fileName(const QDateTime& at);

// The same decision for a program living in `programDirectory`.
QString directoryFor(const QString& programDirectory);

// The desktop entry's path relative to the program's folder in an installed tree.
QString installedMarker();

} // namespace KivRunLog

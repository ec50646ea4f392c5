#pragma once

#include <QDateTime>
#include <QString>

// Where the run log goes: "log/log<date and time>.txt" beside the program when that folder can
// be written, else under the user's data location.
namespace KivRunLog {

QString directory();
QString fileName(const QDateTime& at);

} // namespace KivRunLog

#pragma once

#include <QLoggingCategory>

// The link's trace ("Enter Read State", "Sent command id:..."): off unless asked for with
// QT_LOGGING_RULES="zor.link.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcLink)

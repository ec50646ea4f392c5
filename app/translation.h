#pragma once

#include <QString>
#include <QStringList>

// The language of the user interface. The source texts are English; a translation is used for
// the first of the user's languages that has one, unless English comes before it.
namespace KivTranslation {

// The languages the program carries a translation for ("de", ...).
QStringList available();

// The translation for the user's languages in order of preference, as QLocale::uiLanguages()
// gives them ("de-DE", "de_AT", "en"): its language, or empty for English.
QString choose(const QStringList& uiLanguages);

// Puts the program's translation into `language` (and Qt's own texts, when the system has them)
// in place of any installed before; empty goes back to English. Returns false, and leaves the
// program in English, when there is no translation into `language`. Before any window is built:
// texts already shown keep their language.
bool install(const QString& language);

// The language installed, empty for English.
QString current();

} // namespace KivTranslation

#include "app/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

const QString resourceDir = QStringLiteral(":/i18n");
const QString filePrefix = QStringLiteral("zor-config_");

QPointer<QTranslator> s_program;
QList<QPointer<QTranslator>> s_qt;
QString s_language;

void drop(QPointer<QTranslator>& translator)
{
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

namespace KivTranslation {

QStringList available()
{
    QStringList languages;
    const QStringList files = QDir(resourceDir).entryList({filePrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        languages << file.mid(filePrefix.size()).chopped(3);
    return languages;
}

QString choose(const QStringList& uiLanguages)
{
    const QStringList have = available();
    for (QString name : uiLanguages) {
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QLocale locale(name);
        // English is what the texts are written in; "C" and unknown names mean no preference.
        if (locale.language() == QLocale::English)
            return {};
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
            continue;
        // "de_DE" matches a translation for "de_DE" first, then one for "de".
        for (QString candidate = name; !candidate.isEmpty();) {
            if (have.contains(candidate))
                return candidate;
            const int cut = candidate.lastIndexOf(QLatin1Char('_'));
            candidate = cut > 0 ? candidate.left(cut) : QString();
        }
    }
    return {};
}

bool install(const QString& language)
{
    drop(s_program);
    for (QPointer<QTranslator>& qt : s_qt)
        drop(qt);
    s_qt.clear();
    s_language.clear();
    if (language.isEmpty())
        return true;

    auto* program = new QTranslator(QCoreApplication::instance());
    if (!program->load(filePrefix + language, resourceDir)) {
        delete program;
        return false;
    }
    QCoreApplication::installTranslator(program);
    s_program = program;
    s_language = language;

    // Qt's own texts (the standard buttons of message boxes, file dialogs, the serial port's
    // reasons for failing) come from the system's translations, which a minimal installation
    // leaves out.
    for (const char* catalogue : {"qtbase_", "qtserialport_"}) {
        auto* qt = new QTranslator(QCoreApplication::instance());
        if (qt->load(QLatin1String(catalogue) + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt);
            s_qt << qt;
        } else {
            delete qt;
        }
    }
    return true;
}

QString current()
{
    return s_language;
}

} // namespace KivTranslation

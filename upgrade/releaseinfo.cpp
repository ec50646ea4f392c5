/*
 * Turns the server's release description into version numbers and the image's location. The
 * document is rejected first by size, before any parsing, then if it is not well-formed XML, then
 * if any required element is missing.
 */
#include "upgrade/releaseinfo.h"

#include <QDomDocument>
#include <QObject>

namespace {

// Parses the trimmed text as an unsigned base-10 number. Any text that fails, such as "1.2" or
// "abc", yields 0.
quint32 decimal(const QString& text)
{
    bool ok = false;
    const quint32 v = text.trimmed().toUInt(&ok, 10);
    return ok ? v : 0;
}

} // namespace

KivReleaseInfo::Result KivReleaseInfo::parse(const QByteArray& document, QString* error)
{
    // Checked before parsing, so an oversized body never reaches the DOM parser. A document of
    // exactly maxSize bytes is still accepted.
    if (document.size() > maxSize) {
        if (error)
            *error = QObject::tr("The release description is larger than %1 bytes.").arg(maxSize);
        return Result::TooLarge;
    }
    QDomDocument dom;
    QString message;
    int line = 0;
    int column = 0;
    // The true argument turns on namespace processing, so a prefixed name such as r:host is
    // matched by its local part.
    if (!dom.setContent(document, true, &message, &line, &column)) {
        if (error)
            *error = QObject::tr("Parse error at line %1, column %2:\n%3").arg(line).arg(column).arg(message);
        return Result::NotWellFormed;
    }
    // Only the root's first child element is searched. A root without child elements gives
    // MissingElement and leaves the error text untouched.
    const QDomElement release = dom.documentElement().firstChildElement();
    if (release.isNull())
        return Result::MissingElement;
    // With namespace processing an element's local name is its name without any prefix.
    auto text = [&release](const char* name, bool* found) {
        // Only direct children are scanned and the first match wins, so later duplicates of an
        // element are ignored.
        for (QDomElement e = release.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString local = e.localName().isEmpty() ? e.tagName() : e.localName();
            if (local == QLatin1String(name)) {
                *found = true;
                return e.text();
            }
        }
        *found = false;
        return QString();
    };
    bool found = false;
    QString v = text("majorversion", &found);
    if (!found)
        return Result::MissingElement;
    // The cast keeps the low 8 bits, so a majorversion of 300 becomes 44. The build number keeps
    // 16 bits the same way.
    major = quint8(decimal(v));
    v = text("minorversion", &found);
    if (!found)
        return Result::MissingElement;
    minor = quint8(decimal(v));
    v = text("buildversion", &found);
    if (!found)
        return Result::MissingElement;
    build = quint16(decimal(v));
    v = text("host", &found);
    if (!found)
        return Result::MissingElement;
    // Host, directory and file name are taken untrimmed, unlike the numbers.
    host = v;
    v = text("directory", &found);
    if (!found)
        return Result::MissingElement;
    directory = v;
    v = text("filename", &found);
    if (!found)
        return Result::MissingElement;
    fileName = v;
    return Result::Ok;
}

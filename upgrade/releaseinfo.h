#pragma once

#include <QByteArray>
#include <QString>

// The latest release as the firmware server describes it (the release description, a small XML
// document): the version and where its image lies.
struct KivReleaseInfo
{
    // A description larger than this is no description: a misbehaving server must not fill memory.
    static constexpr qint64 maxSize = 64 * 1024;

    quint8 major = 0;
    quint8 minor = 0;
    quint16 build = 0;
    QString host;
    QString directory;
    QString fileName;

    enum class Result { Ok, NotWellFormed, MissingElement, TooLarge };

    // Reads the six elements from the first child of the root (any order; others ignored). A text
    // that is no decimal number gives 0; numbers keep their low 8 or 16 bits. Fields read before
    // a missing element keep their new values. For a malformed document `error` gets the parser's
    // "Parse error at line %1, column %2:\n%3".
    Result parse(const QByteArray& document, QString* error = nullptr);

    QString versionText() const { return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build); }
};

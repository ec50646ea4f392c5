#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class QDataStream;
class KivAppModel;

// The "*.zor" settings file: twelve section records one after the other, no header, no version,
// no checksum. It is exchanged with other copies of the program, so its layout never changes: a
// big-endian QDataStream with default settings (every single-precision value as a double), 542
// bytes in all. The stream's version and precision are never set.
class KivSettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(KivSettingsFile)

public:
    static constexpr qint64 fileSize = 542;
    // Records 11 and 12, the coefficient tables the controller computes.
    static constexpr qint64 coefficientRecordsSize = 82 + 27;

    // "name.zor" stays; any other name (with another suffix or none) gets ".zor" appended.
    static QString withSuffix(const QString& fileName);

    // The whole file: records 1 to 10 from `pages`, 11 and 12 from `controller`.
    static QByteArray build(KivAppModel& pages, KivAppModel& controller);

    // Records 1 to 10, in the order they are read: the gimbal before the empty centre-set record.
    static void readPageRecords(QDataStream& stream, KivAppModel& model);
    // Records 11 and 12 into the model's coefficient sections.
    static void readCoefficientRecords(QDataStream& stream, KivAppModel& model);

    // Whether a complete file's records 11 and 12 hold anything: a file saved before the
    // controller's tables were read holds zeros there, which must never reach the controller.
    static bool holdsCoefficientTables(const QByteArray& bytes);

    // Copies the sections that the file carries from one model to another.
    static void copySections(const KivAppModel& from, KivAppModel& to);

    // The file's bytes, or an empty array and a one-line reason: a file that cannot be read or
    // is not exactly a settings file's size is refused whole, before anything uses it.
    static QByteArray load(const QString& path, QString* reason = nullptr);
    // Checks bytes already in memory the same way.
    static bool isComplete(const QByteArray& bytes, QString* reason = nullptr);

    // Writes the bytes through a temporary file that replaces `path` only once it is complete,
    // so a failed save neither leaves a truncated file nor spoils an existing one.
    static bool save(const QString& path, const QByteArray& bytes, QString* reason = nullptr);
};

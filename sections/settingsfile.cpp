/*
 * Builds, checks, loads and saves the settings file. build streams the twelve records from two
 * models, and readPageRecords and readCoefficientRecords read them back in two steps. load and
 * isComplete refuse any byte count other than fileSize. holdsCoefficientTables decides whether the
 * tail records carry anything. save writes through QSaveFile.
 */
#include "sections/settingsfile.h"

#include "model/appmodel.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString KivSettingsFile::withSuffix(const QString& fileName)
{
    // The suffix test is case-sensitive: "a.zor" is kept, while "a.ZOR" becomes "a.ZOR.zor" and
    // "a.txt" becomes "a.txt.zor".
    if (QFileInfo(fileName).suffix() == QLatin1String("zor"))
        return fileName;
    return fileName + QStringLiteral(".zor");
}

QByteArray KivSettingsFile::build(KivAppModel& pages, KivAppModel& controller)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Readers take records back by position, so this order fixes the layout. Here centre set is
    // written before gimbal, while readPageRecords reads gimbal first.
    for (KivCommand* record : std::initializer_list<KivCommand*>{
             &pages.autoPilot, &pages.notchSet, &pages.engine, &pages.headlock, &pages.offset, &pages.servoType,
             &pages.swashplate, &pages.flybarless, &pages.centerSet, &pages.gimbal, &controller.servoscof,
             &controller.gv1cof})
        out << *record;
    return bytes;
}

void KivSettingsFile::readPageRecords(QDataStream& stream, KivAppModel& model)
{
    for (KivCommand* record : std::initializer_list<KivCommand*>{
             &model.autoPilot, &model.notchSet, &model.engine, &model.headlock, &model.offset, &model.servoType,
             &model.swashplate, &model.flybarless, &model.gimbal, &model.centerSet})
        stream >> *record;
}

void KivSettingsFile::readCoefficientRecords(QDataStream& stream, KivAppModel& model)
{
    stream >> model.servoscof >> model.gv1cof;
}

bool KivSettingsFile::holdsCoefficientTables(const QByteArray& bytes)
{
    // Only a whole file is examined, so right() below always takes the tail of a full file.
    if (bytes.size() != fileSize)
        return false;
    // The last 82 + 27 = 109 bytes are records 11 and 12.
    const QByteArray tables = bytes.right(coefficientRecordsSize);
    // Any nonzero byte counts as holding tables; an all-zero tail gives false.
    return tables.count('\0') != tables.size();
}

void KivSettingsFile::copySections(const KivAppModel& from, KivAppModel& to)
{
    // These are the same twelve sections build writes.
    to.autoPilot = from.autoPilot;
    to.notchSet = from.notchSet;
    to.engine = from.engine;
    to.headlock = from.headlock;
    to.offset = from.offset;
    to.servoType = from.servoType;
    to.swashplate = from.swashplate;
    to.flybarless = from.flybarless;
    to.centerSet = from.centerSet;
    to.gimbal = from.gimbal;
    to.servoscof = from.servoscof;
    to.gv1cof = from.gv1cof;
}

namespace {

QString sizeReason(qint64 size)
{
    return KivSettingsFile::tr("it holds %1 bytes, but a settings file holds exactly %2 bytes")
        .arg(size)
        .arg(KivSettingsFile::fileSize);
}

} // namespace

bool KivSettingsFile::isComplete(const QByteArray& bytes, QString* reason)
{
    // Only the size is checked; the contents are not looked at.
    if (bytes.size() == fileSize)
        return true;
    if (reason)
        *reason = sizeReason(bytes.size());
    return false;
}

QByteArray KivSettingsFile::load(const QString& path, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return {};
    }
    // One byte more than a whole file is enough to tell a longer one.
    const QByteArray bytes = file.read(fileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        if (reason)
            *reason = file.errorString();
        return {};
    }
    // A short file yields fewer bytes; a longer one yields fileSize + 1 bytes.
    if (bytes.size() != fileSize) {
        if (reason)
            *reason = sizeReason(qMax<qint64>(file.size(), bytes.size()));
        return {};
    }
    return bytes;
}

bool KivSettingsFile::save(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    // The checks short-circuit in order. commit replaces path only after open succeeded and every
    // byte was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (reason)
            *reason = file.errorString();
        // Discards the temporary file so that path keeps its earlier contents.
        file.cancelWriting();
        return false;
    }
    return true;
}

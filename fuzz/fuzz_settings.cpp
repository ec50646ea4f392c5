// libFuzzer target: a settings file being imported. The bytes go the way an imported file goes
// up to the pages: the size check, the ten page records into a model of their own (as the page
// choice reads them), the coefficient tables into the application model and on to the frames
// that send them. Which pages then show the records is chosen in a dialog and is left out here;
// instead every section read from the file is encoded as a frame, as a page's WRITE would, and
// the file is exported again from what was read.

#include "model/appmodel.h"
#include "protocol/command.h"
#include "protocol/ver4factory.h"
#include "sections/settingsfile.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void mustEncode(KivCommand* command)
{
    const std::unique_ptr<KivCommand> owned(command);
    if (owned->toFrame().isEmpty())
        fail("a section read from a settings file does not encode");
}

// Reads a complete file into one model, as an import followed by a read of the pages would leave it.
void readAll(const QByteArray& bytes, KivAppModel& model)
{
    QDataStream stream(bytes);
    KivSettingsFile::readPageRecords(stream, model);
    KivSettingsFile::readCoefficientRecords(stream, model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString reason;
    if (!KivSettingsFile::isComplete(bytes, &reason)) {
        if (reason.isEmpty())
            fail("a refused file gives no reason");
        return 0;
    }

    static KivVer4Factory factory;
    KivAppModel file;
    QDataStream stream(bytes);
    KivSettingsFile::readPageRecords(stream, file);
    // The layout is fixed: whatever the values, the page records end where the tables begin.
    if (stream.device()->pos() != KivSettingsFile::fileSize - KivSettingsFile::coefficientRecordsSize)
        fail("the page records did not end where the coefficient tables begin");

    KivAppModel application;
    if (KivSettingsFile::holdsCoefficientTables(bytes)) {
        KivSettingsFile::readCoefficientRecords(stream, application);
        if (stream.status() != QDataStream::Ok || !stream.atEnd())
            fail("the coefficient tables did not end the file");
        mustEncode(factory.createServoscof(application.servoscof));
        mustEncode(factory.createGv1COF(application.gv1cof));
    }

    mustEncode(factory.createAutoPilot(file.autoPilot));
    mustEncode(factory.createNotchSet(file.notchSet));
    mustEncode(factory.createEngine(file.engine));
    mustEncode(factory.createHeadlock(file.headlock));
    mustEncode(factory.createOffset(file.offset));
    mustEncode(factory.createServoType(file.servoType));
    mustEncode(factory.createSwashplate(file.swashplate));
    mustEncode(factory.createFlybarless(file.flybarless));
    mustEncode(factory.createGimbal(file.gimbal));
    mustEncode(factory.createCenterSet(file.centerSet));

    // Exporting what an import read gives a whole file, and exporting its import again gives the
    // same file: a value that changes on every round would drift with each exchange.
    KivAppModel once;
    readAll(bytes, once);
    const QByteArray exported = KivSettingsFile::build(once, once);
    if (!KivSettingsFile::isComplete(exported))
        fail("an export after an import is not a whole settings file");
    KivAppModel twice;
    readAll(exported, twice);
    if (KivSettingsFile::build(twice, twice) != exported)
        fail("exporting an imported file twice gives two different files");
    return 0;
}

// libFuzzer target: the release description the firmware server sends. The bytes go through the
// same parse the update dialog uses; its result, not a message box, tells what was wrong.

#include "upgrade/releaseinfo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray document = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    KivReleaseInfo info;
    QString error;
    const KivReleaseInfo::Result result = info.parse(document, &error);
    const bool explained = result == KivReleaseInfo::Result::Ok || result == KivReleaseInfo::Result::MissingElement
                           || !error.isEmpty();
    if (!explained) {
        std::fprintf(stderr, "a refused release description gives no reason\n");
        std::abort();
    }
    // What the dialog shows and compares.
    (void)info.versionText();
    return 0;
}

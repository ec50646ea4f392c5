// libFuzzer target: the help document. The bytes are read into the entries and the lookup table
// the 10 ms poll uses; then every control an entry lists is looked up as the poll would.

#include "shell/helpdocument.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    KivHelpDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (!document.parse(bytes, &error, &line, &column)) {
        if (error.isEmpty() || !document.entries.isEmpty())
            fail("a malformed help document gives no reason or leaves entries");
        return 0;
    }
    for (const KivHelpEntry& entry : document.entries) {
        for (const KivHelpEntry::Control& c : entry.controls) {
            // A listed control always finds an entry that lists it, the first such.
            const KivHelpEntry* found = document.find(c.parent, c.name);
            if (!found || !found->control(c.parent, c.name))
                fail("a listed control finds no entry listing it");
            if (found > &entry)
                fail("a control finds a later entry than one listing it");
            (void)found->imageFor(c.value);
        }
    }
    return 0;
}

// libFuzzer target: the serial byte stream. Arbitrary bytes arrive in arbitrary reads, are
// parsed as the serial manager parses them (the kept tail plus the new read) and every section
// is applied to one model, as the communication controller does.
//
// Input: byte 0 says how many of the following bytes (0..15) are read sizes (each 1..256, used
// in turn); the rest is the stream. With no sizes the stream arrives in one read.

#include "model/appmodel.h"
#include "protocol/command.h"
#include "protocol/ver4factory.h"
#include "protocol/ver4parser.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t sizeCount = qMin<size_t>(data[0] % 16, size - 1);
    std::vector<size_t> readSizes;
    for (size_t i = 0; i < sizeCount; ++i)
        readSizes.push_back(size_t(data[1 + i]) + 1);
    const auto* stream = reinterpret_cast<const char*>(data + 1 + sizeCount);
    const size_t streamSize = size - 1 - sizeCount;

    static KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    KivAppModel model;
    QByteArray pending;
    size_t pos = 0;
    size_t turn = 0;
    while (pos < streamSize) {
        const size_t n = readSizes.empty() ? streamSize : qMin(readSizes[turn++ % readSizes.size()], streamSize - pos);
        pending.append(stream + pos, qsizetype(n));
        pos += n;
        const QList<KivCommand*> sections = parser.parseStream(pending);
        for (KivCommand* section : sections) {
            section->apply(&model);
            delete section;
        }
        // The kept tail is an unfinished frame at most: anything longer would grow without end.
        if (pending.size() >= KivVer4Parser::maxChannelFrameLength + 4) {
            std::fprintf(stderr, "kept %lld bytes after a read\n", static_cast<long long>(pending.size()));
            std::abort();
        }
    }
    return 0;
}

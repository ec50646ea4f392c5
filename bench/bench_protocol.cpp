// Prints the frame codec's speed: parser throughput over mixed frames and garbage, and data-block
// frames encoded per second. Figures only; nothing is asserted.

#include "protocol/sectionbuffer.h"
#include "protocol/sectionheader.h"
#include "protocol/ver4factory.h"
#include "protocol/ver4parser.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// A controller reply of `payloadSize` bytes (result byte included).
QByteArray reply(quint16 id, int payloadSize)
{
    KivSectionHeader h;
    h.setSync(KivSectionHeader::syncWord);
    h.setCommandId(id);
    char* buffer = nullptr;
    quint16 length = quint16(payloadSize);
    h.encode(buffer, length);
    QByteArray frame(buffer, length);
    delete[] buffer;
    frame.replace(30, payloadSize, QByteArray(payloadSize, char(1)));
    return frame;
}

double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

} // namespace

int main()
{
    // A buffer of about 8 MB: replies of the sizes the link sees, with garbage between them.
    const QList<QByteArray> frames{reply(0x102, 1), reply(0x20A, 28), reply(0x224, 50), reply(0x22A, 89),
                                   reply(0x21D, 9 + 12 * 12), reply(0x20C, 1)};
    QRandomGenerator rng(42);
    QByteArray stream;
    while (stream.size() < 8 * 1024 * 1024) {
        stream += frames[int(rng.bounded(frames.size()))];
        QByteArray garbage(int(rng.bounded(16)), 0);
        for (char& c : garbage)
            c = char(rng.bounded(256));
        stream += garbage;
    }

    KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    // Parse in port-sized reads of 3072 bytes, as the link delivers them.
    const int chunk = 3072;
    const int rounds = 5;
    qint64 sections = 0;
    const auto t0 = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        for (qint64 pos = 0; pos < stream.size(); pos += chunk) {
            const qint64 n = qMin<qint64>(chunk, stream.size() - pos);
            for (KivCommand* c : parser.parse(stream.constData() + pos, n)) {
                ++sections;
                delete c;
            }
        }
    }
    const auto t1 = Clock::now();
    const double mb = double(stream.size()) * rounds / (1024.0 * 1024.0);
    std::printf("parser: %.1f MB/s (%.2f MB parsed in 3072-byte reads, %lld sections, %.3f s)\n",
                mb / seconds(t0, t1), mb, static_cast<long long>(sections), seconds(t0, t1));

    // The link's own path: each read is appended to the port's pending bytes, which are parsed
    // and trimmed to what may still be an unfinished frame.
    qint64 streamSections = 0;
    QByteArray pending;
    const auto s0 = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        for (qint64 pos = 0; pos < stream.size(); pos += chunk) {
            pending.append(stream.constData() + pos, qMin<qint64>(chunk, stream.size() - pos));
            for (KivCommand* c : parser.parseStream(pending)) {
                ++streamSections;
                delete c;
            }
        }
    }
    const auto s1 = Clock::now();
    std::printf("parser as the link feeds it: %.1f MB/s (the same reads through the pending buffer, %lld sections, %.3f s)\n",
                mb / seconds(s0, s1), static_cast<long long>(streamSections), seconds(s0, s1));

    QByteArray data(256, 0x5A);
    const int blocks = 500000;
    qint64 bytes = 0;
    const auto t2 = Clock::now();
    for (int i = 0; i < blocks; ++i) {
        std::unique_ptr<KivSectionBuffer> block(factory.createBuffer(data.constData(), data.size(), 1));
        char* buffer = nullptr;
        quint16 length = 0;
        block->encode(buffer, length);
        bytes += length;
        delete[] buffer;
    }
    const auto t3 = Clock::now();
    std::printf("encoder: %.0f data-block frames/s (%d frames of %lld bytes, %.3f s)\n",
                blocks / seconds(t2, t3), blocks, static_cast<long long>(bytes / blocks), seconds(t2, t3));
    return 0;
}

#pragma once

#include "protocol/parser.h"

#include <QByteArray>

// Parser of protocol version 4 frames: sync word, 30-byte header, payload, 4-byte trailer.
class KivVer4Parser : public KivParser
{
public:
    // The largest length field a frame can carry: a data block or a full log line (30 + 257).
    // The channel list is the one reply of variable size; it may hold up to a whole port read
    // (3072 bytes with the trailer). A sync word announcing more, or less than a header, is
    // not a frame.
    static constexpr int maxFrameLength = 30 + 257;
    static constexpr int maxChannelFrameLength = 3072 - 4;
    static int maxLengthFor(quint16 commandId);
    static constexpr qint64 incomplete = -1;
    static constexpr qint64 falseSync = -2;

    // The sections of every complete frame in one chunk, in order; a frame cut off at the end
    // of the chunk is dropped.
    QList<KivCommand*> parse(const char* data, qint64 size) override;

    // The same over a stream: `pending` holds the bytes kept from earlier reads followed by the
    // new ones. Every complete frame is parsed, and `pending` keeps only the unfinished tail (a
    // frame still arriving, or the start of a sync word), never more than one largest frame.
    QList<KivCommand*> parseStream(QByteArray& pending);

    // First position at or after `from` where a sync word starts, or -1.
    static qint64 findSync(const char* data, qint64 size, qint64 from);

    // Parses the frame whose sync word starts at `pos`. Returns the position after its trailer,
    // `incomplete` when the chunk ends before the frame does, or `falseSync` when the length
    // field cannot belong to a frame. `section` receives what the factory made of it.
    qint64 parseFrame(const char* data, qint64 size, qint64 pos, KivCommand*& section);

private:
    QList<KivCommand*> parseFrames(const char* data, qint64 size, qint64& consumed);
};

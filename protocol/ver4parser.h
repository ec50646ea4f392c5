#pragma once

#include "protocol/parser.h"

// Parser of protocol version 4 frames: sync word, 30-byte header, payload, 4-byte trailer.
class KivVer4Parser : public KivParser
{
public:
    QList<KivCommand*> parse(const char* data, qint64 size) override;

    // First position at or after `from` where a sync word starts, or -1.
    static qint64 findSync(const char* data, qint64 size, qint64 from);

    // Parses the frame starting at `pos`. Returns the position after its trailer, or -1 when no
    // whole frame starts there (length below 30, or the frame runs past the end of the chunk).
    // `section` receives what the factory made of it (possibly nothing).
    qint64 parseFrame(const char* data, qint64 size, qint64 pos, KivCommand*& section);
};

/*
 * Encodes and decodes a firmware block as one flag byte then 256 data bytes, both through the same
 * wire template.
 */
#include "protocol/sectionbuffer.h"

#include <algorithm>

KivSectionBuffer::KivSectionBuffer(KivCommand* header) : KivDecorator(header)
{
    // Blocks go out 10 ms apart instead of the default 200.
    setInterval(10);
}

int KivSectionBuffer::encode(char*& buffer, quint16& length)
{
    return encodeFrame(buffer, length, payloadSize, [this](KivLeWriter& w) { wire(w); });
}

void KivSectionBuffer::decode(const char* data, quint16 length)
{
    KivLeReader r(data, length);
    wire(r);
}

void KivSectionBuffer::setData(const char* data, qint64 length)
{
    m_data.fill(0);
    if (data && length > 0)
        std::copy(data, data + std::min<qint64>(length, dataSize), m_data.begin());
}

#pragma once

#include "protocol/command.h"

#include <array>

// One 256-byte block of a firmware image (command 0x235). The block's index travels in the
// header's sequence field, set by the transfer after the factory made the command.
class KivSectionBuffer : public KivDecorator
{
public:
    static constexpr int dataSize = 256;
    static constexpr int payloadSize = 1 + dataSize;

    explicit KivSectionBuffer(KivCommand* header);

    int encode(char*& buffer, quint16& length) override;
    void decode(const char* data, quint16 length) override;

    quint8 chunkFlag() const { return m_chunkFlag; }
    void setChunkFlag(quint8 v) { m_chunkFlag = v; }
    const std::array<quint8, dataSize>& data() const { return m_data; }
    // Takes the first min(length, 256) bytes; the rest of the block is zero.
    void setData(const char* data, qint64 length);

private:
    template <typename Io> void wire(Io& io) { io(m_chunkFlag)(m_data); }

    quint8 m_chunkFlag = 0;
    std::array<quint8, dataSize> m_data{};
};

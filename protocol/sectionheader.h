/*
 * Represents the 30-byte frame header, the layer that allocates the frame buffer and writes the
 * trailer for every section that wraps it. Its setters and getters are the real storage that
 * KivDecorator forwards to. Its copy constructor lets a received header be duplicated into a new
 * section tree.
 */
#pragma once

#include "protocol/command.h"

#include <array>

// The 30 header bytes of a frame as an object: the innermost layer of every command.
class KivSectionHeader : public KivCommand
{
public:
    static constexpr int headerSize = 30;
    // Four trailer bytes follow header and payload; sealChecksum returns -1 for a buffer shorter
    // than this.
    static constexpr int trailerSize = 4;
    static constexpr quint32 syncWord = 0xAA55AA55u;

    KivSectionHeader() = default;
    KivSectionHeader(const KivSectionHeader& other) = default;

    void writeTo(QDataStream& stream) override;
    void readFrom(QDataStream& stream) override;
    int encode(char*& buffer, quint16& length) override;
    // Does nothing: the header's fields come from its setters or a copy, so a bare header wrapped
    // in a result ignores the bytes after the verdict.
    void decode(const char*, quint16) override {}
    void apply(KivAppModel* model) override;

    void setSync(quint32 v) override { m_sync = v; }
    void setTag(quint8 v) override { m_tag = v; }
    void setSequence(quint16 v) override { m_sequence = v; }
    void setFlags(quint16 v) override { m_flags = v; }
    void setInfo(const quint8* v) override;
    void setLength(quint16 v) override { m_length = v; }
    void setChecksum(quint32 v) override { m_checksum = v; }
    void setCommandId(quint16 v) override { m_commandId = v; }
    void setSpare(quint8 v) override { m_spare = v; }
    quint32 sync() const override { return m_sync; }
    quint8 tag() const override { return m_tag; }
    quint16 sequence() const override { return m_sequence; }
    quint16 flags() const override { return m_flags; }
    const quint8* info() const override { return m_info.data(); }
    quint16 length() const override { return m_length; }
    quint32 checksum() const override { return m_checksum; }
    quint16 commandId() const override { return m_commandId; }
    quint8 spare() const override { return m_spare; }
    int sealChecksum(char* buffer, quint16 length) override;

    // The trailer value for a complete frame buffer of `length` bytes.
    static quint8 checksumOf(const char* buffer, quint16 length);

private:
    quint32 m_sync = 0;
    quint8 m_tag = 0;
    quint16 m_sequence = 0;
    quint16 m_flags = 0;
    std::array<quint8, 16> m_info{};
    // Header plus payload size, without the trailer.
    quint16 m_length = 0;
    quint32 m_checksum = 0;
    quint16 m_commandId = 0;
    quint8 m_spare = 0;
};

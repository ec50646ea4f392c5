#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

// The controller's firmware loader: takes the image block by block and keeps it, so a test can
// compare it with what was sent.
class KivSimLoader
{
public:
    // Stores one data block (payload: chunk flag, 256 bytes) at its index; returns the result
    // byte the loader answers with.
    quint8 takeBlock(quint16 index, const QByteArray& payload);
    void reset();

    QByteArray image() const { return m_image; }
    // The index of every block that came in, in arrival order (refused ones too): a block sent
    // twice or out of order shows here even when the image ends up right.
    const QList<quint16>& blockOrder() const { return m_order; }
    int blocksReceived() const { return m_blocks; }
    quint8 lastChunkFlag() const { return m_chunkFlag; }
    bool ended() const { return m_ended; }
    void setEnded() { m_ended = true; }

    // The result of every block (0 success, 1 failure) and the index of a block that fails.
    quint8 blockResult = 0;
    int failingBlock = -1;

private:
    QByteArray m_image;
    QList<quint16> m_order;
    int m_blocks = 0;
    quint8 m_chunkFlag = 0;
    bool m_ended = false;
};

/*
 * Stores firmware blocks at index times 256 in a growing image, recording every arrival first.
 */
#include "sim/loader.h"

quint8 KivSimLoader::takeBlock(quint16 index, const QByteArray& payload)
{
    ++m_blocks;
    m_order.append(index);
    if (index == failingBlock)
        return 1;
    if (!payload.isEmpty())
        m_chunkFlag = quint8(payload[0]);
    const QByteArray data = payload.mid(1, 256);
    // Index 2 lands at bytes 512 to 767; any gap before it stays zero.
    const qint64 at = qint64(index) * 256;
    if (m_image.size() < at + data.size())
        m_image.resize(at + data.size(), '\0');
    m_image.replace(at, data.size(), data);
    return blockResult;
}

void KivSimLoader::reset()
{
    // blockResult and failingBlock survive a reset.
    m_image.clear();
    m_order.clear();
    m_blocks = 0;
    m_chunkFlag = 0;
    m_ended = false;
}

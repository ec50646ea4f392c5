/*
 * Puts the 30-byte header on the wire and seals the trailer checksum. For a received reply, it
 * copies the header's identifier, flag bits and info bytes into the application model. encode
 * fixes the wire field order; writeTo and readFrom use a different order of their own, which must
 * stay identical between the two.
 */
#include "protocol/sectionheader.h"

#include "model/appmodel.h"
#include "protocol/commandids.h"

#include <QDataStream>
#include <QString>

#include <algorithm>

void KivSectionHeader::setInfo(const quint8* v)
{
    if (v)
        std::copy(v, v + m_info.size(), m_info.begin());
}

void KivSectionHeader::writeTo(QDataStream& s)
{
    s << m_length << m_checksum << m_commandId;
    for (quint8 b : m_info)
        s << b;
    s << m_spare << m_flags << m_sync << m_tag << m_sequence;
}

void KivSectionHeader::readFrom(QDataStream& s)
{
    s >> m_length >> m_checksum >> m_commandId;
    for (quint8& b : m_info)
        s >> b;
    s >> m_spare >> m_flags >> m_sync >> m_tag >> m_sequence;
}

int KivSectionHeader::encode(char*& buffer, quint16& length)
{
    // The length field counts header plus payload but not the trailer: a 257-byte payload gives
    // 287 here and a 291-byte buffer.
    m_length = quint16(headerSize + length);
    length = quint16(m_length + trailerSize);
    buffer = new char[length]();
    KivLeWriter w(buffer, headerSize);
    w(m_sync)(m_length)(m_tag)(m_sequence)(m_commandId)(m_flags)(m_spare)(m_info);
    // Sealed here so that a bare header sent as a request is a complete frame; a section seals
    // again once its payload is in place.
    sealChecksum(buffer, length);
    return headerSize;
}

quint8 KivSectionHeader::checksumOf(const char* buffer, quint16 length)
{
    // XORs bytes 4 through length/4 + 2: for a 34-byte frame that is bytes 4 to 10, and for a
    // 291-byte frame bytes 4 to 74.
    const int k = length / 4;
    quint8 x = 0;
    for (int i = 4; i <= k + 2 && i < length; ++i)
        x ^= quint8(buffer[i]);
    return x;
}

int KivSectionHeader::sealChecksum(char* buffer, quint16 length)
{
    if (!buffer || length < trailerSize)
        return -1;
    const quint8 x = checksumOf(buffer, length);
    // The first three trailer bytes are always zero; only the last one carries the checksum.
    buffer[length - 4] = 0;
    buffer[length - 3] = 0;
    buffer[length - 2] = 0;
    buffer[length - 1] = char(x);
    return 0;
}

void KivSectionHeader::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->lastReplyId = m_commandId;
    switch (m_commandId) {
    case KivCmd::CMDID_SCAN_ACK:
        model->lastAckText = QStringLiteral("CMDID_SCAN_ACK");
        model->scanAckValue = m_tag;
        break;
    case KivCmd::CMDID_LOG:
        model->lastAckText = QStringLiteral("CMDID_LOG");
        model->continueFlag = 0;
        break;
    case KivCmd::CMDID_AUTOPILOT_REQUEST_ACK:
        model->lastAckText = QStringLiteral("CMDID_AUTOPILOT_REQUEST_ACK");
        break;
    default:
        model->lastAckText = QStringLiteral("OTHER_ACK:") + QString::number(m_commandId);
        break;
    }
    // KivSectionResult::apply sets resultCode before calling this, so resultCommandId follows only
    // replies whose verdict is 0.
    if (model->resultCode == 0)
        model->resultCommandId = m_commandId;

    // Example: flags 0xA485 give fblOn 1, governorControl 0, controlMode 1, headHold 1 and
    // gyroGain 5.
    model->fblOn = (m_flags >> 13) & 1;
    model->governorControl = (m_flags >> 12) & 1;
    model->controlMode = (m_flags >> 10) & 3;
    model->headHold = (m_flags >> 7) & 1;
    model->gyroGain = m_flags & 0x7F;

    if (m_commandId != KivCmd::CMDID_LOG) {
        model->versionMajor = m_info[0];
        model->versionMinor = m_info[1];
        // The build number is big-endian: bytes 0x01 and 0x2C give 300.
        model->versionBuild = quint16(m_info[2] * 256 + m_info[3]);
        model->firmwareText.clear();
        // A zero byte ends the identifier: a shorter one is padded with zeros.
        for (int i = 4; i < 12 && m_info[i] != 0; ++i)
            model->firmwareText.append(QChar(m_info[i]));
        model->errorCode = m_info[12];
    }

    model->notify({2, 6, 0});
    model->updateView(model->wizardMode ? 26 : 12);
}

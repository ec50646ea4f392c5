#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the controller puts in every header: the status word and the info area.
struct KivSimStatus
{
    quint8 versionMajor = 1;
    quint8 versionMinor = 4;
    quint16 versionBuild = 2012;
    QByteArray hardwareId = "ZOR1-SIM";
    quint8 errorCode = 0;
    quint8 flightMode = 0; // 0 MANU, 1 AUTO, 2 ATTI, 3 F.S.
    quint8 gyroGain = 75;  // percent, 0 to 127
    bool headHold = true;
    bool governor = true;
    bool flybarlessOn = true;

    quint16 statusWord() const;
    QByteArray info() const;
};

// One frame the PC sent, as the controller sees it.
struct KivSimFrame
{
    QByteArray bytes; // the whole frame
    quint16 commandId = 0;
    quint16 sequence = 0;
    quint16 flags = 0;
    QByteArray payload;
    quint32 trailer = 0;    // the checksum trailer as sent, big-endian
    bool checksumOk = true; // the trailer matches the frame
};

namespace KivSimFrames {

// A reply frame: header with status and info, result byte (unless `withResult` is false, as
// for a log line), payload and checksum trailer.
QByteArray reply(quint16 commandId, const KivSimStatus& status, quint8 result, const QByteArray& payload,
                 bool withResult = true);

// The checksum trailer that a complete frame (header, payload and trailer) must carry: the
// exclusive-or of the bytes from offset 4 up to offset (frame size / 4) + 2. Computed here on its
// own, not by the program's encoder, so that a fault in the encoder shows as a mismatch.
quint32 checksumOf(const QByteArray& frame);

// Takes every complete frame out of `buffer`, leaving an unfinished one; garbage is dropped.
// Each frame's trailer is checked against checksumOf.
QList<KivSimFrame> take(QByteArray& buffer);

} // namespace KivSimFrames

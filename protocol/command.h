#pragma once

#include <QByteArray>
#include <QtGlobal>

class QDataStream;
class KivAppModel;

// The object form of one frame. Every frame, sent or received, is a small tree of these: a header,
// wrapped by the section that carries its payload, wrapped (when received) by the result.
class KivCommand
{
public:
    KivCommand() = default;
    virtual ~KivCommand();

    virtual void writeTo(QDataStream& stream);
    virtual void readFrom(QDataStream& stream);
    // Allocates the frame into `buffer` (the caller releases it with delete[]); `length` goes in
    // as the payload size and comes out as the frame size. Returns the end of the payload, or -1.
    virtual int encode(char*& buffer, quint16& length) = 0;
    virtual void decode(const char* data, quint16 length) = 0;
    virtual void apply(KivAppModel* model);

    virtual void setSync(quint32) {}
    virtual void setTag(quint8) {}
    virtual void setSequence(quint16) {}
    virtual void setFlags(quint16) {}
    virtual void setInfo(const quint8*) {}
    virtual void setLength(quint16) {}
    virtual void setChecksum(quint32) {}
    virtual void setCommandId(quint16) {}
    virtual void setSpare(quint8) {}
    virtual quint32 sync() const { return 0xFFFFFFFFu; }
    virtual quint8 tag() const { return 0xFF; }
    virtual quint16 sequence() const { return 0xFFFF; }
    virtual quint16 flags() const { return 0xFFFF; }
    virtual const quint8* info() const { return nullptr; }
    virtual quint16 length() const { return 0xFFFF; }
    virtual quint32 checksum() const { return 0xFFFFFFFFu; }
    virtual quint16 commandId() const { return 0xFFFF; }
    virtual quint8 spare() const { return 0xFF; }
    virtual int sealChecksum(char* buffer, quint16 length);

    // Milliseconds the command tick waits after this command was sent.
    qint32 interval() const { return m_interval; }
    void setInterval(qint32 ms) { m_interval = ms; }

    // The whole frame as bytes, empty when the command cannot be encoded.
    QByteArray toFrame();

protected:
    KivCommand(const KivCommand&) = default;
    KivCommand& operator=(const KivCommand&) = default;

private:
    qint32 m_interval = 200;
};

// Wraps one inner command (owned) and passes the header accessors through to it, so a section
// answers commandId(), flags() and the rest with its header's values through any number of layers.
class KivDecorator : public KivCommand
{
public:
    explicit KivDecorator(KivCommand* inner);
    ~KivDecorator() override;
    KivDecorator(const KivDecorator&) = delete;

    void setSync(quint32 v) override { m_inner->setSync(v); }
    void setTag(quint8 v) override { m_inner->setTag(v); }
    void setSequence(quint16 v) override { m_inner->setSequence(v); }
    void setFlags(quint16 v) override { m_inner->setFlags(v); }
    void setInfo(const quint8* v) override { m_inner->setInfo(v); }
    void setLength(quint16 v) override { m_inner->setLength(v); }
    void setChecksum(quint32 v) override { m_inner->setChecksum(v); }
    void setCommandId(quint16 v) override { m_inner->setCommandId(v); }
    quint32 sync() const override { return m_inner->sync(); }
    quint8 tag() const override { return m_inner->tag(); }
    quint16 sequence() const override { return m_inner->sequence(); }
    quint16 flags() const override { return m_inner->flags(); }
    const quint8* info() const override { return m_inner->info(); }
    quint16 length() const override { return m_inner->length(); }
    quint32 checksum() const override { return m_inner->checksum(); }
    quint16 commandId() const override { return m_inner->commandId(); }

    KivCommand* inner() const { return m_inner; }

protected:
    // Assigning a section copies its values only: the wrapped header and the interval stay.
    KivDecorator& operator=(const KivDecorator&) { return *this; }

    // The shared steps of every section's encode: header, payload written by `writePayload`
    // into exactly `payloadSize` bytes, checksum trailer.
    template <typename WritePayload>
    int encodeFrame(char*& buffer, quint16& length, quint16 payloadSize, WritePayload writePayload);

private:
    KivCommand* m_inner;
};

QDataStream& operator<<(QDataStream& stream, KivCommand& command);
QDataStream& operator>>(QDataStream& stream, KivCommand& command);

#include "protocol/bytecodec.h"

template <typename WritePayload>
int KivDecorator::encodeFrame(char*& buffer, quint16& length, quint16 payloadSize, WritePayload writePayload)
{
    length = payloadSize;
    const int offset = m_inner->encode(buffer, length);
    if (offset < 0)
        return -1;
    KivLeWriter writer(buffer + offset, payloadSize);
    writePayload(writer);
    m_inner->sealChecksum(buffer, length);
    return offset + payloadSize;
}

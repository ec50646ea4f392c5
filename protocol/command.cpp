/*
 * Holds what every command layer shares. The interval crosses QDataStream as an unsigned 32-bit
 * value, and the base apply and checksum do nothing. Each decorator deletes the layer it wraps, so
 * freeing the outermost layer frees the whole tree.
 */
#include "protocol/command.h"

#include <QDataStream>

KivCommand::~KivCommand() = default;

void KivCommand::writeTo(QDataStream& stream)
{
    stream << quint32(m_interval);
}

void KivCommand::readFrom(QDataStream& stream)
{
    quint32 v = 0;
    stream >> v;
    m_interval = qint32(v);
}

void KivCommand::apply(KivAppModel*) {}

int KivCommand::sealChecksum(char*, quint16)
{
    return -1;
}

QByteArray KivCommand::toFrame()
{
    // Length 0 goes in as the payload size, so a bare header yields its 34-byte frame; after a
    // failed encode the frame stays empty and delete[] still frees any buffer.
    char* buffer = nullptr;
    quint16 length = 0;
    QByteArray frame;
    if (encode(buffer, length) >= 0 && buffer)
        frame = QByteArray(buffer, length);
    delete[] buffer;
    return frame;
}

KivDecorator::KivDecorator(KivCommand* inner) : m_inner(inner)
{
    Q_ASSERT(inner);
}

KivDecorator::~KivDecorator()
{
    delete m_inner;
}

QDataStream& operator<<(QDataStream& stream, KivCommand& command)
{
    command.writeTo(stream);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, KivCommand& command)
{
    command.readFrom(stream);
    return stream;
}

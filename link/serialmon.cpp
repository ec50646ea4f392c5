#include "link/serialmon.h"

#include "link/serialmanager.h"

#include <cstring>

KivSerialMon::KivSerialMon(QSerialPort* port, KivSerialManager* manager)
    : m_port(port), m_name(port->portName()), m_manager(manager)
{
    m_replyTimer.setInterval(replyTimeout);
    m_replyTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_replyTimer, &QTimer::timeout, this, &KivSerialMon::slotTimeout);
}

KivSerialMon::~KivSerialMon()
{
    delete m_port;
}

void KivSerialMon::armTimeout()
{
    if (!m_replyTimer.isActive())
        m_replyTimer.start();
}

void KivSerialMon::stopTimeout()
{
    m_replyTimer.stop();
}

// Reads everything there is, in chunks of at most 3072 bytes: a chunk left unread would wait
// for the next arrival of bytes to be noticed.
void KivSerialMon::receive()
{
    do {
        char* buffer = new char[readSize];
        std::memset(buffer, 0, readSize);
        const qint64 n = m_port->read(buffer, readSize);
        emit msgParseCommand(buffer, n > 0 ? n : 0);
        if (n <= 0)
            break;
    } while (m_port->isOpen() && m_port->bytesAvailable() > 0);
}

void KivSerialMon::slotTimeout()
{
    m_replyTimer.stop();
    m_manager->portTimeout(this);
}

void KivSerialMon::reportClose()
{
    m_pending.clear();
}

// A port whose device went away (unplugged, or a pseudo-terminal whose other end closed) fails
// its reads with a resource or read error; it is treated as a port that stopped answering, at
// once, instead of after the reply time-out.
void KivSerialMon::reportError(QSerialPort::SerialPortError error)
{
    if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) && m_port->isOpen()) {
        m_replyTimer.stop();
        m_manager->portTimeout(this);
    }
}

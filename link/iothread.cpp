/*
 * Opens queued serial ports in a worker thread and records one outcome per port, in queue order.
 */
#include "link/iothread.h"

bool KivPortOpener::open(QSerialPort* port, QSerialPort::SerialPortError& error, QString& reason)
{
    if (port->open(QIODevice::ReadWrite))
        return true;
    error = port->error();
    reason = port->errorString();
    return false;
}

void KivIOThread::addPort(QSerialPort* port)
{
    if (!port)
        return;
    m_home = port->thread();
    port->moveToThread(this);
    m_ports.append(port);
}

void KivIOThread::run()
{
    m_outcomes.clear();
    for (QSerialPort* port : m_ports) {
        Outcome outcome;
        outcome.portName = port->portName();
        outcome.opened = m_opener->open(port, outcome.error, outcome.errorString);
        // The port goes home whether it opened or not, before its outcome is recorded.
        port->moveToThread(m_home);
        m_outcomes.append(outcome);
    }
    // The queue empties after each run, so each addPort leads to one open.
    m_ports.clear();
}

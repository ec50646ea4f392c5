#include "link/iothread.h"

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
        outcome.opened = port->open(QIODevice::ReadWrite);
        if (!outcome.opened) {
            outcome.error = port->error();
            outcome.errorString = port->errorString();
        }
        port->moveToThread(m_home);
        m_outcomes.append(outcome);
    }
    m_ports.clear();
}

#pragma once

// An echo socket seam for the firmware server check: answers every request, or none, and never
// sends a packet anywhere.

#include "upgrade/networkmonitor.h"

#include <QThread>

#include <atomic>
#include <memory>

namespace TestSupport {

// An echo socket that answers every request (after `delayMs`), or none, and sends nothing.
class FakeEchoSocket : public KivEchoSocket
{
public:
    struct Log
    {
        std::atomic<int> sent{0};
    };
    FakeEchoSocket(bool answers, std::shared_ptr<Log> log, int delayMs = 0, bool opens = true)
        : m_answers(answers), m_log(std::move(log)), m_delay(delayMs), m_opens(opens) {}
    QString open() override { return m_opens ? QString() : QStringLiteral("socket()"); }
    bool send(const QByteArray& packet, quint32) override
    {
        m_last = packet;
        ++m_log->sent;
        m_pending = true;
        return true;
    }
    int waitReadable(int ms) override
    {
        if (!m_answers || !m_pending)
            return 0; // a never-answering host: the time-out, without waiting it out
        if (m_delay > 0)
            QThread::msleep(qMin(m_delay, ms));
        return 1;
    }
    QByteArray receive(bool* ok, quint32* source) override
    {
        *ok = true;
        *source = 0x7F000001;
        m_pending = false;
        QByteArray reply = m_last;
        reply[0] = 0; // echo reply
        return reply;
    }
    bool includesIpHeader() const override { return false; }
    bool close() override { return true; }

private:
    bool m_answers;
    std::shared_ptr<Log> m_log;
    int m_delay;
    bool m_opens;
    QByteArray m_last;
    bool m_pending = false;
};

inline KivNetworkMonitor::SocketFactory fakeSockets(bool answers, std::shared_ptr<FakeEchoSocket::Log> log, int delayMs = 0, bool opens = true)
{
    return [=] { return std::make_unique<FakeEchoSocket>(answers, log, delayMs, opens); };
}


} // namespace TestSupport

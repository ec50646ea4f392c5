/*
 * Creates a pseudo-terminal and passes its traffic through as raw bytes. `open` makes the master
 * side, opens the slave once itself to keep it alive, sets raw mode, and watches the master for
 * readable data. `readMaster` drains everything readable and emits it as `received`. `close`
 * retires the slave keeper rather than closing it, and the keeper is freed only when the next
 * terminal is open or the object is destroyed.
 */
#include "sim/pty.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

KivSimPty::KivSimPty(QObject* parent) : QObject(parent) {}

KivSimPty::~KivSimPty()
{
    // `close` only retires the keeper, so the retired descriptor is released here.
    close();
    if (m_retiredKeeper >= 0)
        ::close(m_retiredKeeper);
}

bool KivSimPty::open()
{
    close();
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    char name[128] = {};
    // The calls short-circuit, so `errno` comes from the first step that failed. A master that was
    // opened is closed again before returning.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
        m_error = QString::fromLocal8Bit(strerror(errno));
        if (master >= 0)
            ::close(master);
        return false;
    }
    const int keeper = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (keeper < 0) {
        m_error = QString::fromLocal8Bit(strerror(errno));
        ::close(master);
        return false;
    }
    // Raw bytes both ways: no echo, no line editing, no CR/LF translation.
    termios tio{};
    tcgetattr(keeper, &tio);
    cfmakeraw(&tio);
    // Raw mode is set on the slave side, the side the program opens as its port.
    tcsetattr(keeper, TCSANOW, &tio);

    // The old keeper is let go only now, after the new terminal already holds its own number.
    if (m_retiredKeeper >= 0)
        ::close(m_retiredKeeper);
    m_retiredKeeper = -1;
    m_master = master;
    m_slaveKeeper = keeper;
    m_path = QString::fromLocal8Bit(name);
    // The notifier runs on the event loop, so bytes arrive as `received` signals and are never
    // polled.
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &KivSimPty::readMaster);
    return true;
}

void KivSimPty::close()
{
    // The notifier may be the one whose signal is running right now: let it go later.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
    }
    m_notifier = nullptr;
    if (m_slaveKeeper >= 0) {
        if (m_retiredKeeper >= 0)
            ::close(m_retiredKeeper);
        m_retiredKeeper = m_slaveKeeper;
    }
    if (m_master >= 0)
        ::close(m_master);
    m_slaveKeeper = -1;
    m_master = -1;
}

bool KivSimPty::write(const QByteArray& bytes)
{
    if (m_master < 0)
        return false;
    qint64 done = 0;
    while (done < bytes.size()) {
        // Writes can be partial, so the loop advances by the count written until all bytes are
        // out. The master is non-blocking, so a full buffer ends the loop with an error instead of
        // stalling.
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false; // the pty's buffer is full: nobody is reading the port
        }
        done += n;
    }
    return true;
}

void KivSimPty::readMaster()
{
    char buffer[4096];
    for (;;) {
        // The loop keeps reading until the non-blocking read returns nothing or fails. One
        // notifier activation therefore drains everything already waiting.
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            emit received(QByteArray(buffer, int(n)));
            if (m_master < 0) // a receiver closed the port
                return;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return;
    }
}

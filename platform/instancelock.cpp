/*
 * Takes a non-blocking exclusive flock on a file with the given name. The descriptor stays open
 * for the object's lifetime, and closing it in the destructor releases the lock.
 */
#include "platform/instancelock.h"

#include <QDir>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString KivInstanceLock::defaultDirectory()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

KivInstanceLock::KivInstanceLock(const QString& name, const QString& directory)
{
    const QString dir = directory.isEmpty() ? defaultDirectory() : directory;
    QDir().mkpath(dir);
    m_path = QDir(dir).filePath(name);
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        // Without a place for the lock the program still runs: better than refusing to start.
        m_acquired = true;
        return;
    }
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting, which leaves acquired
    // false.
    m_acquired = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

KivInstanceLock::~KivInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

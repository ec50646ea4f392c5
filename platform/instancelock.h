#pragma once

#include <QString>

// Lets only one copy of the program run per user: an exclusive lock on a file named after the
// lock in the user's runtime directory. The kernel drops the lock when the process ends, however
// it ends, so a crashed copy never blocks the next start.
class KivInstanceLock
{
public:
    explicit KivInstanceLock(const QString& name = QStringLiteral("ZORDOREDAZID"), const QString& directory = {});
    ~KivInstanceLock();
    KivInstanceLock(const KivInstanceLock&) = delete;
    KivInstanceLock& operator=(const KivInstanceLock&) = delete;

    // False when another copy holds the lock.
    bool acquired() const { return m_acquired; }
    QString path() const { return m_path; }

    static QString defaultDirectory();

private:
    QString m_path;
    int m_fd = -1;
    bool m_acquired = false;
};

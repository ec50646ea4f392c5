#include "link/portenumerator.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QSerialPortInfo>

#include <sys/stat.h>
#include <time.h>

namespace {

// Change time of the device directory in nanoseconds since the epoch; -1 when it cannot be read
// (the list is then always taken afresh).
qint64 devicesStamp()
{
    struct stat info{};
    if (::stat("/dev", &info) != 0)
        return -1;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A device node appears before the device manager has recorded what the device is; until this
// long after the last change of the directory the list is taken on every call.
constexpr qint64 settleNs = 2000000000;

// The machine's ports as last listed, shared by all enumerators. Listing them walks the system's
// device records (tens of milliseconds), and while no controller answers the scan asks ten times
// a second; a new or removed device changes the device directory, so the list is taken again only
// after such a change.
QMutex s_systemMutex;
QList<KivPortDescription> s_systemPorts;
qint64 s_devicesStamp = -1; // the device directory's change time when they were listed
qint64 s_listedAt = 0;      // when they were listed, on the same clock

QList<KivPortDescription> systemPorts()
{
    QMutexLocker lock(&s_systemMutex);
    const qint64 stamp = devicesStamp();
    if (stamp < 0 || stamp != s_devicesStamp || s_listedAt - stamp < settleNs) {
        // Stamped before listing: a device that appears while the list is taken changes the
        // directory again, and the next call lists anew.
        s_devicesStamp = stamp;
        s_listedAt = nowNs();
        s_systemPorts.clear();
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            s_systemPorts.append({info.portName(), info.systemLocation(), info.description(), QStringLiteral("system")});
    }
    return s_systemPorts;
}

} // namespace

void KivSerialPortEnumerator::addPort(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    if (!path.isEmpty() && !m_added.contains(path))
        m_added.append(path);
}

void KivSerialPortEnumerator::removePort(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    m_added.removeAll(path);
}

QStringList KivSerialPortEnumerator::addedPorts() const
{
    QMutexLocker lock(&m_mutex);
    return m_added;
}

QList<KivPortDescription> KivSerialPortEnumerator::ports() const
{
    QList<KivPortDescription> list;
    if (m_system)
        list = systemPorts();
    for (const QString& path : addedPorts()) {
        const bool listed = std::any_of(list.cbegin(), list.cend(),
                                        [&path](const KivPortDescription& d) { return d.physName == path; });
        if (!listed && QFileInfo::exists(path))
            list.append({path, path, path, QStringLiteral("added")});
    }
    return list;
}

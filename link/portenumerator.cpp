#include "link/portenumerator.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QSerialPortInfo>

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
    if (m_system) {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            list.append({info.portName(), info.systemLocation(), info.description(), QStringLiteral("system")});
    }
    for (const QString& path : addedPorts()) {
        const bool listed = std::any_of(list.cbegin(), list.cend(),
                                        [&path](const KivPortDescription& d) { return d.physName == path; });
        if (!listed && QFileInfo::exists(path))
            list.append({path, path, path, QStringLiteral("added")});
    }
    return list;
}

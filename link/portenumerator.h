#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

// One serial port as the enumerator lists it.
struct KivPortDescription
{
    QString portName;   // what the port is opened by
    QString physName;   // the device path
    QString friendName; // the description a user would recognise
    QString enumName;   // who listed it
};

// Lists the serial ports to probe. Called from the port-scan thread, so it must be thread-safe.
class KivPortEnumerator
{
public:
    virtual ~KivPortEnumerator() = default;
    virtual QList<KivPortDescription> ports() const = 0;
};

// The machine's serial ports (QSerialPortInfo) followed by ports added by name: the ones given
// on the command line and the demo controller's pseudo-terminal, which the system enumerator
// never lists. An added port is listed only while its device exists.
class KivSerialPortEnumerator : public KivPortEnumerator
{
public:
    explicit KivSerialPortEnumerator(bool includeSystemPorts = true) : m_system(includeSystemPorts) {}

    void addPort(const QString& path);
    void removePort(const QString& path);
    QStringList addedPorts() const;

    QList<KivPortDescription> ports() const override;

private:
    const bool m_system;
    mutable QMutex m_mutex;
    QStringList m_added;
};

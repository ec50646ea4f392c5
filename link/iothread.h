#pragma once

#include <QSerialPort>
#include <QThread>

#include <memory>

// Opens one port for the open thread. The default opens it for reading and writing; tests put
// one in its place to make a port fail as it would on a machine (a permission error, say).
class KivPortOpener
{
public:
    virtual ~KivPortOpener() = default;
    // Runs in the open thread. On failure fills `error` and `reason`.
    virtual bool open(QSerialPort* port, QSerialPort::SerialPortError& error, QString& reason);
};

// Opens the handed ports off the GUI thread; reports through finished(). A port object is
// moved to this thread to be opened in it and handed back to its home thread before
// finished(): no port is ever touched by two threads at once.
class KivIOThread : public QThread
{
    Q_OBJECT

public:
    struct Outcome
    {
        QString portName;
        bool opened = false;
        QSerialPort::SerialPortError error = QSerialPort::NoError;
        QString errorString;
    };

    using QThread::QThread;

    // Queues a port (not owned) to be opened by the next run; it is moved to this thread now.
    void addPort(QSerialPort* port);
    // What the last run did with each port, in order.
    QList<Outcome> outcomes() const { return m_outcomes; }
    void setOpener(std::shared_ptr<KivPortOpener> opener) { m_opener = std::move(opener); }

protected:
    void run() override;

private:
    QList<QSerialPort*> m_ports;
    QList<Outcome> m_outcomes;
    QThread* m_home = nullptr;
    std::shared_ptr<KivPortOpener> m_opener = std::make_shared<KivPortOpener>();
};

#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

class KivSerialManager;

// Watches one open port: reads what arrives, hands it to the serial manager, and notices when a
// reply does not come. Owns its port.
class KivSerialMon : public QObject
{
    Q_OBJECT

public:
    static constexpr int replyTimeout = 2000;
    static constexpr int readSize = 3072;

    KivSerialMon(QSerialPort* port, KivSerialManager* manager);
    ~KivSerialMon() override;

    QSerialPort* port() const { return m_port; }
    // The name the port was listed and opened by (QSerialPort shortens "/dev/pts/3" to "pts/3").
    QString portName() const { return m_name; }
    void setPortName(const QString& name) { m_name = name; }

    // Starts the reply timer unless it runs already: a reply must come within 2000 ms of the
    // first unanswered command.
    void armTimeout();
    void stopTimeout();
    bool isTimeoutArmed() const { return m_replyTimer.isActive(); }

    // Bytes of a frame still arriving, kept between reads; dropped when the port closes.
    QByteArray& pending() { return m_pending; }

signals:
    // The receiver takes ownership of `buffer`.
    void msgParseCommand(char* buffer, qint64 length);

public slots:
    void receive();
    void slotTimeout();
    void reportWritten(qint64) {}
    void reportClose();
    void reportError(QSerialPort::SerialPortError error);

private:
    QSerialPort* m_port;
    QString m_name;
    KivSerialManager* m_manager;
    QTimer m_replyTimer;
    QByteArray m_pending;
};

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The controller's end of a pseudo-terminal. The program opens the slave path as a serial port;
// the simulated controller reads and writes the master side. Closing it makes the port vanish.
class KivSimPty : public QObject
{
    Q_OBJECT

public:
    explicit KivSimPty(QObject* parent = nullptr);
    ~KivSimPty() override;

    bool open();
    void close();
    bool isOpen() const { return m_master >= 0; }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }
    bool write(const QByteArray& bytes);

signals:
    void received(const QByteArray& bytes);

private:
    void readMaster();

    int m_master = -1;
    int m_slaveKeeper = -1; // keeps the slave side open so the master never sees a hang-up
    // The vanished terminal's keeper, held until the next terminal is open: its number stays
    // taken meanwhile, so no other process's terminal (tests side by side) appears under the
    // path the program may still reopen by name.
    int m_retiredKeeper = -1;
    QSocketNotifier* m_notifier = nullptr;
    QString m_path;
    QString m_error;
};

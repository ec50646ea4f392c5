#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class KivAppModel;
class KivCommunicationController;
class KivSerialPortEnumerator;
class KivSimController;

// Settings to and from the controller without a window, for scripts: `--backup FILE` saves
// everything the controller holds in the settings-file format, `--restore FILE` writes a file
// back and checks that the controller now holds it. One line of progress per step; the exit code
// and a one-line reason tell a script what went wrong.
class KivBackup : public QObject
{
    Q_OBJECT

public:
    enum ExitCode {
        Success = 0,
        OtherCopyRunning = 3,
        NoController = 4,
        ReplyLost = 5,
        BadFile = 6,
        ReadBackDiffers = 7,
        FileNotWritten = 8,
        UpgradeRequired = 9,
    };

    struct Settings
    {
        QStringList ports;          // added to the scan (--port)
        bool systemPorts = true;    // false: scan only `ports` (tests)
        bool demo = false;          // run the simulated controller in the process
        QString lockDirectory;      // where the single-instance lock lives; empty: the usual place
        int connectTimeoutMs = 10000;
        int batchTimeoutMs = 30000; // for one batch of reads or writes to be answered
    };

    // `progress` gets each line (standard error when empty).
    explicit KivBackup(Settings settings, std::function<void(const QString&)> progress = {});
    ~KivBackup() override;

    int backup(const QString& path);
    int restore(const QString& path);

    // The reason of the last failure, one line.
    QString failure() const { return m_failure; }
    // The sections the controller held at the end (for tests).
    KivAppModel* model() const { return m_model.get(); }

private:
    int fail(int code, const QString& reason);
    // Finds the controller and waits for its first read of all parameters.
    int connectAndRead();
    // Sends the queued batch and waits until every command has been answered.
    int runBatch();
    bool wait(const std::function<bool()>& done, int timeoutMs);
    bool linkLost() const;
    void say(const QString& line);

    Settings m_settings;
    std::function<void(const QString&)> m_progress;
    QString m_failure;
    QString m_portProblem; // why a listed port could not be opened, if one could not
    std::unique_ptr<KivSimController> m_demo;
    std::unique_ptr<KivAppModel> m_model;
    std::unique_ptr<KivCommunicationController> m_controller;
    std::shared_ptr<KivSerialPortEnumerator> m_enumerator;
};

#pragma once

#include "app/startup.h"

#include <QObject>

#include <memory>

class KivAppFrame;
class KivAppModel;
class KivCommunicationController;
class KivSerialPortEnumerator;
class KivSimController;
class KivSplashScreen;

// The program's long-lived objects, built in their fixed order and torn down in reverse:
// model, link (with the demo controller when asked for), splash screen, main window.
class KivProgram : public QObject
{
    Q_OBJECT

public:
    // `systemPorts` false scans only the added ports (tests).
    explicit KivProgram(const KivOptions& options, bool systemPorts = true);
    ~KivProgram() override;

    // Ties splash and main window to the model, shows the splash, starts the link.
    void start();

    KivAppModel* model() const { return m_model.get(); }
    KivCommunicationController* controller() const { return m_controller.get(); }
    KivSplashScreen* splash() const { return m_splash.get(); }
    KivAppFrame* frame() const { return m_frame.get(); }
    KivSimController* demo() const { return m_demo.get(); }
    std::shared_ptr<KivSerialPortEnumerator> enumerator() const { return m_enumerator; }

private slots:
    // Tells the user, once per port and run, why a port could not be opened and how to fix it,
    // as long as no controller has answered.
    void explainPortProblem(const QString& port, const QString& reason);

private:
    std::unique_ptr<KivAppModel> m_model;
    std::unique_ptr<KivCommunicationController> m_controller;
    std::shared_ptr<KivSerialPortEnumerator> m_enumerator;
    std::unique_ptr<KivSimController> m_demo;
    QString m_demoPort; // the demo controller's terminal while it has one
    std::unique_ptr<KivSplashScreen> m_splash;
    std::unique_ptr<KivAppFrame> m_frame;
};

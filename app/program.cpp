#include "app/program.h"

#include "app/appframe.h"
#include "app/splashscreen.h"
#include "link/communicationcontroller.h"
#include "link/portenumerator.h"
#include "model/appmodel.h"
#include "sim/simcontroller.h"

#include <QMessageBox>

KivProgram::KivProgram(const KivOptions& options, bool systemPorts)
    : m_model(std::make_unique<KivAppModel>()),
      m_controller(std::make_unique<KivCommunicationController>(m_model.get())),
      m_enumerator(std::make_shared<KivSerialPortEnumerator>(systemPorts))
{
    KivSerialManager* manager = m_controller->serialManager();
    for (const QString& port : options.ports)
        m_enumerator->addPort(port);
    manager->setPortEnumerator(m_enumerator);
    connect(manager, &KivSerialManager::portProblemFound, this, &KivProgram::explainPortProblem);

    if (options.demo) {
        m_demo = std::make_unique<KivSimController>();
        // The switch rests in AUTO for the first minute, so the system check can be tried at once.
        m_demo->live.setSwitchPattern(KivSimLive::demoSwitchPattern());
        m_demo->setFlightModeFollowsSwitch(true);
        // The demo's user cannot power-cycle a simulated controller after a firmware upgrade.
        m_demo->setRestartAfterImage(1500);
        // The simulated controller's pseudo-terminal is listed while it is the controller's: once
        // it has gone, its number may be handed to another program's terminal.
        connect(m_demo.get(), &KivSimController::portChanged, this, [this](const QString& path) {
            if (!m_demoPort.isEmpty())
                m_enumerator->removePort(m_demoPort);
            m_demoPort = path;
            if (!path.isEmpty())
                m_enumerator->addPort(path);
        });
        if (!m_demo->start())
            QMessageBox::warning(nullptr, tr("Demo"), tr("The simulated controller could not open a pseudo-terminal."));
    }

    m_splash = std::make_unique<KivSplashScreen>(m_controller.get(), QPixmap(QStringLiteral(":/background/Resources/splash_background.png")));
    m_frame = std::make_unique<KivAppFrame>(m_model.get(), m_controller.get());
}

KivProgram::~KivProgram()
{
    m_model->detachAll(); // no view is told anything while the objects go
    m_frame.reset();
    m_splash.reset();
    m_controller.reset();
    m_demo.reset();
    m_model.reset();
}

void KivProgram::start()
{
    m_model->attach(1, m_splash.get());
    m_model->attach(2, m_frame.get());
    m_splash->show();
    m_controller->start();
}

void KivProgram::explainPortProblem(const QString& port, const QString& reason)
{
    if (m_model->connected || m_controller->serialManager()->hasCorrectPort())
        return;
    // A window of the main window's: closing the main window ends the program even while the
    // message is still open.
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Serial port not accessible"),
        tr("The serial port %1 could not be opened: %2.\n\n"
           "If the Zor One is connected there, your user account is not allowed to use serial ports. "
           "On Linux they belong to the group \"dialout\". Add yourself to it with\n\n"
           "    sudo usermod -aG dialout $USER\n\n"
           "then log out and log in again (or restart the computer), and start this program again.")
            .arg(port, reason.isEmpty() ? tr("permission denied") : reason),
        QMessageBox::Ok, m_frame.get());
    box->setObjectName(QStringLiteral("PortPermissionMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

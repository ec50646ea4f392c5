#include "app/startup.h"

#include "app/appframe.h"
#include "app/splashscreen.h"
#include "link/communicationcontroller.h"
#include "link/portenumerator.h"
#include "model/appmodel.h"
#include "platform/instancelock.h"
#include "sim/simcontroller.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <memory>
#include <unistd.h>

QString kivParseOptions(const QStringList& arguments, KivOptions& options)
{
    const QString usage = QStringLiteral("usage: zor-config [--demo] [--port PATH]...");
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--demo")) {
            options.demo = true;
        } else if (a == QLatin1String("--port") && i + 1 < arguments.size()) {
            options.ports << arguments[++i];
        } else if (a.startsWith(QLatin1String("--port=")) && a.size() > 7) {
            options.ports << a.mid(7);
        } else {
            return usage;
        }
    }
    return {};
}

namespace {

// Tells the user, once per port and run, why a port could not be opened and how to fix it,
// as long as no controller has answered.
void explainPortProblem(KivAppModel* model, KivSerialManager* manager, const QString& port, const QString& reason)
{
    if (model->connected || manager->hasCorrectPort())
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, QObject::tr("Serial port not accessible"),
        QObject::tr("The serial port %1 could not be opened: %2.\n\n"
                    "If the Zor One is connected there, your user account is not allowed to use serial ports. "
                    "On Linux they belong to the group \"dialout\". Add yourself to it with\n\n"
                    "    sudo usermod -aG dialout $USER\n\n"
                    "then log out and log in again (or restart the computer), and start this program again.")
            .arg(port, reason.isEmpty() ? QObject::tr("permission denied") : reason));
    box->setObjectName(QStringLiteral("PortPermissionMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

} // namespace

int kivRun(QApplication& app, const KivOptions& options, const QString& lockDirectory)
{
    KivInstanceLock lock(QStringLiteral("ZORDOREDAZID"), lockDirectory);
    if (!lock.acquired()) {
        QMessageBox::information(nullptr, QStringLiteral("ZOR Doredazid"),
                                 QObject::tr("You can only start an ZOR Doredazid Software! \nPID: %1").arg(qint64(::getpid())));
        return 0;
    }

    auto model = std::make_unique<KivAppModel>();
    auto controller = std::make_unique<KivCommunicationController>(model.get());
    KivSerialManager* manager = controller->serialManager();
    auto enumerator = std::make_shared<KivSerialPortEnumerator>();
    for (const QString& port : options.ports)
        enumerator->addPort(port);
    manager->setPortEnumerator(enumerator);
    QObject::connect(manager, &KivSerialManager::portProblemFound, manager,
                     [m = model.get(), manager](const QString& port, const QString& reason) {
                         explainPortProblem(m, manager, port, reason);
                     });

    std::unique_ptr<KivSimController> demo;
    if (options.demo) {
        demo = std::make_unique<KivSimController>();
        QObject::connect(demo.get(), &KivSimController::portChanged, [enumerator](const QString& path) {
            if (!path.isEmpty())
                enumerator->addPort(path);
        });
        if (!demo->start())
            QMessageBox::warning(nullptr, QObject::tr("Demo"), QObject::tr("The simulated controller could not open a pseudo-terminal."));
    }

    auto splash = std::make_unique<KivSplashScreen>(controller.get(), QPixmap(QStringLiteral(":/background/Resources/splash_background.png")));
    auto frame = std::make_unique<KivAppFrame>(model.get(), controller.get());
    model->attach(1, splash.get());
    model->attach(2, frame.get());
    splash->show();
    controller->start();
    const int code = app.exec();

    frame.reset();
    splash.reset();
    controller.reset();
    demo.reset();
    model.reset();
    return code;
}

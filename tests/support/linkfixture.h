#pragma once

// A link under test: the application model, the communication controller with its serial
// manager, and a simulated controller on a real pseudo-terminal, which the manager's port scan
// finds through an enumerator that lists only the simulator's ports. The test class's cleanup()
// must call verifyNoBadFrames() (support/badframes.h).

#include "link/communicationcontroller.h"
#include "link/portenumerator.h"
#include "link/serialmon.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "sim/simcontroller.h"
#include "support/badframes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace TestSupport {

// Collects the Qt warnings raised while it is installed, so a test can insist on none (a port
// used from the wrong thread, an argument that cannot be queued...).
class WarningCatcher
{
public:
    WarningCatcher()
    {
        s_messages.clear();
        s_previous = qInstallMessageHandler(&WarningCatcher::handle);
    }
    ~WarningCatcher() { qInstallMessageHandler(s_previous); }
    static QStringList messages() { return s_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            s_messages << text;
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QStringList s_messages;
    static inline QtMessageHandler s_previous = nullptr;
};

// The pseudo-terminals this process holds open (program ports and simulator keepers).
inline int openPtsCount()
{
    int n = 0;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().startsWith(QLatin1String("/dev/pts/")))
            ++n;
    return n;
}

struct Link
{
    Link()
    {
        sim = std::make_unique<KivSimController>();
        // Only the simulator's current terminal is listed: a vanished one's number may be reused
        // by another process's terminal (tests run side by side).
        QObject::connect(sim.get(), &KivSimController::portChanged, [this](const QString& path) {
            if (!simPort.isEmpty())
                enumerator->removePort(simPort);
            simPort = path;
            if (!path.isEmpty())
                enumerator->addPort(path);
        });
        enumerator = std::make_shared<KivSerialPortEnumerator>(false);
        model = std::make_unique<KivAppModel>();
        controller = std::make_unique<KivCommunicationController>(model.get());
        manager()->setPortEnumerator(enumerator);
    }
    ~Link()
    {
        controller.reset();
        BadFrames::collect(*sim);
        sim.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    KivSerialManager* manager() const { return controller->serialManager(); }
    KivState* state() const { return manager()->state(); }
    bool ready() const { return state() == KivReadState::instance() && !model->notYetRead; }

    std::unique_ptr<KivSimController> sim;
    QString simPort;
    std::shared_ptr<KivSerialPortEnumerator> enumerator;
    std::unique_ptr<KivAppModel> model;
    std::unique_ptr<KivCommunicationController> controller;
};

} // namespace TestSupport

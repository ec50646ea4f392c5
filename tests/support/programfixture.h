#pragma once

// The whole program against a simulated controller: KivProgram scanning only the simulator's port.
// The test class's cleanup() must call verifyNoBadFrames() (support/badframes.h).

#include "app/appframe.h"
#include "app/program.h"
#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "pages/sensormountingpage.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/tabmenu.h"
#include "sim/simcontroller.h"
#include "support/badframes.h"

#include <QDoubleSpinBox>
#include <QTest>

#include <memory>

namespace TestSupport {

// The program, scanning only the ports the test gives it.
struct App
{
    explicit App(bool withController = true)
    {
        KivOptions options;
        if (withController && sim.start())
            options.ports << sim.portPath();
        program = std::make_unique<KivProgram>(options, false);
    }
    ~App()
    {
        program.reset();
        BadFrames::collect(sim);
    }

    KivAppModel* model() const { return program->model(); }
    KivAppFrame* frame() const { return program->frame(); }
    KivSerialManager* manager() const { return program->controller()->serialManager(); }
    KivFormSensorMounting* mounting() const { return frame()->sensorMountingPage(); }
    template <typename T> T* find(const char* name) const { return frame()->findChild<T*>(QString::fromLatin1(name)); }
    QDoubleSpinBox* box(const char* name) const { return mounting()->content()->findChild<QDoubleSpinBox*>(QString::fromLatin1(name)); }
    // Up, read, in the Read state with the mounting page fully shown.
    bool ready() const
    {
        return QTest::qWaitFor([this] {
            return frame()->isVisible() && !model()->notYetRead && manager()->state() == KivReadState::instance()
                && mounting()->isCurrent() && find<QWidget>("DPB_WRITE")->isEnabled();
        }, 15000);
    }
    int received(quint16 id) const
    {
        const QList<quint16> ids = sim.receivedIds();
        return int(std::count(ids.cbegin(), ids.cend(), id));
    }

    KivSimController sim;
    std::unique_ptr<KivProgram> program;
};

// Shows a menu page and waits until it is fully shown and the link has settled on `state`.
inline bool showPage(App& app, const char* entry, KivState* state)
{
    KivPushButton* button = app.frame()->menu()->findButton(QString::fromLatin1(entry));
    if (!button)
        return false;
    button->click();
    KivAnimationWidget* page = app.frame()->pageManager()->pageFor(button);
    return QTest::qWaitFor([&] { return page->isCurrent() && app.manager()->state() == state; }, 5000);
}

} // namespace TestSupport

/*
 * Passes the magnetic sensor's signal and mode into the model's engine data, then calls notify.
 */
#include "sections/enginemag.h"

#include "model/appmodel.h"

void KivSectionEngineMAG::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->engineSensorSignal = m_sensorSignal;
    model->engine.setEngineMode(m_sensorMode);
    model->notify({4, 24});
    forwardApply(model);
}

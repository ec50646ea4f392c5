/*
 * Converts between engine speed and its stored period, and copies the section into the model.
 */
#include "sections/engine.h"

#include "model/appmodel.h"

bool KivSectionEngine::storeEngineSpeed(quint32 rpm)
{
    if (rpm == 0)
        return false;
    // Integer division truncates: 70000 rpm stores 15428, which reads back as 70002.
    m_enginePeriod = periodConstant / rpm;
    return true;
}

quint32 KivSectionEngine::engineSpeed() const
{
    return m_enginePeriod == 0 ? 0 : periodConstant / m_enginePeriod;
}

void KivSectionEngine::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->engine = *this;
    model->engineValid = 1;
    model->notify({4, 24});
    forwardApply(model);
}

/*
 * Copies the voltage settings into the model, marks them valid, then forwards.
 */
#include "sections/voltage.h"

#include "model/appmodel.h"

void KivSectionVoltage::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->voltage = *this;
    model->voltageValid = 1;
    forwardApply(model);
}

/*
 * Stores the measured voltages in the model and marks them valid, without calling notify.
 */
#include "sections/cntvoltage.h"

#include "model/appmodel.h"

void KivSectionCntVoltage::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->cntVoltage = *this;
    model->cntVoltageValid = 1;
    forwardApply(model);
}

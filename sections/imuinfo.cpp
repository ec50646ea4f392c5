/*
 * Copies the identification data into the model and calls notify on the model.
 */
#include "sections/imuinfo.h"

#include "model/appmodel.h"

void KivSectionIMUInfo::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->imuInfo = *this;
    model->notify({13});
    forwardApply(model);
}

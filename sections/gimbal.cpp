/*
 * Copies the gimbal section into the model and calls notify on the model.
 */
#include "sections/gimbal.h"

#include "model/appmodel.h"

void KivSectionGimbal::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->gimbal = *this;
    model->notify({15});
    forwardApply(model);
}

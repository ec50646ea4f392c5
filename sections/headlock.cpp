/*
 * Copies the tail gyro section into the model, marks it valid and calls notify.
 */
#include "sections/headlock.h"

#include "model/appmodel.h"

void KivSectionHeadlock::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->headlock = *this;
    model->headlockValid = 1;
    model->notify({6, 23});
    forwardApply(model);
}

/*
 * After forwardApply, copies received positions into the model and notifies with 5.
 */
#include "sections/servoplace.h"

#include "model/appmodel.h"

void KivSectionServoPlace::apply(KivAppModel* model)
{
    if (!model)
        return;
    forwardApply(model);
    model->servoPlace = *this;
    model->notify({5});
}

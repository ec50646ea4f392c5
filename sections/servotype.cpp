/*
 * After forwardApply, stores the servo type, marks it valid and notifies with 6 and 23.
 */
#include "sections/servotype.h"

#include "model/appmodel.h"

void KivSectionServoType::apply(KivAppModel* model)
{
    if (!model)
        return;
    forwardApply(model);
    model->servoType = *this;
    model->servoTypeValid = 1;
    model->notify({6, 23});
}

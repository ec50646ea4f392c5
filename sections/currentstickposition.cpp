#include "sections/currentstickposition.h"

#include "model/appmodel.h"

void KivSectionCurrentStickPosition::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->currentStickPosition = *this;
    model->stickFlagA = 1;
    // The reply's result code (already stored by the result wrapper) tells whether the sticks
    // are at their centres.
    model->stickFlagB = (model->resultCode == 2 || model->resultCode == 3) ? 1 : 0;
    forwardApply(model);
    model->notify({14});
}

/*
 * Copies the notch settings into the model and calls notify on the model.
 */
#include "sections/notchset.h"

#include "model/appmodel.h"

void KivSectionNotchSet::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->notchSet = *this;
    model->notify({11});
    forwardApply(model);
}

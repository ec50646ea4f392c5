/*
 * Stores a received autopilot section in the model, calls notify on the model, then forwards to
 * the header.
 */
#include "sections/autopilot.h"

#include "model/appmodel.h"

void KivSectionAutoPilot::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->autoPilot = *this;
    model->notify({11});
    forwardApply(model);
}

/*
 * Copies the center-set section into the model and forwards to the header before calling notify,
 * the reverse of most sections.
 */
#include "sections/centerset.h"

#include "model/appmodel.h"

void KivSectionCenterSet::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->centerSet = *this;
    forwardApply(model);
    model->notify({14});
}

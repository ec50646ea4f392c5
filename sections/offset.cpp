/*
 * Copies the mounting offsets into the model and calls notify on the model.
 */
#include "sections/offset.h"

#include "model/appmodel.h"

void KivSectionOffset::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->offset = *this;
    model->notify({3, 19});
    forwardApply(model);
}

/*
 * Copies the coefficient tables into the model, notifies with 16, then forwards.
 */
#include "sections/servoscof.h"

#include "model/appmodel.h"

void KivSectionServoscof::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->servoscof = *this;
    model->notify({16});
    forwardApply(model);
}

/*
 * Copies the governor coefficients into the model without calling notify.
 */
#include "sections/gv1cof.h"

#include "model/appmodel.h"

void KivSectionGv1COF::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->gv1cof = *this;
    forwardApply(model);
}

/*
 * Copies the section into the model and sets the model's flag only when the mode is 1.
 */
#include "sections/flybarless.h"

#include "model/appmodel.h"

void KivSectionFlybarless::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->flybarless = *this;
    model->flybarlessFlag = m_flybarlessMode == 1 ? 1 : 0;
    model->notify({7, 22});
    forwardApply(model);
}

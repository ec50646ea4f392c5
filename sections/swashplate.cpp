/*
 * storeRotation derives the rotation's sine and cosine values. apply forwards, then stores the
 * section in the model, marks it valid and notifies with 5 and 21.
 */
#include "sections/swashplate.h"

#include "model/appmodel.h"

#include <cmath>

void KivSectionSwashplate::storeRotation(qint16 degrees)
{
    const double radians = degrees * M_PI / 180.0;
    m_rotation = degrees;
    m_rotationSin = float(std::sin(radians));
    m_rotationCos = float(std::cos(radians));
    // The float is scaled and truncated: 90° gives sin 1.0 → 1000 and cos ≈ 6e-17 → 0.
    m_rotationSin1000 = qint32(m_rotationSin * 1000.0f);
    m_rotationCos1000 = qint32(m_rotationCos * 1000.0f);
}

void KivSectionSwashplate::apply(KivAppModel* model)
{
    if (!model)
        return;
    forwardApply(model);
    model->swashplate = *this;
    model->swashplateValid = 1;
    model->notify({5, 21});
}

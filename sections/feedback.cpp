/*
 * Reads both reply words, value then result, although wire sends only the value, then stores them
 * in the model.
 */
#include "sections/feedback.h"

#include "model/appmodel.h"

void KivSectionFeedback::decode(const char* data, quint16 length)
{
    KivLeReader reader(data, length);
    reader(m_feedbackValue)(m_feedbackResult);
}

void KivSectionFeedback::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->feedback = *this;
    model->notify({12});
    forwardApply(model);
}

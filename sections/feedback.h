#pragma once

#include "sections/parametersection.h"

// The system check's output test value: two bytes go out, four come back (value and result).
class KivSectionFeedback : public KivParameterSection<KivSectionFeedback>
{
    KIV_SECTION(KivSectionFeedback)

public:
    static constexpr quint16 payloadSize = 2;
    static constexpr quint16 receivedSize = 4;
    static constexpr bool inSettingsFile = false;

    void decode(const char* data, quint16 length) override;

    KIV_FIELD(quint16, feedbackValue, FeedbackValue, 0)
    KIV_FIELD(quint16, feedbackResult, FeedbackResult, 0)

private:
    template <typename Io> void wire(Io& io) { io(m_feedbackValue); }
};

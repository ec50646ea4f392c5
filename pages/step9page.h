#pragma once

#include "check/formcheck.h"

// Wizard step 8/8: the system check inside the wizard, on its own form and handle. It watches
// the channel flag the page leaves alone, so a channel reply the page has taken still reaches it.
class KivFormStep9 : public KivCheckPage
{
    Q_OBJECT
public:
    explicit KivFormStep9(KivCommunicationController* c) : KivCheckPage(c, Kind::Step) {}
};

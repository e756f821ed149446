#pragma once

#include "hero/Shortage.h"

namespace fw {

// What the hero record tells the interface. The currency bar, the not-enough notification and the
// level-up banner live in the interface; the record only knows this much of them.
class HeroFeedback {
public:
    virtual ~HeroFeedback() = default;
    virtual void RefreshCurrency() = 0;
    virtual void ShowErrorNotEnough(Shortage what) = 0;
    virtual void ShowLevelUpAnimation() = 0;
};

}  // namespace fw

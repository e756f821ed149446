#pragma once

#include "hero/HeroFeedback.h"

namespace fw::test {

struct RecordingFeedback final : HeroFeedback {
    void RefreshCurrency() override { ++currencyRefreshes; }
    void ShowErrorNotEnough() override { ++notEnough; }
    void ShowLevelUpAnimation() override { ++levelUps; }
    int currencyRefreshes = 0;
    int notEnough = 0;
    int levelUps = 0;
};

}  // namespace fw::test

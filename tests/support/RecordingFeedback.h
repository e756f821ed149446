/*
 * Counts the hero's feedback calls instead of showing anything, so a test can read how often each
 * came and which shortage came last.
 */
#pragma once

#include "hero/HeroFeedback.h"

namespace fw::test {

struct RecordingFeedback final : HeroFeedback {
    void RefreshCurrency() override { ++currencyRefreshes; }
    void ShowErrorNotEnough(Shortage what) override {
        ++notEnough;
        lastShortage = what;
    }
    void ShowLevelUpAnimation() override { ++levelUps; }
    int currencyRefreshes = 0;
    int notEnough = 0;
    int levelUps = 0;
    Shortage lastShortage = Shortage::Unnamed;
};

}  // namespace fw::test

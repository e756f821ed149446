#pragma once

#include <functional>
#include <memory>
#include <string>

namespace fw {

// One rewarded video of an ad unit, as the advertising service hands it out. The three events are
// raised on the game's main thread, between frames, in the order the service raises them.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    // Starts loading with a default request (no keywords, no targeting).
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    // Puts the loaded video on screen; a video that is not loaded is not shown.
    virtual void Show() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void()> OnUserEarnedReward;
    std::function<void()> OnAdClosed;
};

// The rewarded-video advertising service: initialise once, then one video object per load.
class AdsService {
public:
    virtual ~AdsService() = default;
    // `onComplete` runs once the service is ready (on the main thread).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    // True when this device will never get a video (the player asked for none): every offer paid
    // for with one is then left out rather than shown waiting for a video that cannot come.
    virtual bool NoVideos() const { return false; }
};

}  // namespace fw

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/AdsService.h"
#include "platform/JsonField.h"

namespace fw {

// The game's only contact with the rewarded-video service. It keeps one preloaded video per ad
// unit, shows one on request, tells the requester through two callbacks whether the reward was
// earned and when the video closed, and loads the unit's next video after each close. A failed
// load is not retried: the unit stays unavailable until LoadAllAds.
class RewardedVideos {
public:
    enum class AdsUnit { Npc = 0, Energy = 1, Gems = 2 };

    RewardedVideos(AdsService& service, std::array<std::string, 3> unitIds)
        : adUnitString(std::move(unitIds)), service_(service) {}

    // Once, at start-up after the interface: the service initialises, then Npc and Energy load.
    void Init();
    void LoadAllAds();
    // Loads a fresh video for `unit` unless the one it holds is loaded.
    void LoadAd(AdsUnit unit);
    bool AdsLoaded(AdsUnit unit) const;
    // No video will ever come on this device: no window offers one or speaks of one.
    bool NoVideos() const { return service_.NoVideos(); }
    // False, with nothing called and nothing loaded, when the unit has no loaded video. Otherwise
    // the video shows and exactly one `onClosed` follows, after `onSuccess` if the reward was earned.
    bool ShowAds(AdsUnit unit, std::function<void()> onSuccess, std::function<void()> onClosed);

    const std::array<std::string, 3> adUnitString;
    std::array<std::shared_ptr<RewardedAd>, 3> rewardedAd;
    AdsUnit curUnit = AdsUnit::Npc;
    // Told when a video has loaded: an offer waiting for one can be made now.
    std::function<void()> onLoaded;

private:
    std::shared_ptr<RewardedAd> CreateAndLoadRewardedAd(const std::string& adUnitId);
    void HandleRewardedAdLoaded() {
        if (onLoaded) onLoaded();
    }
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    AdsService& service_;
    std::function<void()> onSuccess_;
    std::function<void()> onClosed_;
};

// The three ad-unit identifiers, by unit: {"units": ["...", "...", "..."]}.
std::array<std::string, 3> ReadAdUnits(const JsonField& field);

}  // namespace fw

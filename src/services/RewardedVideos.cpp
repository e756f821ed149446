#include "services/RewardedVideos.h"
#include <utility>

namespace fw {

namespace {
std::size_t Index(RewardedVideos::AdsUnit unit) {
    return static_cast<std::size_t>(unit);
}
}  // namespace

std::array<std::string, 3> ReadAdUnits(const JsonField& field) {
    auto units = field.Array(3, 3);
    return {units[0].String(), units[1].String(), units[2].String()};
}

void RewardedVideos::Init() {
    // The status the service reports is of no use to us: a unit that cannot load stays unavailable.
    service_.Initialize([this] { LoadAllAds(); });
}

void RewardedVideos::LoadAllAds() {
    LoadAd(AdsUnit::Npc);
    LoadAd(AdsUnit::Energy);
}

void RewardedVideos::LoadAd(AdsUnit unit) {
    if (AdsLoaded(unit)) return;
    rewardedAd[Index(unit)] = CreateAndLoadRewardedAd(adUnitString[Index(unit)]);
}

bool RewardedVideos::AdsLoaded(AdsUnit unit) const {
    const auto& ad = rewardedAd[Index(unit)];
    return ad && ad->IsLoaded();
}

std::shared_ptr<RewardedAd> RewardedVideos::CreateAndLoadRewardedAd(const std::string& adUnitId) {
    std::shared_ptr<RewardedAd> ad = service_.CreateRewardedAd(adUnitId);
    ad->OnAdLoaded = [this] { HandleRewardedAdLoaded(); };
    ad->OnUserEarnedReward = [this] { HandleUserEarnedReward(); };
    ad->OnAdClosed = [this] { HandleRewardedAdClosed(); };
    ad->LoadAd();
    return ad;
}

bool RewardedVideos::ShowAds(AdsUnit unit, std::function<void()> onSuccess, std::function<void()> onClosed) {
    if (!AdsLoaded(unit)) return false;
    curUnit = unit;
    onSuccess_ = std::move(onSuccess);
    onClosed_ = std::move(onClosed);
    rewardedAd[Index(unit)]->Show();
    return true;
}

void RewardedVideos::HandleUserEarnedReward() {
    // What the reward is, the requester decides; the service's type and amount mean nothing here.
    // At most once per video: a second report of the same reward pays nothing.
    if (auto success = std::exchange(onSuccess_, nullptr)) success();
}

void RewardedVideos::HandleRewardedAdClosed() {
    // A closed video is done with: nothing it reports later reaches this requester again.
    onSuccess_ = nullptr;
    if (auto closed = std::exchange(onClosed_, nullptr)) closed();
    LoadAd(curUnit);
}

}  // namespace fw

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsService.h"
#include "platform/JsonField.h"
#include "platform/Node.h"
#include "platform/Sprites.h"

namespace fw {

// How the stand-in service behaves, in real seconds.
struct SimulatedAdsData {
    float initDelay = 0.5f;    // until the service reports it is ready
    float loadDelay = 1.5f;    // until a video has loaded
    float videoSeconds = 5.f;  // the countdown a viewer sits through for the reward
};

SimulatedAdsData ReadSimulatedAdsData(const JsonField& field);

// The advertising service of this build: no network and no advertiser, only the shape of one. A
// video loads after a short delay and plays as a full-screen countdown with a close button that is
// there from the first moment. The reward is reported only when the countdown has run out, the
// close only when the viewer closes it. Every event waits in a queue and is delivered by Update on
// the main thread, in the order it was raised, so a callback never runs inside a click or a load.
// A real service later replaces this class and nothing else.
class SimulatedAds final : public AdsService {
public:
    SimulatedAds(Scene& scene, SpriteCatalog& sprites, SimulatedAdsData data);
    ~SimulatedAds() override;

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    // Real seconds: loads finish, the countdown runs, queued events are delivered.
    void Update(float realSeconds);
    // Closes the video on screen at once, as a confirmed close does. False when none is on screen.
    bool CloseVideo();
    // The close button (and Escape): once the reward is earned it closes; before that it asks
    // whether to give the reward up, the countdown standing still meanwhile. Asked already, it
    // answers "keep watching".
    void OnCloseClicked();
    void OnKeepWatchingClicked();
    bool asking() const { return confirm_ && confirm_->activeSelf(); }
    bool showing() const;
    bool NoVideos() const override { return failLoads; }

    // Every load fails (for a player who wants no videos, and for tests); set before loads start.
    bool failLoads = false;
    // The full-screen video, "Canvas/AdVideo"; hidden until a video shows.
    Node& screen;
    Node* closeButton = nullptr;
    // The question before an early close, "Canvas/AdVideo/Confirm", with its buttons "Keep" and
    // "Close"; its texts are the interface's to fill in the player's language.
    Label* questionLabel = nullptr;
    Label* keepLabel = nullptr;
    Label* closeLabel = nullptr;
    // Loads started since construction, for tests that check a unit was (not) asked again.
    int loadsStarted = 0;

private:
    class Video;
    enum class Event { Initialized, Loaded, Reward, Closed };
    void Raise(const std::shared_ptr<Video>& video, Event event);
    void Draw();

    SimulatedAdsData data_;
    Label* countdown_ = nullptr;
    Node* done_ = nullptr;
    Node* fill_ = nullptr;
    Node* confirm_ = nullptr;
    int shownSeconds_ = -2;
    std::function<void()> onInitialized_;
    float initLeft_ = -1;
    std::vector<std::weak_ptr<Video>> videos_;
    std::weak_ptr<Video> onScreen_;
    // Each event holds its video, so a close is delivered even if the video was dropped meanwhile.
    std::vector<std::pair<std::shared_ptr<Video>, Event>> queue_, delivering_;
};

}  // namespace fw

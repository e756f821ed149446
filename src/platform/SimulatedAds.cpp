/*
 * Plays the part of an ad service on a scene: timers stand for loading and watching, and a
 * full-screen node tree is the video. CreateRewardedAd hands out a Video that the caller owns; the
 * service keeps weak pointers and moves each one from loading to loaded and from showing to
 * rewarded in Update. Timers and clicks only put events in queue_, and the end of Update calls the
 * handlers. Update must therefore be called regularly with the elapsed seconds, or no load
 * finishes and no callback arrives.
 */
#include "platform/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace fw {

namespace {
enum class Kind { Picture, Text, Button };
struct Widget {
    const char* name;
    Kind kind;
    const char* sprite;
    Vec2 at;    // centre, from the centre of the screen
    Vec2 size;  // picture size, or the box of a text
};
// The video's screen, 720 x 1280 logical pixels.
constexpr Widget kLayout[] = {
    {"Backdrop", Kind::Picture, "ad_backdrop", {0, 0}, {720, 1280}},
    {"Picture", Kind::Picture, "ad_video", {0, -90}, {480, 480}},
    {"Bar", Kind::Picture, "hpbar_back", {0, 290}, {480, 32}},
    {"Fill", Kind::Picture, "hpbar_fill", {0, 290}, {464, 24}},
    {"Countdown", Kind::Text, nullptr, {0, 400}, {220, 100}},
    {"Done", Kind::Picture, "ad_reward", {0, 400}, {120, 120}},
    {"Close", Kind::Button, "ui_btn_close", {286, -566}, {88, 88}},
};
// The question before an early close, over the middle of the video.
constexpr Widget kConfirm[] = {
    {"Panel", Kind::Picture, "ui_panel_wide", {0, 0}, {660, 380}},
    {"Question", Kind::Text, nullptr, {0, -70}, {580, 100}},
    {"Keep", Kind::Button, "ui_button", {-155, 80}, {296, 96}},
    {"Close", Kind::Button, "ui_button", {155, 80}, {296, 96}},
};
}  // namespace

SimulatedAdsData ReadSimulatedAdsData(const JsonField& f) {
    SimulatedAdsData d;
    d.initDelay = f["initDelay"].Float(0, 60);
    d.loadDelay = f["loadDelay"].Float(0, 600);
    d.videoSeconds = f["videoSeconds"].Float(0.1f, 600);
    return d;
}

// Goes from Empty through Loading to Loaded or Failed, then through Showing to Finished, and never
// back, so each object serves one viewing and the next needs a new one. LoadAd and Show use the
// service, which must still exist at that point.
class SimulatedAds::Video final : public RewardedAd, public std::enable_shared_from_this<Video> {
public:
    enum class State { Empty, Loading, Loaded, Failed, Showing, Finished };
    Video(SimulatedAds& service, std::string unit) : service_(service), unit_(std::move(unit)) {}

    void LoadAd() override {
        if (state != State::Empty) return;  // one load per video object, as real services allow
        state = State::Loading;
        left = service_.data_.loadDelay;
        ++service_.loadsStarted;
    }
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override {
        if (state != State::Loaded || service_.showing()) return;
        state = State::Showing;
        left = service_.data_.videoSeconds;
        rewarded = false;
        service_.onScreen_ = shared_from_this();
        // In front of every window and notification: the video covers the whole game.
        service_.screen.SetParent(service_.screen.parent());
        service_.screen.SetActive(true);
        service_.Draw();
    }

    State state = State::Empty;
    // Seconds left of the load while Loading, then of the countdown while Showing.
    float left = 0;
    bool rewarded = false;

private:
    SimulatedAds& service_;
    std::string unit_;
};

SimulatedAds::SimulatedAds(Scene& scene, SpriteCatalog& sprites, SimulatedAdsData data)
    : screen(scene.Create("AdVideo", &scene.canvas())), data_(data) {
    screen.localPosition = {360, 640, 0};
    for (const Widget& w : kLayout) {
        Node& n = scene.Create(w.name, &screen);
        n.localPosition = {w.at.x, w.at.y, 0};
        if (w.sprite) {
            n.image().sprite = sprites.Id(w.sprite);
            n.image().size = w.size;
        }
        if (w.kind == Kind::Text) {
            n.label().SetSize(72);
            n.label().SetColor({1.f, 0.86f, 0.35f, 1});
            n.label().SetBox(w.size);
            countdown_ = &n.label();
        }
        if (w.kind == Kind::Button) {
            n.button().size = {112, 112};  // a generous target in the corner
            n.button().AddListener([this] { OnCloseClicked(); });
            closeButton = &n;
        }
    }
    done_ = screen.Find("Done");
    fill_ = screen.Find("Fill");
    confirm_ = &scene.Create("Confirm", &screen);
    for (const Widget& w : kConfirm) {
        Node& n = scene.Create(w.name, confirm_);
        n.localPosition = {w.at.x, w.at.y, 0};
        if (w.sprite) {
            n.image().sprite = sprites.Id(w.sprite);
            n.image().size = w.size;
        }
        // A button's own node carries the picture, so its words go on a child node; the other
        // widgets are their own label.
        Node& text = w.kind == Kind::Button ? scene.Create("Text", &n) : n;
        text.label().SetSize(w.kind == Kind::Button ? 32 : 36);
        text.label().SetBox({w.size.x - 20, w.size.y - 10});
        if (w.kind != Kind::Button) {
            text.label().wrap = true;  // the question runs to two lines in the longer languages
            // The panel passes here as well; the question follows it in kConfirm, so its label is
            // the one that stays.
            questionLabel = &text.label();
            continue;
        }
        n.button().size = w.size;
        const bool keep = std::string_view(w.name) == "Keep";
        (keep ? keepLabel : closeLabel) = &text.label();
        n.button().AddListener([this, keep] {
            if (keep)
                OnKeepWatchingClicked();
            else
                CloseVideo();
        });
    }
    confirm_->SetActive(false);
    screen.SetActive(false);
}

SimulatedAds::~SimulatedAds() = default;

void SimulatedAds::Initialize(std::function<void()> onComplete) {
    onInitialized_ = std::move(onComplete);
    initLeft_ = data_.initDelay;
}

std::shared_ptr<RewardedAd> SimulatedAds::CreateRewardedAd(const std::string& adUnitId) {
    auto video = std::make_shared<Video>(*this, adUnitId);
    // Videos their callers have dropped leave the list here, so it does not grow with each ad.
    videos_.erase(std::remove_if(videos_.begin(), videos_.end(), [](const auto& v) { return v.expired(); }),
                  videos_.end());
    videos_.push_back(video);
    return video;
}

bool SimulatedAds::showing() const {
    return !onScreen_.expired() && screen.activeSelf();
}

void SimulatedAds::OnCloseClicked() {
    auto video = onScreen_.lock();
    if (!video || !screen.activeSelf()) return;
    if (asking()) {
        OnKeepWatchingClicked();
    } else if (video->rewarded) {
        CloseVideo();
    } else {
        confirm_->SetActive(true);
        closeButton->SetActive(false);
    }
}

void SimulatedAds::OnKeepWatchingClicked() {
    confirm_->SetActive(false);
    closeButton->SetActive(true);
}

bool SimulatedAds::CloseVideo() {
    auto video = onScreen_.lock();
    if (!video || !screen.activeSelf()) return false;
    video->state = Video::State::Finished;
    // Puts the question away and the close button back, so the next video does not open with the
    // question still up.
    OnKeepWatchingClicked();
    screen.SetActive(false);
    onScreen_.reset();
    Raise(video, Event::Closed);
    return true;
}

void SimulatedAds::Raise(const std::shared_ptr<Video>& video, Event event) {
    queue_.emplace_back(video, event);
}

void SimulatedAds::Draw() {
    auto video = onScreen_.lock();
    if (!video) return;
    const float left = std::max(0.f, video->left);
    // Rounded up: 4.2 seconds left shows 5, and the last second shows 1. After the reward, -1
    // stands for no number. The text is set only when this value changes.
    const int seconds = video->rewarded ? -1 : static_cast<int>(std::ceil(left));
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdown_->SetText(seconds < 0 ? std::string() : std::to_string(seconds));
    }
    done_->SetActive(video->rewarded);
    // With 5 seconds in all and 2 left the bar is at 1 - 2/5 = 0.6. videoSeconds must be above
    // zero here.
    fill_->image().fill = 1 - left / data_.videoSeconds;
}

void SimulatedAds::Update(float dt) {
    // A negative initLeft_ means no start is pending. A delay of 0.5 with steps of 0.2 goes 0.3,
    // 0.1, -0.1 and reports on the third Update.
    if (initLeft_ >= 0 && (initLeft_ -= dt) < 0) {
        initLeft_ = -1;
        Raise(nullptr, Event::Initialized);
    }
    for (const auto& weak : videos_) {
        auto v = weak.lock();
        if (!v) continue;
        if (v->state == Video::State::Loading && (v->left -= dt) <= 0) {
            v->state = failLoads ? Video::State::Failed : Video::State::Loaded;
            // A failed load raises no event; the video's IsLoaded just stays false.
            if (!failLoads) Raise(v, Event::Loaded);
        } else if (v->state == Video::State::Showing && !v->rewarded && !asking() && (v->left -= dt) <= 0) {
            // The video stays on screen after this, until CloseVideo. The tests stand before the
            // subtraction so that no time is taken off while the question is up.
            v->rewarded = true;
            Raise(v, Event::Reward);
        }
    }
    if (showing()) Draw();

    // Delivered from a copy: a handler may raise more (a close that loads the next video).
    delivering_.swap(queue_);
    for (auto& [v, event] : delivering_) {
        if (event == Event::Initialized) {
            // Emptied before the call, so it runs once, and a handler that calls Initialize again
            // keeps its new callback.
            if (auto done = std::exchange(onInitialized_, nullptr)) done();
            continue;
        }
        std::function<void()>* handler = event == Event::Loaded   ? &v->OnAdLoaded
                                         : event == Event::Reward ? &v->OnUserEarnedReward
                                                                  : &v->OnAdClosed;
        if (*handler) (*handler)();
    }
    // Must be empty before the next swap, or events already delivered would return to queue_; this
    // also lets go of the videos they held.
    delivering_.clear();
}

}  // namespace fw

/*
 * Takes the player to the next location behind a black screen, as a chain of phases: Closed,
 * Dialog, FadingIn, Loading, FadingOut and Closed again. Opening the dialog stops game time,
 * confirming starts the fade, the fade's event asks the spawner to load, and the spawner's
 * callback restarts time and lifts the black. These steps test phase_ first, so a late or repeated
 * call is ignored. Update needs real seconds, because the first fade runs while game time stands
 * still.
 */
#include "ui/travel/LocationChangeWindow.h"
#include <algorithm>

#include "platform/AnimatorData.h"
#include "run/ObjectSpawner.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// The window spans the canvas so its black layer covers everything; the dialog sits in the middle.
constexpr Rect kBox{0, 0, 720, 1280};
// BlackScreen is not under SmallWindow, so the dialog can be switched off while the black stays
// up.
constexpr Widget kLayout[] = {
    {"SmallWindow", "", A::Centre, {0, 0, 560, 580}, K::Group},
    {"Shade", "SmallWindow", A::Centre, {}, K::Shade},
    {"Board", "SmallWindow", A::Centre, {0, 0, 560, 580}, K::Panel, "ui_panel_wide"},
    {"Title", "Board", A::Top, {0, 40, 440, 60}, K::Text, nullptr, 44},
    {"NextTree", "Board", A::Top, {0, 110, 108, 180}, K::Picture},
    {"EnergyRequire", "Board", A::Top, {0, 300, 470, 50}, K::Text, nullptr, 32},
    {"ReduceLevel", "Board", A::Top, {0, 352, 470, 46}, K::Text, nullptr, 28},
    {"Change", "Board", A::Bottom, {-124, -44, 228, 96}, K::Button},
    {"Close", "Board", A::Bottom, {124, -44, 228, 96}, K::Button},
    {"BlackScreen", "", A::Centre, {}, K::Shade, "ui_black"},
};

constexpr Color kGold{0.95f, 0.76f, 0.31f, 1};
// Picked by location id, so there must be at least kLocationCount names.
constexpr const char* kTrees[] = {"tree_summer", "tree_winter", "tree_dark"};

// Escape answers only while the dialog asks; once the switch is under way it runs to its end.
class LocationWindow final : public Window {
public:
    using Window::Window;
    void Close() override {
        if (owner->phase() == LocationChangeWindow::Phase::Dialog) owner->OnCloseClicked();
    }
    LocationChangeWindow* owner = nullptr;
};

// Returns a reference into a.clips, good only while that vector is alive and unchanged. A looping
// clip is refused because each fade has to come to an end.
const Clip& NeedClip(const JsonField& f, const AnimatorData& a, const char* name) {
    for (const Clip& c : a.clips)
        if (c.name == name) {
            if (c.loop) f.Fail(std::string("the clip '") + name + "' must not loop");
            return c;
        }
    f.Fail(std::string("needs a clip named '") + name + "'");
}
}  // namespace

LocationChangeData ReadLocationChangeData(const JsonField& f) {
    LocationChangeData d;
    const JsonField animator = f["blackScreenAnimator"];
    d.blackScreen = ReadAnimatorData(animator);
    const JsonField clips = animator["clips"];
    const Clip& in = NeedClip(clips, d.blackScreen, "BlackIn");
    const bool ends = std::any_of(in.events.begin(), in.events.end(),
                                  [](const ClipEvent& e) { return e.name == "OnScreenHide"; });
    if (!ends)
        clips.Fail("the clip 'BlackIn' needs the event 'OnScreenHide', or the new location never loads");
    const Clip& out = NeedClip(clips, d.blackScreen, "BlackOut");
    // The window closes kCloseDelay after the load, so a 0.5 s clip passes, while a 0.7 s clip
    // would be cut off before its fade is done.
    if (out.length > LocationChangeWindow::kCloseDelay)
        clips.Fail(
            "the clip 'BlackOut' must be at most 0.6 s long, or the window closes before the screen is "
            "clear");
    return d;
}

LocationChangeWindow::LocationChangeWindow(Services services, const LocationChangeData& data)
    : blackScreenAnimator(data.blackScreen), s_(services) {
    auto w = std::make_unique<LocationWindow>(s_.scene, s_.sprites, s_.windows, "LocationChange", A::Centre,
                                              kBox, true, kLayout);
    w->owner = this;
    window = std::move(w);
    const Layout& l = window->widgets;
    smallWindow = &l["SmallWindow"];
    blackScreen = &l["BlackScreen"];
    l["Change"].button().AddListener([this] { OnSwitchLocationClicked(); });
    l["Close"].button().AddListener([this] { OnCloseClicked(); });
    l.text("Title").SetColor(kGold);
    // Shown only until the first key file is loaded, which overwrites them.
    l.text("Title").SetText("New location");
    l.text("EnergyRequire").SetText("Costs 5 energy");
    l.text("ReduceLevel").SetText("Tree level drops");
    l.text("Change").SetText("Travel");
    l.text("Close").SetText("Cancel");
    s_.texts.switchLocationTitle = &l.text("Title");
    s_.texts.switchLocationEnergyReq = &l.text("EnergyRequire");
    s_.texts.switchLocationReduceLvl = &l.text("ReduceLevel");
    s_.texts.switchLocationChange = &l.text("Change");
    s_.texts.switchLocationClose = &l.text("Close");
    blackScreenAnimator.On("OnScreenHide", [this] { OnScreenHide(); });
    // Shown on its node, so a window resting between slow idle loops wakes for the fade.
    blackScreen->animator = &blackScreenAnimator;
    blackScreen->SetActive(false);

    Node& open = s_.scene.Create("LocationButton", &s_.hud);
    open.localPosition = {68, 410, 0};
    open.image().sprite = s_.sprites.Id("ui_btn_location");
    open.image().size = {104, 104};
    open.button().size = {104, 104};
    open.button().AddListener([this] { OnOpenWindowClicked(); });
    openButton = &open;
}

void LocationChangeWindow::ResetWindow() {
    smallWindow->SetActive(true);
    // Wraps from the last location to the first: id 0 shows kTrees[1], tree_winter, and the last
    // id shows kTrees[0], tree_summer.
    const int next = (s_.objectSpawner.currentLocationId + 1) % kLocationCount;
    Image& tree = window->widgets["NextTree"].image();
    tree.sprite = s_.sprites.Id(kTrees[next]);
}

// Also returns false while the window is open or fading, so a switch can't be restarted midway.
// Empty functions in blockedWhile are skipped.
bool LocationChangeWindow::OnOpenWindowClicked() {
    if (phase_ != Phase::Closed) return false;
    for (const auto& blocked : blockedWhile)
        if (blocked && blocked()) {
            s_.log.Log("Смена локации недоступна, пока открыто окно встречи");
            return false;
        }
    // Must come before Show: an earlier switch leaves smallWindow hidden, and the tree depends on
    // where the hero is now.
    ResetWindow();
    window->Show();
    phase_ = Phase::Dialog;
    s_.scheduler.SetTimeScale(0);
    s_.audio.PlayInventory(2);
    return true;
}

void LocationChangeWindow::OnSwitchLocationClicked() {
    if (phase_ != Phase::Dialog) return;
    // If the spawner declines, nothing has changed here yet and the dialog simply stays open.
    if (!s_.objectSpawner.SwitchToNextLocation([this] { LoadLocationCallback(); })) return;
    smallWindow->SetActive(false);
    phase_ = Phase::FadingIn;
    blackScreenAnimator.SetTrigger("BlackIn");
    Pose();
    s_.audio.PlayMain(0);
}

void LocationChangeWindow::OnScreenHide() {
    if (phase_ != Phase::FadingIn) return;
    // Set before the load is asked for, since LoadLocationCallback ignores calls in any other
    // phase and the black would then stay.
    phase_ = Phase::Loading;
    // The event may fall a little before the frame's end: the old road must not show through.
    Pose();
    s_.objectSpawner.LoadLocationDelay();
}

void LocationChangeWindow::LoadLocationCallback() {
    // The spawner keeps this callback and calls it at every later load too (the developer keys):
    // only the load this window asked for may lift the black and close it.
    if (phase_ != Phase::Loading) return;
    phase_ = Phase::FadingOut;
    // Time runs again before the delayed close is set, because that delay counts game time and
    // would not pass at scale 0.
    s_.scheduler.SetTimeScale(1);
    blackScreenAnimator.SetTrigger("BlackOut");
    Pose();
    s_.scheduler.Invoke(this, kCloseDelay, [this] { OnCloseClicked(); });
}

// Ends both paths: a cancelled dialog and the delayed close after a switch. The time scale is
// restored here as well because a cancel never goes through LoadLocationCallback.
void LocationChangeWindow::OnCloseClicked() {
    window->Hide();
    phase_ = Phase::Closed;
    blackScreen->SetActive(false);
    s_.scheduler.SetTimeScale(1);
}

// During Loading the answer is 1 whatever the clip says, so an event at progress 0.95 doesn't
// leave the road faintly visible. Otherwise BlackIn gives its progress and BlackOut the remainder:
// 0.25 gives 0.75.
float LocationChangeWindow::blackAlpha() const {
    if (phase_ == Phase::Loading) return 1;
    const std::string& clip = blackScreenAnimator.current().name;
    const float p = std::clamp(blackScreenAnimator.progress(), 0.f, 1.f);
    if (clip == "BlackIn") return p;
    if (clip == "BlackOut") return 1 - p;
    return clip == "Black" ? 1.f : 0.f;
}

void LocationChangeWindow::Pose() {
    const float alpha = blackAlpha();
    blackScreen->SetActive(phase_ != Phase::Closed && phase_ != Phase::Dialog && alpha > 0);
    blackScreen->image().tint.a = alpha;
}

void LocationChangeWindow::Update(float realSeconds) {
    if (phase_ == Phase::Closed || phase_ == Phase::Dialog) return;
    blackScreenAnimator.Update(realSeconds);
    Pose();
}

nlohmann::json LocationChangeWindow::Describe() const {
    // In the order of Phase, whose value is the index; a new phase needs its name at the same
    // place.
    static constexpr const char* kPhases[] = {"closed", "dialog", "fadingIn", "loading", "fadingOut"};
    return {{"phase", kPhases[static_cast<int>(phase_)]},
            {"blackAlpha", blackScreen->activeInHierarchy() ? blackAlpha() : 0.f}};
}

}  // namespace fw

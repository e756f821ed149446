#include "ui/hud/Notifications.h"

#include <algorithm>

#include "ui/NumberText.h"
#include "ui/OverlayPlace.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// Something received: a board between the signpost and the gear, under the location's name and
// over the sky, the icon on its left; it moves where it hides nothing (OverlayPlacer). Overlays are
// pictures, not boards: they take no taps, so whatever lies under them still answers.
constexpr Rect kDropBox{0, 366, 464, 112};
constexpr Widget kDropLayout[] = {
    {"Child", "", A::Centre, {0, 0, 464, 112}, K::Picture, "ui_banner_note_small"},
    {"Icon", "Child", A::Left, {22, -3, 72, 72}, K::Picture},
    {"Caption", "Child", A::TopLeft, {102, 16, 350, 32}, K::Text, nullptr, 24, Align::Left},
    {"Name", "Child", A::BottomLeft, {102, -20, 350, 44}, K::Text, nullptr, 28, Align::Left},
};

// The two refusals, one above the other so both read when they come together.
constexpr Rect kErrorBox{0, 300, 560, 196};
constexpr Widget kErrorLayout[] = {
    {"NotEnough", "", A::Top, {0, 0, 560, 88}, K::Picture, "banner_error"},
    {"NotEnoughText", "NotEnough", A::Centre, {36, -4, 476, 56}, K::Text, nullptr, 32},
    {"InventoryFull", "", A::Bottom, {0, 0, 560, 88}, K::Picture, "banner_error"},
    {"InventoryFullText", "InventoryFull", A::Centre, {36, -4, 476, 56}, K::Text, nullptr, 32},
};

// The level-up ribbon between the drop notification and the tree's health bar, the new level on its star.
constexpr Rect kLevelUpBox{0, -220, 640, 200};
constexpr Widget kLevelUpLayout[] = {
    {"Ribbon", "", A::Centre, {0, 0, 640, 200}, K::Picture, "ui_banner_levelup"},
    {"Level", "Ribbon", A::TopLeft, {80, 92, 480, 58}, K::Text, nullptr, 50},
};

// Each overlay's home on the canvas (top left and size), where it stands when nothing needs the room.
constexpr Rect kDropHome{(720 - kDropBox.w) / 2, kDropBox.y, kDropBox.w, kDropBox.h};
constexpr Rect kErrorHome{(720 - kErrorBox.w) / 2, kErrorBox.y, kErrorBox.w, kErrorBox.h};
constexpr Rect kLevelUpHome{(720 - kLevelUpBox.w) / 2, (1280 - kLevelUpBox.h) / 2 + kLevelUpBox.y, kLevelUpBox.w,
                            kLevelUpBox.h};

constexpr Color kGold{0.95f, 0.76f, 0.31f, 1};
constexpr Color kCream{1.f, 0.96f, 0.86f, 1};

float Ease(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return 1 - (1 - x) * (1 - x);
}

void SetAlpha(Node& node, float alpha) {
    node.alpha = alpha;
    for (Node* c : node.children()) SetAlpha(*c, alpha);
}

// Slides in from `motion.slide` pixels above its place while it fades in, fades out at the end.
void Pose(Node& shown, float homeY, const Animator& a, const OverlayMotion& motion, std::string_view clip) {
    if (!shown.activeSelf()) return;
    if (a.current().name != clip) return;  // holds its last pose until the end event hides it
    const float t = a.time(), length = a.current().length;
    const float in = motion.fadeIn > 0 ? Ease(t / motion.fadeIn) : 1;
    const float out = motion.fadeOut > 0 ? std::clamp((length - t) / motion.fadeOut, 0.f, 1.f) : 1;
    shown.localPosition.y = homeY - motion.slide * (1 - in);
    // Whole opacity for most of the clip: see-through pictures are the dearest thing to draw.
    SetAlpha(shown, std::min(in, out));
}

// Reads one overlay and checks it can do what the game asks of it.
OverlayMotion ReadMotion(const JsonField& f,
                         std::initializer_list<std::pair<const char*, const char*>> clips) {
    OverlayMotion m;
    m.animator = ReadAnimatorData(f["animator"]);
    m.fadeIn = f["fadeIn"].Float(0, 10);
    m.fadeOut = f["fadeOut"].Float(0, 10);
    m.slide = f["slide"].Float(-1000, 1000);
    for (auto [clip, endEvent] : clips) {
        const Clip* found = nullptr;
        for (const Clip& c : m.animator.clips)
            if (c.name == clip) found = &c;
        if (!found) f["animator"]["clips"].Fail(std::string("needs a clip named '") + clip + "'");
        bool ends = false;
        for (const ClipEvent& e : found->events) ends = ends || e.name == endEvent;
        if (!ends || found->loop)
            f["animator"]["clips"].Fail(std::string("the clip '") + clip +
                                        "' must not loop and needs the event '" + endEvent +
                                        "', or its overlay never hides");
    }
    return m;
}
}  // namespace

void OverlayPlacer::Add(Node& root, Rect home) {
    overlays_.push_back({&root, home});
}

void OverlayPlacer::SetHeight(const Node& root, float height) {
    for (Overlay& o : overlays_)
        if (o.root == &root) {
            o.home.y += (o.home.h - height) / 2;
            o.home.h = height;
        }
}

const OverlayPlacer::Overlay* OverlayPlacer::Find(const Node& root) const {
    for (const Overlay& o : overlays_)
        if (o.root == &root) return &o;
    return nullptr;
}

Rect OverlayPlacer::BoxOf(const Node& root) const {
    const Overlay* o = Find(root);
    const Vec3 c = root.localPosition;
    const Vec2 size = o ? Vec2{o->home.w, o->home.h} : Vec2{};
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

void OverlayPlacer::Obstacles(const Node& root) {
    windows_.ClearBoxes(keep_);
    for (const Overlay& other : overlays_)
        if (other.root != &root && other.root->activeSelf()) keep_.push_back(BoxOf(*other.root));
}

float OverlayPlacer::CoveredNow(const Overlay& o) {
    return CoveredArea(keep_, BoxOf(*o.root));
}

void OverlayPlacer::Place(Node& root) {
    const Overlay* o = Find(root);
    if (!o) return;
    Obstacles(root);
    const Rect at = PlaceClearOf(keep_, o->home, 0, 1280);
    root.localPosition.x = at.x + at.w / 2;
    root.localPosition.y = at.y + at.h / 2;
}

void OverlayPlacer::Keep(Node& root) {
    const Overlay* o = Find(root);
    if (!o) return;
    Obstacles(root);
    const float now = CoveredNow(*o);
    if (now == 0) return;
    const Rect at = PlaceClearOf(keep_, o->home, 0, 1280);
    const Vec3 before = root.localPosition;
    root.localPosition.x = at.x + at.w / 2;
    root.localPosition.y = at.y + at.h / 2;
    // Stays put unless the move hides less: a jump for nothing reads as a fault.
    if (CoveredNow(*o) >= now) root.localPosition = before;
}

NotificationData ReadNotificationData(const JsonField& f) {
    NotificationData d;
    d.drop = ReadMotion(f["drop"], {{"Show", "OnAnimationEnd"}});
    d.error = ReadMotion(f["error"],
                         {{"NotEnough", "OnAnimationEndNotEnough"}, {"InvFull", "OnAnimationEndInventory"}});
    d.levelUp = ReadMotion(f["levelUp"], {{"LevelUp", "OnAnimationEnd"}});
    return d;
}

DropNotification::DropNotification(Scene& scene, SpriteCatalog& sprites, GameAudio& audio,
                                           InterfaceTexts& texts, const OverlayMotion& motion)
    : root(CanvasRoot(scene, "Notification_Drop", A::Top, kDropBox)),
      animator(motion.animator),
      audio_(audio),
      motion_(motion),
      layout_(scene, sprites, root, {kDropBox.w, kDropBox.h}, kDropLayout) {
    child = &layout_["Child"];
    icon = &layout_["Icon"].image();
    name = &layout_.text("Name");
    Label& caption = layout_.text("Caption");
    caption.SetColor(kGold);
    name->SetColor(kCream);
    // Shown only until the first key file is loaded, which overwrites it.
    caption.SetText("Received");
    texts.notificationReceived = &caption;
    animator.On("OnAnimationEnd", [this] { OnAnimationEnd(); });
    child->SetActive(false);
    root.SetActive(false);
}

void DropNotification::ShowDropNotification(SpriteId iconSprite, const std::string& text) {
    root.SetActive(true);
    if (placer) placer->Place(root);
    child->SetActive(true);
    name->SetText(text);
    icon->sprite = iconSprite;
    animator.SetTrigger("Show");
    Update(0);  // posed at its first moment before the frame draws it
    audio_.PlayMain(1);
}

void DropNotification::OnAnimationEnd() {
    child->SetActive(false);
    root.SetActive(false);
}

void DropNotification::Update(float dt) {
    if (!root.activeSelf()) return;
    if (placer && dt > 0) placer->Keep(root);
    animator.Update(dt);
    Pose(*child, 0, animator, motion_, "Show");
}

ErrorNotification::ErrorNotification(Scene& scene, SpriteCatalog& sprites, GameAudio& audio,
                                             InterfaceTexts& texts, const OverlayMotion& motion)
    : root(CanvasRoot(scene, "Notification_Error", A::Top, kErrorBox)),
      animatorInventory(motion.animator),
      animatorNotEnough(motion.animator),
      audio_(audio),
      motion_(motion),
      texts_(texts),
      layout_(scene, sprites, root, {kErrorBox.w, kErrorBox.h}, kErrorLayout) {
    fullInventory = &layout_["InventoryFull"];
    notEnough = &layout_["NotEnough"];
    Label& full = layout_.text("InventoryFullText");
    Label& short_ = layout_.text("NotEnoughText");
    // Shown only until the first key file is loaded, which overwrites them.
    full.SetText("Inventory is full");
    short_.SetText("Not enough");
    texts.notificationInventoryIsFull = &full;
    texts.notificationNotEnough = &short_;
    notEnoughText_ = &short_;
    animatorInventory.On("OnAnimationEndInventory", [this] { OnAnimationEndInventory(); });
    animatorNotEnough.On("OnAnimationEndNotEnough", [this] { OnAnimationEndNotEnough(); });
    fullInventory->SetActive(false);
    notEnough->SetActive(false);
    Sync();
}

void ErrorNotification::Sync() {
    const bool was = root.activeSelf(), both = fullInventory->activeSelf() && notEnough->activeSelf();
    root.SetActive(fullInventory->activeSelf() || notEnough->activeSelf());
    // One refusal alone takes the room of one banner; the second joins it, and the two find room
    // together. The last one left stays where it stands.
    if (!placer) return;
    placer->SetHeight(root, both ? kErrorBox.h : layout_.box("NotEnough").h);
    if (root.activeSelf() && (!was || both)) placer->Place(root);
}

void ErrorNotification::ShowErrorInventoryIsFull() {
    fullInventory->SetActive(true);
    Sync();
    animatorInventory.SetTrigger("InvFull");
    Update(0);
    audio_.PlayInventory(3);
}

void ErrorNotification::ShowErrorNotEnough(Shortage what) {
    using L = InterfaceTexts::Line;
    const int line = what == Shortage::Wood       ? static_cast<int>(L::NotEnoughWood)
                     : what == Shortage::Gems     ? static_cast<int>(L::NotEnoughGems)
                     : what == Shortage::Energy   ? static_cast<int>(L::NotEnoughEnergy)
                     : what == Shortage::RuneDust ? static_cast<int>(L::NotEnoughRuneDust)
                                                  : texts_.LineOf(notEnoughText_);
    if (!texts_.Text(line).empty()) notEnoughText_->SetText(texts_.Text(line));
    notEnough->SetActive(true);
    Sync();
    animatorNotEnough.SetTrigger("NotEnough");
    Update(0);
    audio_.PlayInventory(3);
}

void ErrorNotification::OnAnimationEndInventory() {
    fullInventory->SetActive(false);
    Sync();
}

void ErrorNotification::OnAnimationEndNotEnough() {
    notEnough->SetActive(false);
    Sync();
}

void ErrorNotification::Update(float dt) {
    if (!root.activeSelf()) return;
    if (placer && dt > 0) placer->Keep(root);
    if (notEnough->activeSelf()) animatorNotEnough.Update(dt);
    if (fullInventory->activeSelf()) animatorInventory.Update(dt);
    const bool both = fullInventory->activeSelf() && notEnough->activeSelf();
    const float half = both ? (kErrorBox.h - layout_.box("NotEnough").h) / 2 : 0;
    Pose(*notEnough, -half, animatorNotEnough, motion_, "NotEnough");
    Pose(*fullInventory, half, animatorInventory, motion_, "InvFull");
}

LevelUpBanner::LevelUpBanner(Scene& scene, SpriteCatalog& sprites, GameAudio& audio, const InterfaceTexts& texts,
                             const OverlayMotion& motion)
    : root(CanvasRoot(scene, "LevelUp", A::Centre, kLevelUpBox)),
      animator(motion.animator),
      audio_(audio),
      motion_(motion),
      texts_(texts),
      layout_(scene, sprites, root, {kLevelUpBox.w, kLevelUpBox.h}, kLevelUpLayout) {
    layout_.text("Level").SetColor(kCream);
    animator.On("OnAnimationEnd", [this] { OnAnimationEnd(); });
    root.SetActive(false);
}

void LevelUpBanner::ShowAnimation() {
    ShowLevel();  // in the language of this moment
    root.SetActive(true);
    if (placer) placer->Place(root);
    animator.SetTrigger("LevelUp");
    Update(0);
    audio_.PlayMain(2);
}

void LevelUpBanner::SetLevel(int level) {
    if (level == level_) {
        // The next level's words, in the language of this moment (the key file may have come since).
        layout_.text("Level").SetAhead(LevelText(level_ + 1));
        return;
    }
    level_ = level;
    ShowLevel();
}

// "Level 2!" where the key file says so; the bare number before the first key file arrives.
std::string LevelUpBanner::LevelText(int level) const {
    const std::string number = NumberText(layout_["Level"], level);
    const bool worded = !texts_.Text(InterfaceTexts::Line::LevelReached).empty();
    return worded ? texts_.Format(InterfaceTexts::Line::LevelReached, "n", number) : number;
}

// The next level's words are known already: made ahead, the level-up's first frame makes no text.
void LevelUpBanner::ShowLevel() {
    Label& text = layout_.text("Level");
    text.SetText(LevelText(level_));
    text.SetAhead(LevelText(level_ + 1));
}

void LevelUpBanner::OnAnimationEnd() {
    root.SetActive(false);
}

void LevelUpBanner::Update(float dt) {
    if (!root.activeSelf()) return;
    if (placer && dt > 0) placer->Keep(root);
    animator.Update(dt);
    Pose(layout_["Ribbon"], 0, animator, motion_, "LevelUp");
}

Notifications::Notifications(Scene& scene, SpriteCatalog& sprites, GameAudio& audio, InterfaceTexts& texts,
                             WindowStack& windows, const NotificationData& data)
    : placer(windows),
      drop(scene, sprites, audio, texts, data.drop),
      error(scene, sprites, audio, texts, data.error),
      levelUp(scene, sprites, audio, texts, data.levelUp) {
    // Placed in the order they come when a tree falls on a level: the ribbon first, then the find
    // beside it, then a refusal around both.
    placer.Add(levelUp.root, kLevelUpHome);
    placer.Add(drop.root, kDropHome);
    placer.Add(error.root, kErrorHome);
    levelUp.placer = &placer;
    drop.placer = &placer;
    error.placer = &placer;
    windows.KeepInFront(levelUp.root);
    windows.KeepInFront(error.root);
    windows.KeepInFront(drop.root);
}

void Notifications::Update(float dt) {
    drop.Update(dt);
    error.Update(dt);
    levelUp.Update(dt);
}

nlohmann::json Notifications::Describe() const {
    nlohmann::json d;
    d["dropShown"] = drop.child->activeInHierarchy();
    d["dropName"] = drop.name->text();
    d["notEnoughShown"] = error.notEnough->activeInHierarchy();
    d["inventoryFullShown"] = error.fullInventory->activeInHierarchy();
    d["levelUpShown"] = levelUp.root.activeInHierarchy();
    return d;
}

}  // namespace fw

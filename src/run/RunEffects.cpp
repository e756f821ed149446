#include "run/RunEffects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "localization/NumberFormat.h"

namespace fw {

namespace {
enum Layer { kFallen = 2, kWords = 5 };

// Colours that read on every sky: a light face inside the labels' dark rim.
constexpr Color kBlowColour{1, 1, 1, 1};
constexpr Color kCritColour{1, 0.82f, 0.2f, 1};
constexpr Color kPoisonColour{0.75f, 1, 0.3f, 1};
constexpr Color kWoodColour{1, 0.86f, 0.55f, 1};
constexpr Color kExpColour{0.65f, 0.95f, 1, 1};
constexpr Color kEnergyColour{1, 0.45f, 0.35f, 1};

// Layout, world units from the hero or the tree, logical pixels on the canvas.
// The damage ends just left of where the result word starts (RunScene::kWordRightOfJoint).
constexpr float kNumberLeftOfWord = 0.06f;
// A blow is told this far under the top of the tree's picture: on the leaves, above the hero's head.
constexpr float kBlowUnderCrownTop = 1.3f;
// What the rise leaves clear under the crown's top: half the health bar that sits there, and half
// the tallest number (a critical one) or word.
constexpr float kBlowRoomAbove = 0.2f + 0.45f;
constexpr Vec3 kPoisonFromTree{2.0f, 4.0f, 0};  // just right of the health bar, clear of the crown
// A felled tree's wood and experience rise over its crown once the felling blow's number has
// gone, clear of the first blows on the next tree (two units on at the nearest). Not left of
// it: the road scrolls them, icons first, out of sight as the hero runs on.
constexpr Vec3 kRewardFromTree{0, 2.6f, 0};
constexpr float kRewardLineGap = 0.75f;
constexpr float kRewardSize = 40;
constexpr float kPoisonSize = 34;
constexpr float kDigitWidth = 0.3f;  // of a reward's number, to put its icon just left of it
constexpr Vec2 kRewardIcon{0.55f, 0.55f};
constexpr Vec2 kLogSize{48, 30};
constexpr float kLogArc = 160;               // how far above the straight line a log's flight bows
// Right of the plus that opens the energy window, on its row, so the plus stays in sight.
constexpr Vec2 kEnergyFromCounter{164, 66};
constexpr float kEnergySize = 34;
constexpr Vec2 kStumpSize{1.2f, 0.9f};
constexpr float kFallenShade = 0.5f;  // how dark a tree gets as it goes down into the wood
constexpr float kFallenBack = 0.35f;  // how far up the screen its foot slides: it lies behind the road

// A number as the scene's language groups it ("12,345"; "12 345" in Russian), after `prefix`,
// written into the effects' own buffer: a blow allocates nothing.
std::string_view Digits(std::span<char> buffer, std::string_view prefix, int value, std::string_view language) {
    std::copy(prefix.begin(), prefix.end(), buffer.begin());
    const std::string_view number = NumberFormat::Grouped(value, language, buffer.subspan(prefix.size()));
    return {buffer.data(), prefix.size() + number.size()};
}

// Characters, not bytes: a no-break space between groups is two or three bytes wide.
float CharCount(std::string_view utf8) {
    return static_cast<float>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

float Ease(float t) {
    return 1 - (1 - t) * (1 - t);
}
}  // namespace

RunEffects::RunEffects(Scene& scene, SpriteCatalog& sprites, const Camera& camera,
                       const PresentationData& data, std::vector<std::string> stumps)
    : canvasLayer(scene.Create("Effects", &scene.canvas())),
      scene_(scene),
      camera_(camera),
      data_(data),
      worldLayer_(scene.Create("Effects", &scene.world())) {
    for (const auto& s : stumps) stumps_.push_back(sprites.Id(s));
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        Node& n = scene.Create("Number" + std::to_string(i), &worldLayer_);
        n.layer = kWords;
        n.SetActive(false);
        numbers_[i].node = &n;
    }
    const SpriteId wood = sprites.Id("icon_wood"), exp = sprites.Id("icon_exp");
    for (std::size_t i = 0; i < rewards_.size(); ++i) {
        Node& n = scene.Create("Reward" + std::to_string(i), &worldLayer_);
        n.layer = kWords;
        n.label().SetSize(kRewardSize);
        Node& icon = scene.Create("Icon", &n);
        icon.layer = kWords;
        icon.image().sprite = i % 2 == 0 ? wood : exp;
        icon.image().size = kRewardIcon;
        icon.image().ahead = {icon.image().sprite};  // hidden in the world, so made ahead only when listed
        n.SetActive(false);
        rewards_[i].node = &n;
    }
    for (std::size_t i = 0; i < energy_.size(); ++i) {
        Node& n = scene.Create("EnergyCost" + std::to_string(i), &canvasLayer);
        n.label().SetText("-1");
        n.label().SetSize(kEnergySize);
        n.label().SetColor(kEnergyColour);
        n.SetActive(false);
        energy_[i].node = &n;
    }
    for (std::size_t i = 0; i < fallen_.size(); ++i) {
        Node& tree = scene.Create("Fallen" + std::to_string(i), &worldLayer_);
        tree.layer = kFallen;
        tree.SetActive(false);
        Node& stump = scene.Create("Stump" + std::to_string(i), &worldLayer_);
        stump.layer = kFallen;  // made after the fallen tree, so drawn in front of its foot
        stump.image().size = kStumpSize;
        stump.image().pivot = {0.5f, 0};
        stump.image().ahead = stumps_;
        stump.SetActive(false);
        fallen_[i] = {&tree, &stump, {}, 0, false};
    }
    const SpriteId log = sprites.Id("fx_log");
    for (std::size_t i = 0; i < logs_.size(); ++i) {
        Node& n = scene.Create("Log" + std::to_string(i), &canvasLayer);
        n.image().sprite = log;
        n.image().size = kLogSize;
        n.SetActive(false);
        logs_[i].node = &n;
    }
}

RunEffects::Float& RunEffects::Take(Float* pool, std::size_t size, std::size_t& next) {
    Float& f = pool[next];
    next = (next + 1) % size;
    f.age = 0;
    f.live = true;
    f.node->SetActive(true);
    return f;
}

void RunEffects::Number(enum Number kind, int value, Vec3 where, Align align) {
    Float& f = Take(numbers_.data(), numbers_.size(), nextNumber_);
    Label& l = f.node->label();
    l.align = align;
    l.SetText(Digits(buffer_, "", value, scene_.language));
    l.SetSize(kind == Number::Critical ? data_.numbers.critSize
              : kind == Number::Poison ? kPoisonSize
                                       : data_.numbers.size);
    l.SetColor(kind == Number::Critical ? kCritColour : kind == Number::Poison ? kPoisonColour : kBlowColour);
    f.from = where;
    f.duration = data_.numbers.duration;
    f.rise = data_.numbers.rise;
    f.kind = kind;
    f.eased = false;  // rises beside its result word, at the word's even pace
    f.node->localPosition = where;
}

void RunEffects::ShowBlow(int result, int damage, Vec3 where) {
    // The last blow's number gives way to this one's, as its word does.
    for (Float& f : numbers_)
        if (f.live && f.kind != Number::Poison) {
            f.live = false;
            f.node->SetActive(false);
        }
    // A dodge or a miss deals nothing: the word alone says so.
    if (result < 2) return;
    Number(result == 4 ? Number::Critical : Number::Blow, damage, {where.x - kNumberLeftOfWord, where.y, 0},
           Align::Right);
    numbers_[(nextNumber_ + numbers_.size() - 1) % numbers_.size()].rise = blowRise();
}

Vec3 RunEffects::BlowAt(const Tree& tree) const {
    const Vec3 foot = tree.node.position();
    const Image* picture = tree.node.imageIf();
    const float top = picture ? picture->size.y * (1 - picture->pivot.y) : kBlowUnderCrownTop;
    return {foot.x, foot.y + top - kBlowUnderCrownTop, 0};
}

float RunEffects::blowRise() const {
    return std::clamp(data_.numbers.rise, 0.f, kBlowUnderCrownTop - kBlowRoomAbove);
}

void RunEffects::OnPoisonTick(const Tree& tree, int damage) {
    Number(Number::Poison, damage, tree.node.position() + kPoisonFromTree);
}

void RunEffects::ShowEnergySpent() {
    Float& f = Take(energy_.data(), energy_.size(), nextEnergy_);
    f.from = {energyCounter.x + kEnergyFromCounter.x, energyCounter.y + kEnergyFromCounter.y, 0};
    f.duration = data_.energy.duration;
    f.rise = -data_.energy.drop;  // canvas y points down: it sinks away from the counter
    f.node->localPosition = f.from;
}

void RunEffects::OnFall(const Tree& tree) {
    Fallen& f = fallen_[nextFallen_];
    nextFallen_ = (nextFallen_ + 1) % fallen_.size();
    const Image& picture = *tree.node.imageIf();
    f.tree->image() = picture;
    f.tree->localPosition = tree.node.position();
    f.from = tree.node.position();
    f.tree->stretchY = 1;
    f.tree->alpha = 1;
    f.tree->SetActive(true);
    f.stump->localPosition = tree.node.position();
    f.stump->image().sprite =
        stumps_[static_cast<std::size_t>(std::clamp(location, 0, static_cast<int>(stumps_.size()) - 1))];
    f.stump->alpha = 1;
    f.stump->SetActive(true);
    f.age = 0;
    f.live = true;
}

void RunEffects::Reward(int value, Color colour, Vec3 where, float delay) {
    Float& f = Take(rewards_.data(), rewards_.size(), nextReward_);
    Label& l = f.node->label();
    const std::string_view text = Digits(buffer_, "+", value, scene_.language);
    l.SetText(text);
    l.SetColor(colour);
    const float chars = CharCount(text);
    f.node->child(0)->localPosition = {-(chars * kDigitWidth / 2 + kRewardIcon.x * 0.6f), 0, 0};
    f.from = where;
    f.duration = data_.rewards.duration;
    f.rise = data_.rewards.rise;
    f.age = -delay;
    f.node->localPosition = where;
    f.node->SetActive(false);  // shows when its delay is over
}

float RunEffects::blowShowing() const {
    float left = 0;
    for (const Float& f : numbers_)
        if (f.live && f.kind != Number::Poison) left = std::max(left, f.duration - f.age);
    return left;
}

void RunEffects::OnPaid(const Tree& tree) {
    const Vec3 at = tree.node.position() + kRewardFromTree;
    // The felling blow's number and word say their piece first; the rewards rise where they were.
    const float wait = blowShowing();
    // Wood on the even entries and experience on the odd ones: each entry's icon is fixed.
    if (nextReward_ % 2 == 1) nextReward_ = (nextReward_ + 1) % rewards_.size();
    Reward(tree.woodReward, kWoodColour, {at.x, at.y + kRewardLineGap, 0}, wait);
    Reward(tree.expReward, kExpColour, at, wait + 0.12f);

    const Vec2 screen = camera_.WorldToScreen(tree.node.position() + Vec3{0, 2, 0});
    for (int i = 0; i < data_.logs.count; ++i) {
        Log& log = logs_[nextLog_];
        nextLog_ = (nextLog_ + 1) % logs_.size();
        // Spread a little, so the few logs read as several.
        log.from = {screen.x + static_cast<float>(i - 1) * 30.f, screen.y + static_cast<float>(i % 2) * 20.f};
        log.age = -data_.logs.stagger * static_cast<float>(i);
        log.live = true;
        log.node->SetActive(false);
    }
}

void RunEffects::Clear() {
    auto off = [](auto& pool) {
        for (auto& f : pool) {
            f.live = false;
            f.node->SetActive(false);
        }
    };
    off(numbers_);
    off(rewards_);
    off(energy_);
    off(logs_);
    for (Fallen& f : fallen_) {
        f.live = false;
        f.tree->SetActive(false);
        f.stump->SetActive(false);
    }
}

int RunEffects::logsFlying() const {
    return static_cast<int>(std::count_if(logs_.begin(), logs_.end(), [](const Log& l) { return l.live; }));
}

void RunEffects::UpdateFloats(Float* pool, std::size_t size, float dt, bool world) {
    for (std::size_t i = 0; i < size; ++i) {
        Float& f = pool[i];
        if (!f.live) continue;
        f.age += dt;
        if (f.age < 0) continue;
        if (f.age >= f.duration) {
            f.live = false;
            f.node->SetActive(false);
            continue;
        }
        f.node->SetActive(true);
        const float t = f.age / f.duration;
        const float y = f.rise * (f.eased ? Ease(t) : t);
        f.node->localPosition = {f.from.x, world ? f.from.y + y : f.from.y - y, 0};
        // A quick pop as it appears; labels scale as they are drawn, without rasterising again.
        f.node->scale = t < 0.12f ? 1.25f - 0.25f * (t / 0.12f) : 1.f;
    }
}

void RunEffects::Update(float dt) {
    UpdateFloats(numbers_.data(), numbers_.size(), dt, true);
    UpdateFloats(rewards_.data(), rewards_.size(), dt, true);
    UpdateFloats(energy_.data(), energy_.size(), dt, false);

    const auto& fall = data_.fall;
    for (Fallen& f : fallen_) {
        if (!f.live) continue;
        f.age += dt;
        const float t = f.age;
        // Down away from the viewer: the picture shortens toward its foot, faster as it goes.
        const float down = std::min(t / fall.fallTime, 1.f);
        f.tree->stretchY = 1 - (1 - fall.lying) * down * down;
        f.tree->localPosition = {f.from.x, f.from.y + kFallenBack * down * down, 0};
        const float shade = 1 - (1 - kFallenShade) * down;
        f.tree->image().tint = {shade, shade, shade, 1};
        const float fadeFrom = fall.fallTime + fall.lieTime;
        f.tree->alpha = t < fadeFrom ? 1 : std::max(0.f, 1 - (t - fadeFrom) / fall.fadeTime);
        if (f.tree->alpha <= 0) f.tree->SetActive(false);
        f.stump->alpha = t < fall.stumpTime ? 1 : std::max(0.f, 1 - (t - fall.stumpTime) / fall.stumpFade);
        if (f.stump->alpha <= 0) {
            f.stump->SetActive(false);
            f.tree->SetActive(false);
            f.live = false;
        }
    }

    const auto& logs = data_.logs;
    for (Log& log : logs_) {
        if (!log.live) continue;
        log.age += dt;
        if (log.age < 0) continue;
        const float t = std::min(log.age / logs.flightTime, 1.f);
        if (t >= 1) {
            log.live = false;
            log.node->SetActive(false);
            ++logsArrived_;
            if (onLogArrived) onLogArrived();
            continue;
        }
        log.node->SetActive(true);
        // Speeds up toward the counter, bowing upward on the way.
        const float e = t * t;
        const float x = log.from.x + (woodCounter.x - log.from.x) * e;
        const float y = log.from.y + (woodCounter.y - log.from.y) * e - kLogArc * 4 * e * (1 - e);
        log.node->localPosition = {x, y, 0};
    }

    bool moving = false;
    for (const auto& f : numbers_) moving |= f.live;
    for (const auto& f : rewards_) moving |= f.live;
    for (const auto& f : energy_) moving |= f.live;
    for (const auto& f : fallen_) moving |= f.live;
    for (const auto& l : logs_) moving |= l.live;
    motion_.Set(moving);
}

}  // namespace fw

#include "run/RunScene.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {
enum Layer { kBackground = 0, kShadow = 1, kTree = 2, kHero = 3, kEffect = 4, kWords = 5 };
// World units from the result word's old centre to where it starts before the first blow.
constexpr float kWordLeftOfCentre = 0.9f;
// The word starts this far right of where it meets the blow's number (RunEffects::BlowAt).
constexpr float kWordRightOfJoint = 0.06f;
constexpr float kPi = 3.14159265f;

// A tree taking a blow sways a few times, less each time, over the blow's progress from 0 to 1.
float ShakeDegrees(float p) { return 7 * std::sin(p * 3 * kPi) * (1 - p); }
// The chips spin a little as they fly.
float ChipDegrees(float p) { return p * 40; }

// The whole degrees `turn` reaches over its progress, as a turned picture is drawn.
struct Degrees {
    int from, to;
};
Degrees WholeDegrees(float (*turn)(float)) {
    constexpr int kSteps = 1000;
    float least = 0, most = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const float d = turn(static_cast<float>(i) / kSteps);
        least = std::min(least, d), most = std::max(most, d);
    }
    return {static_cast<int>(std::lround(least)), static_cast<int>(std::lround(most))};
}
// Tells the renderer which degrees the node will turn through, so a software screen can make its
// turned copies while the picture stands rather than in the frames it shakes in.
void TurnsAhead(Node& node, Degrees d) {
    node.turnsFrom = d.from;
    node.turnsTo = d.to;
}
}

RunScene::RunScene(const RunData& data, Services services) : data_(data), s_(services) {
    BuildHero();
    s_.camera.pixelsPerUnit = data_.pixelsPerUnit;
    s_.camera.position = data_.cameraStart;
    follow = std::make_unique<SmoothFollow2D>(s_.camera, *heroNode_, s_.random);
    BuildHpBar();
    std::vector<std::string> stumps;
    for (const auto& l : data_.presentation.locations) stumps.push_back(l.stump);
    effects = std::make_unique<RunEffects>(s_.scene, s_.sprites, s_.camera, data_.presentation, std::move(stumps));

    for (const auto& m : data_.mainTargets) locations.mainTargets.push_back({m.name, nullptr, m.procChance});
    for (std::size_t i = 0; i < data_.locations.size(); ++i) BuildLocation(i);
    BuildEncounterPools();

    spawner = std::make_unique<ObjectSpawner>(locations, s_.character, s_.random, *follow, [this](Node& pool) -> Target& {
        for (std::size_t i = 0; i < locations.locations.size(); ++i)
            if (locations.locations[i].treesPool == &pool) return AddTree(pool, i);
        for (const auto& [encounterPool, kind] : encounterPools_)
            if (encounterPool == &pool) return AddEncounter(&pool, kind, pool.name());
        throw std::logic_error("no kind of target is pooled under " + pool.Path());
    });

    std::vector<StepSound> steps;
    for (const auto& l : data_.locations) steps.push_back({l.locationName, l.footsteps});
    std::array<Animator*, 6> words{};
    for (std::size_t i = 0; i < 6; ++i) words[i] = hitWordNodes_[i]->animator;
    player = std::make_unique<Player>(
        Player::Parts{*heroNode_, *heroNode_->animator, words, *treeHitNode_->animator, *follow},
        Player::Services{s_.character, s_.scheduler, s_.random, s_.sound, s_.log}, data_.maxMoveSpeed,
        data_.spawnPosition, std::move(steps));
    player->objectSpawner = spawner.get();
    spawner->audio = &s_.audio;
    spawner->player = player.get();
    player->holdTapShare = data_.presentation.holdTapShare;
    wordsAt_ = data_.hitWordsOffset + Vec3{-kWordLeftOfCentre, 0, 0};
    player->onBlow = [this](int result) {
        // The word and the number meet on the crown of the tree that took the blow.
        const Vec3 at = effects->BlowAt(*player->enemyTree);
        const Vec3 hero = heroNode_->position();
        wordsAt_ = {at.x - hero.x + kWordRightOfJoint, at.y - hero.y, 0};
        for (Node* w : hitWordNodes_) w->localPosition.x = wordsAt_.x;
        effects->ShowBlow(result, player->enemyTree->lastDamage, at);
    };
    player->onArrivalPaid = [this] { effects->ShowEnergySpent(); };
}

Animator& RunScene::MakeAnimator(Node& node, const AnimatorData& data) {
    animators_.emplace_back(&node, std::make_unique<Animator>(data));
    node.animator = animators_.back().second.get();
    return *node.animator;
}

Node& RunScene::MakeSprite(Node& node, const SpriteData& sprite) {
    Image& image = node.image();
    image.sprite = s_.sprites.Id(sprite.sprite);
    image.size = sprite.size;
    image.pivot = sprite.pivot;
    return node;
}

void RunScene::BuildHero() {
    Scene& scene = s_.scene;
    heroNode_ = &scene.Create("Hero", &scene.world());
    heroNode_->localPosition = data_.spawnPosition;
    heroNode_->layer = kHero;
    Node& shadow = scene.Create("Shadow", heroNode_);
    shadow.localPosition = {0, -data_.spawnPosition.y, 0};
    shadow.layer = kShadow;
    MakeSprite(shadow, {"fx_shadow", {1.5f, 0.38f}, {0.5f, 0.5f}});
    MakeSprite(*heroNode_, data_.hero);
    MakeAnimator(*heroNode_, data_.heroAnimator);
    heroSprites_ = {s_.sprites.Id(data_.hero.sprite), s_.sprites.Id("hero_run_a"), s_.sprites.Id("hero_run_b"),
                    s_.sprites.Id("hero_wait")};
    heroNode_->image().ahead.assign(heroSprites_.begin() + 1, heroSprites_.end());
    zzz_ = &scene.Create("Resting", heroNode_);
    zzz_->layer = kWords;
    MakeSprite(*zzz_, {"fx_zzz", {0.8f, 0.8f}, {0.5f, 0.5f}});
    zzz_->SetActive(false);

    axe_ = &scene.Create("Axe", heroNode_);
    axe_->layer = kHero;
    MakeSprite(*axe_, data_.axe);
    axe_->image().pivot = {data_.axeGrip.x / data_.axe.size.x, data_.axeGrip.y / data_.axe.size.y};
    axe_->localPosition = {data_.heroHand.x, data_.heroHand.y, 0};

    treeHitNode_ = &scene.Create("TreeHit", heroNode_);
    treeHitNode_->localPosition = data_.treeHitOffset;
    treeHitNode_->layer = kEffect;
    MakeSprite(*treeHitNode_, {"fx_hit", {1.2f, 1.2f}, {0.5f, 0.5f}});
    MakeAnimator(*treeHitNode_, data_.popAnimator);
    TurnsAhead(*treeHitNode_, WholeDegrees(ChipDegrees));

    // Light faces inside the dark rim, so every word reads on the pale summer sky and the night alike:
    // the misses cool, the reduced blows muted, the critical gold.
    static const std::array<Color, 6> colours{{{0.5f, 0.8f, 1, 1},
                                               {0.5f, 0.8f, 1, 1},
                                               {0.72f, 0.8f, 1, 1},
                                               {0.9f, 0.88f, 0.78f, 1},
                                               {1, 0.82f, 0.2f, 1},
                                               {1, 1, 1, 1}}};
    for (std::size_t i = 0; i < 6; ++i) {
        Node& word = scene.Create("HitWord" + std::to_string(i), heroNode_);
        // The word starts where the blow's number ends, so a long word ("クリティカル！") runs on to
        // the right rather than over the number.
        word.localPosition = data_.hitWordsOffset + Vec3{-kWordLeftOfCentre, 0, 0};
        word.label().align = Align::Left;
        word.layer = kWords;
        word.label().SetText(data_.hitWords[i]);
        word.label().SetSize(i == 4 ? 54 : 42);
        word.label().SetColor(colours[i]);
        MakeAnimator(word, data_.popAnimator);
        hitWordNodes_.push_back(&word);
    }
}

void RunScene::BuildHpBar() {
    Scene& scene = s_.scene;
    Node& bar = scene.Create("HpBar", &scene.canvas());
    MakeSprite(bar, {"hpbar_back", {240, 32}, {0.5f, 0.5f}});
    Node& fill = scene.Create("Fill", &bar);
    MakeSprite(fill, {"hpbar_fill", {232, 24}, {0.5f, 0.5f}});
    // The level starts right of a small tree that says whose level it is (the hero's own is on the
    // main screen) and may run to the bar's end: "Stufe 999.999" fits before it is written short.
    Node& level = scene.Create("Level", &bar);
    level.localPosition = {-60, -34, 0};
    level.label().SetSize(28);
    level.label().align = Align::Left;
    level.label().SetBox({188, 36});
    Node& icon = scene.Create("TreeIcon", &bar);
    MakeSprite(icon, {"ui_icon_tree", {38, 38}, {0.5f, 0.5f}});
    icon.localPosition = {-84, -36, 0};
    Node& hp = scene.Create("Hp", &bar);
    hp.label().SetSize(18);
    hp.label().SetBox({228, 28});
    hpBar = std::make_unique<HealthBar>(bar, fill.image(), level.label(), s_.camera);
    hpBar->text_hpValue = &hp.label();
}

void RunScene::BuildLocation(std::size_t index) {
    const LocationTable& table = data_.locations[index];
    LocationData& location = locations.locations[index];
    static_cast<LocationTable&>(location) = table;
    Scene& scene = s_.scene;

    Node& bg = scene.Create("Background" + table.locationName, &scene.world());
    bg.localPosition = {0, data_.backgroundY, 0};
    std::array<Node*, 2> images{};
    for (std::size_t i = 0; i < 2; ++i) {
        images[i] = &scene.Create(i == 0 ? "Image0" : "Image1", &bg);
        images[i]->layer = kBackground;
        MakeSprite(*images[i], {table.backgroundImages[i], table.backgroundSize, {0.5f, 0.5f}});
        Node& top = scene.Create("Top", images[i]);
        top.layer = kBackground;
        top.localPosition = {0, Scenery::RoadTopAbove(data_.backgroundY), 0};
        MakeSprite(top, {data_.presentation.locations[index].roadTops[i], Scenery::RoadTopSize(), {0.5f, 0.5f}});
    }
    bg.SetActive(false);
    backgrounds.push_back(std::make_unique<Background>(bg, images, *heroNode_));
    sceneries.push_back(
        std::make_unique<Scenery>(bg, s_.sprites, data_.presentation.locations[index], data_.presentation.scenery));
    location.background = backgrounds.back().get();

    Node& pool = scene.Create("Trees" + table.locationName, &scene.world());
    location.treesPool = &pool;
    for (int i = 0; i < table.treePoolSize; ++i) AddTree(pool, index);
}

Target& RunScene::AddTree(Node& pool, std::size_t location) {
    Scene& scene = s_.scene;
    Node& node = scene.Create("Tree", &pool);
    node.layer = kTree;
    MakeSprite(node, data_.locations[location].tree);
    static const Degrees kShake = WholeDegrees(ShakeDegrees);  // every tree shakes alike
    TurnsAhead(node, kShake);
    Node& shadow = scene.Create("Shadow", &node);
    shadow.layer = kShadow;
    MakeSprite(shadow, {"fx_shadow", {2.2f, 0.5f}, {0.5f, 0.5f}});
    Animator& animator = MakeAnimator(node, data_.treeAnimator);
    trees.push_back(std::make_unique<Tree>(
        node, animator, Tree::Services{s_.scheduler, s_.random, s_.character, locations, *hpBar, s_.audio, s_.loot}));
    targets.push_back(std::make_unique<Target>(node, TargetType::Tree, &pool));
    targets.back()->tree = trees.back().get();
    trees.back()->view = effects.get();
    node.AddComponent(*targets.back());
    node.SetActive(false);
    return *targets.back();
}

void RunScene::Update(float dt) {
    player->Update(dt);
    if (spawner->background) spawner->background->Update();
    for (auto& [node, animator] : animators_)
        if (node->activeInHierarchy()) animator->Update(dt);
    follow->Update(dt);
    for (auto& scenery : sceneries) scenery->Update(s_.camera, holdAmbient ? 0 : dt);
    // The hero only ever moves right; back at the start means a location was loaded, and what
    // floated over the old road goes with it.
    const float heroX = heroNode_->position().x;
    if (heroX < lastHeroX_) effects->Clear();
    lastHeroX_ = heroX;
    effects->location = static_cast<int>(spawner->location);
    effects->Update(dt);
    hpBar->Update();
    if (!holdAmbient) clock_ += dt;
    Pose();
}

void RunScene::Settle() {
    // A shake would draw from the game's random source; only a still camera is settled here.
    if (follow->shakeDuration <= 0) follow->Update(0);
    for (auto& scenery : sceneries) scenery->Update(s_.camera, 0);
    hpBar->Update();
    Pose();
}

// Motion is drawn from the animation state: which clip plays and how far it has come. Pictures
// turn only while something happens (a swing, a blow, a fall); standing still they are plain copies.
void RunScene::Pose() {
    const Animator& hero = *heroNode_->animator;
    const std::string& clip = hero.current().name;
    float t = hero.progress();
    Image& body = heroNode_->image();
    body.sprite = heroSprites_[0];
    axe_->rotation = 20;
    if (clip == "Run") {
        body.sprite = heroSprites_[t < 0.5f ? 1 : 2];
        axe_->rotation = 35 + 10 * std::sin(t * 2 * kPi);
    } else if (clip == "Attack") {
        // Wind up over the shoulder, meet the trunk at mid-swing (the hit moment), then come back.
        if (t < 0.3f)
            axe_->rotation = 20 + 50 * (t / 0.3f);
        else if (t < 0.5f)
            axe_->rotation = 70 - 110 * ((t - 0.3f) / 0.2f);
        else if (t < 0.6f)
            axe_->rotation = -40 - 8 * ((t - 0.5f) / 0.1f);
        else
            axe_->rotation = -48 + 68 * ((t - 0.6f) / 0.4f);
    } else if (player->waitingForEnergy()) {
        // Out of energy: eyes shut and a yawn, the axe let down to rest.
        body.sprite = heroSprites_[3];
        axe_->rotation = -120;
    } else {
        if (!holdAmbient) sway_ = 3 * std::sin(t * 2 * kPi);
        axe_->rotation = 20 + sway_;
    }
    const bool resting = player->waitingForEnergy() && clip != "Attack";
    if (zzz_->activeSelf() != resting) zzz_->SetActive(resting);
    if (resting) {
        const float bob = std::fmod(clock_, 2.f) / 2.f;
        zzz_->localPosition = {0.55f + 0.2f * bob, 1.9f + 0.35f * bob, 0};
    }

    for (auto& tree : trees) {
        if (!tree->node.activeInHierarchy()) continue;
        const Animator& a = tree->animator;
        float p = a.progress();
        const std::string& c = a.current().name;
        if (c == "GetHit") {
            tree->node.rotation = ShakeDegrees(p);
        } else if (c == "Death") {
            // The fall is drawn by the effects (away from the road, then a stump); the tree itself
            // stays on the road unseen until its payout takes it off.
            tree->node.rotation = 0;
        } else {
            // A standing tree stays upright: turning a picture is the dearest thing to draw.
            tree->node.rotation = 0;
        }
        const float shown = c == "Death" ? 0.f : 1.f;
        tree->node.alpha = shown;
        if (Node* shadow = tree->node.child(0)) shadow->alpha = shown;
    }

    auto pop = [](Node& node, float rise) {
        const Animator& a = *node.animator;
        bool playing = a.current().name != "Off";
        float p = a.progress();
        // Shown whole or not at all: a partly see-through picture is what a software screen draws
        // slowest of all.
        node.alpha = playing ? 1 : 0;
        return playing ? rise * p : 0.f;
    };
    for (Node* w : hitWordNodes_) w->localPosition.y = wordsAt_.y + pop(*w, effects->blowRise());
    treeHitNode_->localPosition.y = data_.treeHitOffset.y + pop(*treeHitNode_, 0);
    // A dodge or a miss: the axe swishes past, no chips fly.
    if (player->lastBlowResult == 0 || player->lastBlowResult == 1) treeHitNode_->alpha = 0;
    treeHitNode_->rotation = ChipDegrees(treeHitNode_->animator->progress());
}

}  // namespace fw

// The encounters as they stand on the road: each main kind's pool and each location's own one.
#include <stdexcept>

#include "run/RunScene.h"

namespace fw {

namespace {
constexpr int kEncounterLayer = 2;  // with the trees, behind the hero
constexpr int kShadowLayer = 1;

struct Look {
    TargetType kind;
    SpriteData picture;  // stands on its bottom centre on the walking line
    float shadow;        // width of the shadow under it
};
// Sizes from the art at 80 px a unit.
const Look kLooks[] = {
    {TargetType::Chest, {"enc_chest_closed", {2.0f, 1.6f}, {0.5f, 0.f}}, 2.0f},
    {TargetType::Fortune, {"enc_wheel_stand", {3.0f, 4.0f}, {0.5f, 0.f}}, 2.6f},
    {TargetType::Shop, {"enc_shop", {4.0f, 3.6f}, {0.5f, 0.f}}, 3.8f},
    {TargetType::Blacksmith, {"enc_blacksmith", {3.2f, 2.6f}, {0.5f, 0.f}}, 3.0f},
    {TargetType::MidasHand, {"enc_midas", {2.2f, 2.6f}, {0.5f, 0.f}}, 2.0f},
    {TargetType::Enchanter, {"enc_enchanter", {2.0f, 2.8f}, {0.5f, 0.f}}, 1.8f},
};

const Look& LookOf(TargetType kind) {
    for (const Look& l : kLooks)
        if (l.kind == kind) return l;
    throw std::logic_error("no road picture for this kind of target");
}
}  // namespace

void RunScene::BuildEncounterPools() {
    Scene& scene = s_.scene;
    for (std::size_t i = 1; i < data_.mainTargets.size(); ++i) {
        const MainTargetTable& m = data_.mainTargets[i];
        Node& pool = scene.Create("Pool" + m.name, &scene.world());
        encounterPools_.emplace_back(&pool, m.kind);
        locations.mainTargets[i].parentPool = &pool;
        for (int k = 0; k < m.poolSize; ++k) AddEncounter(&pool, m.kind, m.name);
    }
    for (std::size_t i = 0; i < data_.locations.size(); ++i) {
        const LocationTable& l = data_.locations[i];
        Target& npc = AddEncounter(nullptr, l.npc, l.locationName + "Npc");
        locations.locations[i].npc = &npc;
    }
}

Target& RunScene::AddEncounter(Node* pool, TargetType kind, const std::string& name) {
    Scene& scene = s_.scene;
    const Look& look = LookOf(kind);
    Node& node = scene.Create(name, pool ? pool : &scene.world());
    node.layer = kEncounterLayer;
    MakeSprite(node, look.picture);
    Node& shadow = scene.Create("Shadow", &node);
    shadow.layer = kShadowLayer;
    MakeSprite(shadow, {"fx_shadow", {look.shadow, 0.5f}, {0.5f, 0.5f}});
    if (kind == TargetType::Fortune) {
        // The wheel on its hub and the pointer above it, as the stand's art places them.
        Node& wheel = scene.Create("Wheel", &node);
        wheel.layer = kEncounterLayer;
        wheel.localPosition = {0, 2.5f, 0};
        MakeSprite(wheel, {"enc_wheel", {2.8f, 2.8f}, {0.5f, 0.5f}});
        Node& pointer = scene.Create("Pointer", &node);
        pointer.layer = kEncounterLayer;
        pointer.localPosition = {0, 3.825f, 0};
        MakeSprite(pointer, {"wheel_pointer", {0.6f, 0.8f}, {0.5f, 0.03f}});
    }
    targets.push_back(std::make_unique<Target>(node, kind, pool));
    Target& target = *targets.back();
    target.encounter = encounters_[static_cast<std::size_t>(kind)];
    node.AddComponent(target);
    node.SetActive(false);
    return target;
}

void RunScene::SetEncounter(TargetType kind, Encounter* encounter) {
    encounters_[static_cast<std::size_t>(kind)] = encounter;
    for (auto& t : targets)
        if (t->targetType == kind) t->encounter = encounter;
}

}  // namespace fw

#pragma once

#include <memory>
#include <vector>

#include "hero/Character.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/DebugLog.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/SoundPlayer.h"
#include "platform/Sprites.h"
#include "run/Background.h"
#include "run/LocationCatalogue.h"
#include "run/Encounter.h"
#include "run/ObjectSpawner.h"
#include "run/Player.h"
#include "run/RunData.h"
#include "run/RunEffects.h"
#include "run/Scenery.h"
#include "run/SmoothFollow2D.h"
#include "run/Target.h"
#include "run/Tree.h"
#include "run/HealthBar.h"
namespace fw {

class GameAudio;

// The run as it stands in the scene: the hero, the camera, the health bar, each location's
// background and tree pool, and the spawner that puts them on the road. Built once; pools grow
// when they run dry.
class RunScene {
public:
    struct Services {
        Scene& scene;
        SpriteCatalog& sprites;
        Camera& camera;
        Character& character;
        Scheduler& scheduler;
        Random& random;
        SoundPlayer& sound;
        DebugLog& log;
        GameAudio& audio;
        LootRolls* loot = nullptr;  // what felled trees drop besides wood and experience
    };

    RunScene(const RunData& data, Services services);
    RunScene(const RunScene&) = delete;
    RunScene& operator=(const RunScene&) = delete;

    // Movement and the leap-frog, then animation (swing hits, footsteps), then the camera and the
    // bar that follow what moved; finally the poses drawn from the animations.
    void Update(float dt);
    // Brings the camera, the sky and the poses up to date without time passing, so a frame drawn
    // right after a start or a load already shows the hero and the sky of the frames that follow.
    void Settle();
    // While a window covers the world, what moves there only for the look of it (the drifting
    // clouds, the standing hero's sway, the sleeper's letters) holds still, so the picture behind
    // the window does not change unless something happens; the rules run on as ever.
    bool holdAmbient = false;

    Node& heroNode() { return *heroNode_; }
    // The word popping up over the hero for a blow's result (by result code).
    Label& hitWord(std::size_t result) { return hitWordNodes_.at(result)->label(); }
    // Hands every target of a kind (pooled, grown later, or a location's own) its encounter.
    void SetEncounter(TargetType kind, Encounter* encounter);
    LocationCatalogue locations;
    std::unique_ptr<SmoothFollow2D> follow;
    std::unique_ptr<HealthBar> hpBar;
    std::unique_ptr<ObjectSpawner> spawner;
    std::unique_ptr<Player> player;
    std::vector<std::unique_ptr<Tree>> trees;
    std::vector<std::unique_ptr<Target>> targets;
    std::vector<std::unique_ptr<Background>> backgrounds;
    std::unique_ptr<RunEffects> effects;
    std::vector<std::unique_ptr<Scenery>> sceneries;  // by location, beside the backgrounds

private:
    Animator& MakeAnimator(Node& node, const AnimatorData& data);
    Node& MakeSprite(Node& node, const SpriteData& sprite);
    void BuildHero();
    void BuildHpBar();
    void BuildLocation(std::size_t index);
    Target& AddTree(Node& pool, std::size_t location);
    void BuildEncounterPools();
    Target& AddEncounter(Node* pool, TargetType kind, const std::string& name);
    std::array<Encounter*, kTargetTypeCount> encounters_{};
    std::vector<std::pair<Node*, TargetType>> encounterPools_;
    void Pose();

    const RunData& data_;
    Services s_;
    Node* heroNode_ = nullptr;
    Node* axe_ = nullptr;
    std::vector<Node*> hitWordNodes_;
    Vec3 wordsAt_;  // from the hero, where the result words start: the last blow's tree crown
    Node* treeHitNode_ = nullptr;
    std::vector<std::pair<Node*, std::unique_ptr<Animator>>> animators_;
    std::array<SpriteId, 4> heroSprites_{};  // idle, run a, run b, waiting
    Node* zzz_ = nullptr;
    float clock_ = 0;  // game time, for the motions that loop on their own
    float sway_ = 0;   // the standing hero's axe, degrees off its rest
    float lastHeroX_ = 0;
};

}  // namespace fw

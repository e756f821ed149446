#pragma once

#include <array>
#include <functional>
#include <vector>

#include "localization/NumberFormat.h"
#include "platform/Camera.h"
#include "platform/MotionMark.h"
#include "platform/Node.h"
#include "platform/Sprites.h"
#include "run/PresentationData.h"
#include "run/Tree.h"

namespace fw {

// What a player sees answer each moment of the run: the damage of every blow and every bite of
// poison, a fall that goes down away from the road and leaves a stump, the wood and experience
// it paid rising from it, logs flying to the wood counter, and the energy an arrival costs.
// Every text and picture comes from small pools made once; a moment takes the oldest entry.
class RunEffects final : public TreeView {
public:
    // Kinds of floating number.
    enum class Number { Blow, Critical, Poison };

    RunEffects(Scene& scene, SpriteCatalog& sprites, const Camera& camera, const PresentationData& data,
               std::vector<std::string> stumps);

    // A blow landed (`result` 2 to 5) or missed (0, 1); its number ends just left of `where`, where
    // its result word starts (BlowAt).
    void ShowBlow(int result, int damage, Vec3 where);
    // Where a blow on `tree` is told: on its crown, low enough that the number and its word rise
    // clear of the health bar over the crown and so of every button above.
    Vec3 BlowAt(const Tree& tree) const;
    // How far the number and the word rise (world units): the designers' rise, as far as the bar allows.
    float blowRise() const;
    // How long the last blow's number still shows (game seconds; 0 when none does).
    float blowShowing() const;
    void ShowEnergySpent();
    void OnPoisonTick(const Tree& tree, int damage) override;
    void OnFall(const Tree& tree) override;
    void OnPaid(const Tree& tree) override;
    // Game time.
    void Update(float dt);
    // Takes everything off the screen (a location was loaded).
    void Clear();

    // Set by the interface: where the counters sit on the canvas.
    Vec2 woodCounter{600, 56};
    Vec2 energyCounter{120, 56};
    // A flying log reached the wood counter.
    std::function<void()> onLogArrived;
    // The location whose stump a fall leaves; the run sets it on every load.
    int location = 0;

    // Canvas layer of the logs and the energy cost; the interface puts it over its bar.
    Node& canvasLayer;

    // What is showing, for tests: the text of every number shown now.
    struct Float {
        Node* node = nullptr;
        float age = 0, duration = 0;
        Vec3 from;
        float rise = 0;
        bool live = false;
        bool eased = true;
        enum Number kind = Number::Blow;
    };
    const std::array<Float, 6>& numbers() const { return numbers_; }
    const std::array<Float, 4>& rewards() const { return rewards_; }
    int logsArrived() const { return logsArrived_; }
    int logsFlying() const;

private:
    struct Fallen {
        Node* tree = nullptr;
        Node* stump = nullptr;
        Vec3 from;
        float age = 0;
        bool live = false;
    };
    struct Log {
        Node* node = nullptr;
        float age = 0;  // negative while waiting for its turn
        Vec2 from;
        bool live = false;
    };

    Float& Take(Float* pool, std::size_t size, std::size_t& next);
    void Number(enum Number kind, int value, Vec3 where, Align align = Align::Center);
    void Reward(int value, Color colour, Vec3 where, float delay);
    void UpdateFloats(Float* pool, std::size_t size, float dt, bool world);

    Scene& scene_;
    const Camera& camera_;
    const PresentationData& data_;
    std::vector<SpriteId> stumps_;
    Node& worldLayer_;
    std::array<Float, 6> numbers_{};
    std::array<Float, 4> rewards_{};
    std::array<Float, 2> energy_{};
    std::array<Fallen, 2> fallen_{};
    std::array<Log, 8> logs_{};
    std::size_t nextNumber_ = 0, nextReward_ = 0, nextEnergy_ = 0, nextFallen_ = 0, nextLog_ = 0;
    int logsArrived_ = 0;
    MotionMark motion_{worldLayer_};
    std::array<char, NumberFormat::kGroupedBytes + 1> buffer_{};
};

}  // namespace fw

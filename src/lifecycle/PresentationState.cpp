// The automation's view of what the run shows the player: the attack button's cooldown, a held
// tap, the resting hero, and the floating texts and logs in flight.
#include "lifecycle/Automation.h"

namespace fw {

void DescribePresentation(const Game& game, nlohmann::json& state) {
    const Player& p = *game.run->player;
    state["player"]["cooldownLeft"] = p.CooldownLeft();
    state["player"]["tapHeld"] = p.tapHeld();
    state["player"]["waitingForEnergy"] = p.waitingForEnergy();
    const RunEffects& e = *game.run->effects;
    nlohmann::json numbers = nlohmann::json::array(), rewards = nlohmann::json::array();
    for (const auto& f : e.numbers())
        if (f.live) numbers.push_back(f.node->label().text());
    for (const auto& f : e.rewards())
        if (f.live) rewards.push_back(f.node->label().text());
    state["effects"] = {{"numbers", numbers},
                        {"rewards", rewards},
                        {"logsFlying", e.logsFlying()},
                        {"logsArrived", e.logsArrived()}};
}

}  // namespace fw

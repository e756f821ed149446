#pragma once

#include <string>

#include "encounters/Rewards.h"
#include "hero/Character.h"
#include "hero/HeroFeedback.h"
#include "items/ItemCreator.h"
#include "items/Inventory.h"
#include "items/ItemFeedback.h"
#include "localization/InterfaceTexts.h"
#include "platform/DebugLog.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Sprites.h"
#include "services/RewardedVideos.h"
#include "services/GameAudio.h"
#include "ui/Window.h"

namespace fw {

// What the encounter, energy and alchemy windows call: the scene to build in, the hero record and
// the bag, the reward tables, videos, sounds and the text binding.
struct EncounterServices {
    Scene& scene;
    SpriteCatalog& sprites;
    WindowStack& windows;
    InterfaceTexts& texts;
    GameAudio& audio;
    Character& character;
    Inventory& inventory;
    ItemCreator& itemCreator;
    ChestRewardTable* rewards = nullptr;  // set by whoever holds the tables
    RewardedVideos& ads;
    HeroFeedback& feedback;
    ItemFeedback& itemFeedback;  // the full-bag notice
    Scheduler& scheduler;
    Random& random;
    DebugLog& log;
    // Refreshes whatever bag windows are open after the bag changed (none until the bag window exists).
    std::function<void()> updateActiveWindows;
    // Closes the bag window (and what stands beside it) before an encounter window opens.
    std::function<void()> closeInventory;
};

// A bonus or an enchant level as the player reads it: "+3". Built piece by piece (GCC 12 misreads
// "+" + string as overlapping copies).
inline std::string Plus(int value) {
    std::string text = std::to_string(value);
    text.insert(text.begin(), '+');
    return text;
}

// A row name of a layout table with its index: "Open2".
inline std::string RowName(const char* prefix, int index) {
    std::string name = prefix;
    name += std::to_string(index);
    return name;
}

// The skip button's caption, set under its running hero so the way on reads in every language.
inline Label& SkipCaption(const Layout& widgets) {
    Node& caption = *widgets["Skip"].Find("Text");
    caption.localPosition = {0, 34, 0};
    caption.label().SetSize(22);
    caption.label().SetBox({124, 30});
    widgets["SkipIcon"].localPosition.y -= 12;
    return caption.label();
}

// A reward's picture and amount, as the chest and the wheel show it.
inline void ShowReward(const RewardData& reward, Node& icon, Label& count) {
    icon.image().sprite = reward.icon();
    icon.SetActive(reward.icon() != kNoSprite);
    count.SetText(reward.countText());
}

}  // namespace fw

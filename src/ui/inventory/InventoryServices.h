#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "hero/Character.h"
#include "hero/HeroFeedback.h"
#include "items/Equipment.h"
#include "items/Inventory.h"
#include "items/ItemCreator.h"
#include "items/ItemDestructor.h"
#include "items/ItemSlotsWindowView.h"
#include "items/ResourceCatalogue.h"
#include "localization/InterfaceTexts.h"
#include "run/Tree.h"
#include "services/GameAudio.h"
#include "time/Alchemy.h"
#include "time/GameClock.h"
#include "ui/Window.h"

namespace fw {

// What the inventory window and its small windows call: the rules they show and the parts of the
// screen they refresh.
struct InventoryServices {
    Scene& scene;
    SpriteCatalog& sprites;
    WindowStack& windows;
    InterfaceTexts& texts;
    GameAudio& audio;
    Character& character;
    Inventory& inventory;
    Equipment& equipment;
    ItemDestructor& itemDestructor;
    const ResourceCatalogue& dataResources;
    const ItemCreator& dataItemCreator;
    GameClock& managerTime;
    Alchemy& alchemy;
    HeroFeedback& feedback;  // the not-enough notification and the currency bar
    // The defences of the next tree on the road, which the characteristics page reads the ratings
    // against; none until the road exists.
    std::function<TreeDefences()> treeAhead;
};

}  // namespace fw

#pragma once

#include <string>

#include "hero/Shortage.h"
#include "platform/Widgets.h"

namespace fw {

// What the bag and its neighbours tell the player. The notifications live in the interface; the
// rules only know this much of them.
class ItemFeedback {
public:
    virtual ~ItemFeedback() = default;
    // Something was found: its icon and its name, never the amount.
    virtual void ShowDropNotification(SpriteId icon, const std::string& name) = 0;
    virtual void ShowErrorInventoryIsFull() = 0;
    virtual void ShowErrorNotEnough(Shortage what) = 0;
};

}  // namespace fw

#pragma once

#include <array>
#include <functional>
#include <vector>

#include "items/Item.h"
#include "platform/Node.h"
#include "platform/Sprites.h"

namespace fw {

// A row of the bag's items inside the blacksmith and enchanter windows: a tap hands that item to
// the window. It stands in for the bag beside the window, so the encounter can be used on its own.
class BagPicker {
public:
    static constexpr int kCells = 15;
    static constexpr int kColumns = 5;
    static constexpr float kCell = 96;

    // Cells "Bag0".."Bag14" under `parent`, five to a row, the first centred at `first`.
    BagPicker(Scene& scene, SpriteCatalog& sprites, Node& parent, Vec3 first,
              std::function<void(const ItemPtr&)> pick);

    // Shows the first fifteen of `items`; a cell whose item `dim` says cannot be picked is greyed.
    void Refresh(const std::vector<ItemPtr>& items, const std::function<bool(const Item&)>& usable);
    // Whether the cells no longer show the first fifteen of `items` (the bag changed under them).
    bool Stale(const std::vector<ItemPtr>& items) const;

private:
    std::array<Node*, kCells> cells_{};
    std::array<Node*, kCells> icons_{};
    std::array<Node*, kCells> levels_{};
    std::vector<ItemPtr> shown_;
};

}  // namespace fw

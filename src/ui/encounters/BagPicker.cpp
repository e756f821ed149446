/*
 * Draws a grid of bag cells and reports a tap on a filled one through a callback. The constructor
 * makes the cells once; Refresh copies the first items into `shown_` and redraws every cell from
 * that copy. Taps and Stale read the same copy, so a tap hands over the item last drawn.
 */
#include "ui/encounters/BagPicker.h"
#include "ui/EncounterServices.h"

#include <string>

namespace fw {

BagPicker::BagPicker(Scene& scene, SpriteCatalog& sprites, Node& parent, Vec3 first,
                     std::function<void(const ItemPtr&)> pick) {
    for (int i = 0; i < kCells; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Node& cell = scene.Create("Bag" + std::to_string(i), &parent);
        // Cell 7 is column 2, row 1: 192 right of and 96 below the first.
        cell.localPosition = {first.x + kCell * static_cast<float>(i % kColumns),
                              first.y + kCell * static_cast<float>(i / kColumns), 0};
        cell.image().sprite = sprites.Id("ui_slot");
        cell.image().size = {kCell - 4, kCell - 4};
        cell.button().size = {kCell - 4, kCell - 4};
        cell.button().AddListener([this, i, pick] {
            const auto at = static_cast<std::size_t>(i);
            // `pick` receives a reference into `shown_`, which a Refresh inside it overwrites; use
            // the item before redrawing, or copy it.
            if (at < shown_.size()) pick(shown_[at]);
        });
        Node& icon = scene.Create("Icon", &cell);
        icon.image().size = {kCell - 12, kCell - 12};
        Node& level = scene.Create("Level", &cell);
        level.localPosition = {22, 28, 0};
        level.label().SetSize(24);
        cells_[k] = &cell;
        icons_[k] = &icon;
        levels_[k] = &level;
    }
}

bool BagPicker::Stale(const std::vector<ItemPtr>& items) const {
    const std::size_t n = std::min<std::size_t>(items.size(), kCells);
    if (n != shown_.size()) return true;
    // Compares which items are shown and in what order; a new level on the same item goes
    // unnoticed, as do items past the last cell.
    for (std::size_t k = 0; k < n; ++k)
        if (items[k] != shown_[k]) return true;
    return false;
}

void BagPicker::Refresh(const std::vector<ItemPtr>& items, const std::function<bool(const Item&)>& usable) {
    shown_.assign(items.begin(),
                  items.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(items.size(), kCells)));
    for (std::size_t k = 0; k < kCells; ++k) {
        const bool has = k < shown_.size();
        // `has` is tested first, so `usable` never sees an empty cell.
        const bool canUse = has && usable(*shown_[k]);
        icons_[k]->SetActive(has);
        cells_[k]->button().interactable = canUse;
        if (!has) {
            // The level hangs from the cell and not from the hidden icon, so it must be blanked
            // itself.
            levels_[k]->label().SetText("");
            continue;
        }
        icons_[k]->image().sprite = shown_[k]->icon;
        icons_[k]->image().tint = canUse ? Color{1, 1, 1, 1} : Color{0.45f, 0.45f, 0.45f, 1};
        const int level = shown_[k]->attackEnchant;
        levels_[k]->label().SetText(level > 0 ? Plus(level) : "");
    }
}

}  // namespace fw

// The Game's side of the inventory window: what it is handed and the state it shows.
#include "lifecycle/Game.h"

namespace fw {

void Game::MakeInventoryWindow() {
    inventoryServices = std::make_unique<InventoryServices>(InventoryServices{
        scene, sprites, windows, texts, audio, character, inventory, equipment, itemDestructor, dataResources,
        dataItemCreator, managerTime, *alchemy, *this});
    inventoryWindow = std::make_unique<InventoryWindow>(*inventoryServices);
    canvasGame->inventory = inventoryWindow.get();
    // The windows that open over the inventory come in front of it, below the notifications.
}

}  // namespace fw

#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/inventory/InventoryServices.h"

namespace fw {

// A resource's picture, name and description, with the use button for the ones that can be used.
class ResourceInfoWindow final : public Window {
public:
    ResourceInfoWindow(InventoryServices& s);
    void UpdateInfo(int resourceId, bool showUseButton);

    Image* icon;
    Label* title;
    Label* description;
    Node* useButton;

private:
    const ResourceCatalogue& resources_;
};

}  // namespace fw

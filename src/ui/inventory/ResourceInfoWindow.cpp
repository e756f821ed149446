/*
 * Builds the resource window once from a layout table and refills its picture, name and
 * description from the catalogue each time UpdateInfo is given a resource id.
 */
#include "ui/inventory/ResourceInfoWindow.h"

#include "ui/Palette.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;
using namespace palette;

// The table lines up by column, so the formatter leaves it alone.
// clang-format off
constexpr Widget kResourceInfoLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 600, 640}, K::Panel},
    {"Icon", "Board", A::Top, {0, 56, 160, 160}, K::Picture, ""},
    {"Title", "Board", A::Top, {0, 228, 520, 56}, K::Text, nullptr, 38},
    {"Description", "Board", A::Top, {0, 296, 520, 150}, K::Text, nullptr, 28},
    {"Use", "Board", A::Bottom, {0, -48, 300, 100}, K::Button, nullptr, 34},
    {"Close", "Board", A::TopRight, {-16, 16, 80, 80}, K::Button, "ui_btn_close"},
};
// clang-format on
}  // namespace

ResourceInfoWindow::ResourceInfoWindow(InventoryServices& s)
    : Window(s.scene, s.sprites, s.windows, "ResourceInfo", A::Centre, {0, 0, 600, 640}, true,
             kResourceInfoLayout),
      resources_(s.dataResources) {
    icon = &widgets["Icon"].image();
    title = &widgets.text("Title");
    title->SetColor(kGold);
    description = &widgets.text("Description");
    description->SetColor(kCream);
    description->wrap = true;
    useButton = &widgets["Use"];
    // The caption's label is handed to the shared interface texts, so its wording is set through
    // that pointer and the layout row gives none.
    s.texts.resourceUse = &widgets.text("Use");
    Bind(widgets["Close"], [this] { Hide(); });
}

void ResourceInfoWindow::UpdateInfo(int resourceId, bool showUseButton) {
    icon->sprite = resources_.IconOf(resourceId);
    title->SetText(resources_.NameOf(resourceId));
    description->SetText(resources_.DescriptionOf(resourceId));
    // Both conditions must hold: the caller allows the button, and the catalogue gives the
    // resource a use. With showUseButton true and a type of None the button is still hidden.
    useButton->SetActive(showUseButton &&
                         resources_.UsingType(resourceId) != ResourceCatalogue::UseType::None);
}

}  // namespace fw

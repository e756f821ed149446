/*
 * Shows the alchemy crafts, one row per slot, and passes clicks on to the alchemy object. The
 * window keeps no craft state of its own: it asks the clock whether a slot is idle, running or
 * ready and sets the row's buttons and time text to match. It therefore has to be refreshed
 * whenever that state may have changed, which it does on opening and after each successful craft
 * or collection.
 */
#include "ui/UI_Window_Alchemy.h"

#include "ui/Countdown.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// Layout tables keep their columns.
// clang-format off

#define FW_CRAFT(i, y)                                                                                  \
    {"Slot" #i, "Board", A::Top, {0, y, 560, 150}, K::Picture, "ui_panel_wide"},                         \
    {"Resource" #i, "Slot" #i, A::Left, {24, 0, 96, 96}, K::Picture, ""},                                \
    {"WoodIcon" #i, "Slot" #i, A::Left, {140, -28, 40, 40}, K::Picture, "icon_wood"},                    \
    {"WoodCost" #i, "Slot" #i, A::Left, {186, -28, 120, 40}, K::Text, nullptr, 28, Align::Left},         \
    {"Time" #i, "Slot" #i, A::Left, {140, 28, 170, 44}, K::Text, nullptr, 30, Align::Left},              \
    {"Craft" #i, "Slot" #i, A::Right, {-24, 0, 210, 84}, K::Button, nullptr, 28},                        \
    {"Take" #i, "Slot" #i, A::Right, {-24, 0, 210, 84}, K::Button, nullptr, 28}

// The index becomes part of each name, so FW_CRAFT(2, 460) makes "Slot2", "Craft2", "Take2" and so
// on, which the constructor rebuilds from its loop counter. The craft and take buttons share one
// box, so at most one of them may be active at a time.
constexpr Widget kAlchemy[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 640, 860}, K::Panel, "ui_panel_tall"},
    {"Title", "Board", A::Top, {0, 40, 460, 60}, K::Text, nullptr, 42},
    {"Close", "Board", A::TopRight, {-6, 6, 88, 88}, K::Button, "ui_btn_close"},
    FW_CRAFT(0, 120), FW_CRAFT(1, 290), FW_CRAFT(2, 460), FW_CRAFT(3, 630),
};
#undef FW_CRAFT
// clang-format on
}  // namespace

UI_Window_Alchemy::UI_Window_Alchemy(EncounterServices& s, ManagerTime& clock, Alchemy& alchemy)
    : Window(s.scene, s.sprites, s.windows, "AlchemyWindow", A::Centre, {0, 0, 640, 860}, true, kAlchemy),
      timeManager(clock),
      alchemy_(alchemy),
      s_(s) {
    s.texts.craftTitle = &widgets.text("Title");
    // Addresses of the text binding's label pointers, so the loop can fill numbered fields by
    // index. Both arrays hold four entries, and kCraftSlots must not exceed that.
    Label** create[] = {&s.texts.craftCreate0, &s.texts.craftCreate1, &s.texts.craftCreate2,
                        &s.texts.craftCreate3};
    Label** take[] = {&s.texts.craftTake0, &s.texts.craftTake1, &s.texts.craftTake2, &s.texts.craftTake3};
    for (int i = 0; i < ManagerTime::kCraftSlots; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string n = std::to_string(i);
        const auto& recipe = alchemy.craftSlot(i);
        widgets["Resource" + n].image().sprite =
            s.sprites.Id("resource_" + std::to_string(recipe.rewardResourceId));
        widgets.text("WoodCost" + n).SetText(std::to_string(recipe.woodCost));
        craftSlots[k] = {&widgets.text("Time" + n), &widgets["Take" + n], &widgets["Craft" + n]};
        *create[k] = &widgets.text("Craft" + n);
        *take[k] = &widgets.text("Take" + n);
        // The index is captured by value, so each button keeps its own slot after the loop has
        // moved on.
        craftSlots[k].craftButton->button().AddListener([this, i] { Click_Button_Craft(i); });
        craftSlots[k].getButton->button().AddListener([this, i] { Click_Button_GetResult(i); });
    }
    widgets["Close"].button().AddListener([this] { Click_Button_Close(); });
    // Gives the clock a way to reach this window, which must then outlive the clock's use of it.
    timeManager.windowAlchemy = this;

    // Until a hero page hosts it, a round button under the currency bar opens it.
    Node& open = s.scene.Create("AlchemyButton", s.scene.Find("Canvas/HUD"));
    const Node* bar = s.scene.Find("Canvas/HUD/CurrencyBar");
    // At the right under the currency bar (112 px tall), wherever the bar stands.
    open.SetPosition({650, (bar ? bar->position().y : 56) + 112, 0});
    open.image().sprite = s.sprites.Id("ui_tab_alchemy");
    open.image().size = {96, 96};
    open.button().size = {96, 96};
    open.button().AddListener([this] { Click_Button_Open(); });
    UpdateWindow();
}

void UI_Window_Alchemy::Click_Button_Open() {
    // Refreshed before it is shown, since a craft may have finished while the window was hidden.
    UpdateWindow();
    Show();
    s_.audio.PlayInventory(2);
}

void UI_Window_Alchemy::Click_Button_Close() {
    Hide();
    s_.audio.PlayClose();
}

void UI_Window_Alchemy::UpdateWindow() {
    for (int i = 0; i < ManagerTime::kCraftSlots; ++i) UpdateCraftSlot(i);
}

void UI_Window_Alchemy::UpdateCraftSlot(int id) {
    // at() throws on a bad id before the plain indexing below can run past the totals.
    CraftSlot& slot = craftSlots.at(static_cast<std::size_t>(id));
    const auto total = ManagerTime::timeCraftsTotal[static_cast<std::size_t>(id)];
    const bool ready = timeManager.CraftCanGetResult(id);
    // Ready wins over running, so exactly one of three cases holds: take button, timer alone, or
    // craft button with the full duration.
    const bool running = !ready && timeManager.CraftProcessed(id);
    slot.craftButton->SetActive(!ready && !running);
    slot.getButton->SetActive(ready);
    if (ready)
        slot.textCraftTime->SetText("0:0:0");
    else if (running)
        UpdateTimerData(id, timeManager.timeToEndCrafts[static_cast<std::size_t>(id)]);
    else
        slot.textCraftTime->SetText(CountdownHoursMinutesSeconds(total));
}

// progressTime is the time already spent, not the time left: with a total of 3600 and 600 spent,
// 3000 remain and the label reads "0:50:00". Spending past the total reads as zero, because the
// formatter raises negatives.
void UI_Window_Alchemy::UpdateTimerData(int id, std::int64_t progressTime) {
    const auto total = ManagerTime::timeCraftsTotal[static_cast<std::size_t>(id)];
    craftSlots.at(static_cast<std::size_t>(id))
        .textCraftTime->SetText(CountdownHoursMinutesSeconds(total - progressTime));
}

void UI_Window_Alchemy::Click_Button_Craft(int slotId) {
    // A refused craft changes nothing in the row and makes no sound.
    if (!alchemy_.Craft(slotId)) return;
    UpdateCraftSlot(slotId);
    s_.audio.PlayInventory(4);
}

void UI_Window_Alchemy::Click_Button_GetResult(int slotId) {
    if (!alchemy_.TakeResult(slotId)) return;
    UpdateCraftSlot(slotId);
    // The result has been taken, so open bag windows are redrawn along with this row.
    if (s_.updateActiveWindows) s_.updateActiveWindows();
    s_.audio.PlayInventory(4);
}

}  // namespace fw

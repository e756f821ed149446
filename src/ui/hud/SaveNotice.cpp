#include "ui/hud/SaveNotice.h"
namespace fw {

namespace {
// name, centre, size
struct Widget {
    const char* name;
    Vec3 at;
    Vec2 size;
};
// Each line may run to two in the longer languages: it breaks in its own band.
constexpr Widget kPanel{"SaveNotice", {360, 560, 0}, {680, 500}};
constexpr float kFirstLineY = -160, kLineStep = 92;
constexpr Widget kClose{"Close", {0, 170, 0}, {220, 84}};
}  // namespace

SaveNotice::SaveNotice(Scene& scene, SpriteCatalog& sprites, WindowStack& stack) : stack_(stack) {
    window = &scene.Create(kPanel.name, &scene.canvas());
    window->localPosition = kPanel.at;
    window->image().sprite = sprites.Id("ui_panel_wide");
    window->image().size = kPanel.size;
    for (std::size_t i = 0; i < kLines; ++i) {
        Node& line = scene.Create("Line" + std::to_string(i), window);
        line.localPosition = {0, kFirstLineY + kLineStep * static_cast<float>(i), 0};
        line.label().SetSize(28);
        line.label().SetBox({kPanel.size.x - 40, kLineStep - 4});
        text_Lines[i] = &line.label();
    }
    closeButton = &scene.Create(kClose.name, window);
    closeButton->localPosition = kClose.at;
    closeButton->image().sprite = sprites.Id("ui_button");
    closeButton->image().size = kClose.size;
    closeButton->button().size = kClose.size;
    closeButton->button().AddListener([this] { OnCloseClicked(); });
    Node& ok = scene.Create("Text", closeButton);
    ok.label().SetText("OK");
    ok.label().SetSize(34);
    ok.label().SetBox({kClose.size.x - 24, kClose.size.y - 16});
    window->SetActive(false);
    stack_.Add(*window, true, [this] { OnCloseClicked(); });
}

void SaveNotice::Show(std::vector<std::string> lines, std::size_t whole) {
    if (shown()) {
        waiting_.emplace_back(std::move(lines), whole);
        return;
    }
    for (std::size_t i = 0; i < kLines; ++i) {
        text_Lines[i]->SetText(i < lines.size() ? lines[i] : "");
        text_Lines[i]->wrap = i != whole;
    }
    window->SetActive(true);
    stack_.BringToFront(*window);
}

void SaveNotice::OnCloseClicked() {
    window->SetActive(false);
    if (waiting_.empty()) return;
    auto [next, whole] = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    Show(std::move(next), whole);
}

}  // namespace fw

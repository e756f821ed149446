/*
 * Shows one window with two faces: a message with OK, or a question with Replace and Cancel.
 * ShowMessage and ShowQuestion fill the same title and rows and then switch the three buttons, so
 * the later call decides what is seen. The question's answer waits in replace_, which the message
 * and both click handlers clear, so an old answer can't run later.
 */
#include "ui/settings/SaveCarryWindow.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

constexpr Rect kBox{0, 0, 640, 640};
constexpr Widget kLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 640, 640}, K::Panel, "ui_panel_wide"},
    {"Title", "Board", A::Top, {0, 44, 540, 60}, K::Text, nullptr, 42},
    // Each line may take two rows of text: the messages are whole sentences.
    {"Line0", "Board", A::Top, {0, 130, 540, 110}, K::Text, nullptr, 30},
    {"Line1", "Board", A::Top, {0, 250, 540, 110}, K::Text, nullptr, 30},
    {"Line2", "Board", A::Top, {0, 370, 540, 110}, K::Text, nullptr, 30},
    {"Replace", "Board", A::Bottom, {-140, -48, 250, 96}, K::Button},
    {"Cancel", "Board", A::Bottom, {140, -48, 250, 96}, K::Button},
    {"Ok", "Board", A::Bottom, {0, -48, 250, 96}, K::Button},
};
constexpr const char* kLineRows[] = {"Line0", "Line1", "Line2"};
constexpr Color kGold{0.95f, 0.76f, 0.31f, 1};
}  // namespace

SaveCarryWindow::SaveCarryWindow(Scene& scene, SpriteCatalog& sprites, WindowStack& stack)
    : Window(scene, sprites, stack, "SaveCarry", A::Centre, kBox, true, kLayout) {
    widgets.text("Title").SetColor(kGold);
    for (const char* row : kLineRows) widgets.text(row).wrap = true;
    widgets["Replace"].button().AddListener([this] { OnReplaceClicked(); });
    widgets["Cancel"].button().AddListener([this] { OnCancelClicked(); });
    widgets["Ok"].button().AddListener([this] { OnCancelClicked(); });
    Hide();
}

// Writes every row on each call: two lines leave Line2 blank instead of showing older text, and a
// fourth line is dropped.
void SaveCarryWindow::Fill(const std::string& title, const std::vector<std::string>& lines) {
    widgets.text("Title").SetText(title);
    for (std::size_t i = 0; i < kLines; ++i) widgets.text(kLineRows[i]).SetText(i < lines.size() ? lines[i] : "");
}

void SaveCarryWindow::ShowMessage(const std::string& title, const std::vector<std::string>& lines, const std::string& ok) {
    replace_ = nullptr;
    Fill(title, lines);
    widgets.text("Ok").SetText(ok);
    widgets["Ok"].SetActive(true);
    widgets["Replace"].SetActive(false);
    widgets["Cancel"].SetActive(false);
    Show();
}

void SaveCarryWindow::ShowQuestion(const std::string& title, const std::vector<std::string>& lines,
                                   const std::string& replaceCaption, const std::string& cancelCaption,
                                   std::function<void()> replace) {
    Fill(title, lines);
    widgets.text("Replace").SetText(replaceCaption);
    widgets.text("Cancel").SetText(cancelCaption);
    widgets["Ok"].SetActive(false);
    widgets["Replace"].SetActive(true);
    widgets["Cancel"].SetActive(true);
    // asking() reads replace_ to tell a question from a message, so the function given must not be
    // empty.
    replace_ = std::move(replace);
    Show();
}

void SaveCarryWindow::OnReplaceClicked() {
    // Moved out before it runs, since the answer may open this window again, and ShowMessage would
    // then clear the function still running. Hiding first keeps such a new message on screen.
    auto replace = std::move(replace_);
    replace_ = nullptr;
    Hide();
    if (onButtonSound) onButtonSound();
    if (replace) replace();
}

void SaveCarryWindow::OnCancelClicked() {
    replace_ = nullptr;
    Hide();
    if (onButtonSound) onButtonSound();
}

}  // namespace fw

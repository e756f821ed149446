/*
 * Chooses where the game window opens and turns its placement into JSON and back. Sizes are worked
 * out first and positions after, since centring and clamping both depend on the final size.
 * Reading checks each value's type and range, but not whether the window lies on a screen;
 * FitToDisplays does that against the current displays.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace fw {

namespace {

constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1280;
constexpr double kMargin = 0.9;  // the share of the usable area a first window may take
constexpr int kSmallestHeight = 320;
// Any desktop lies well inside this, so a larger value is no place a window was.
constexpr int kFarthest = 1 << 20;

WindowRect Centred(int width, int height, const WindowRect& on) {
    return {on.x + (on.width - width) / 2, on.y + (on.height - height) / 2, width, height};
}

// The largest portrait window of the canvas's shape no larger than `width` x `height`.
WindowRect PortraitWithin(int width, int height) {
    // Whichever side is tighter sets the height: 1000 x 700 allows 1777 by width, so 700 wins and
    // the width becomes 393. Multiplying before dividing keeps the integer ratio from being cut to
    // 1. Heights under 320 are raised to it.
    const int h = std::max(std::min(height, width * kCanvasHeight / kCanvasWidth), kSmallestHeight);
    return {0, 0, h * kCanvasWidth / kCanvasHeight, h};
}

}  // namespace

WindowRect FirstWindowRect(const WindowRect& usable) {
    const int roomW = static_cast<int>(usable.width * kMargin);
    const int roomH = static_cast<int>(usable.height * kMargin);
    static const int kFractions[][2] = {{1, 1}, {3, 4}, {2, 3}, {1, 2}};
    // Largest first, so the first fit wins. A usable area of 1920 x 1040 leaves 1728 x 936: 1280
    // and 960 are too tall, and 480 x 853 is taken, centred at 720, 93.
    for (const auto& [num, den] : kFractions) {
        const int w = kCanvasWidth * num / den, h = kCanvasHeight * num / den;
        if (w <= roomW && h <= roomH) return Centred(w, h, usable);
    }
    const WindowRect fit = PortraitWithin(roomW, roomH);
    return Centred(fit.width, fit.height, usable);
}

WindowRect FitToDisplays(const WindowRect& remembered, const std::vector<WindowRect>& usable) {
    // With no display to measure against, the placement is kept; front() below needs at least one.
    if (usable.empty()) return remembered;
    // The title bar: a strip along the top, which the player needs to reach to move the window.
    const int barX = remembered.x + remembered.width / 2, barY = remembered.y + 10;
    const WindowRect* home = nullptr;
    for (const WindowRect& d : usable)
        if (barX >= d.x && barX < d.x + d.width && barY >= d.y && barY < d.y + d.height) home = &d;
    const WindowRect& on = home ? *home : usable.front();
    WindowRect out = remembered;
    // One side too large replaces both, so the shape holds.
    if (out.width > on.width || out.height > on.height) {
        const WindowRect fit = PortraitWithin(on.width, on.height);
        out.width = fit.width;
        out.height = fit.height;
    }
    if (!home) return Centred(out.width, out.height, on);
    // Kept on its display, the whole window in view.
    out.x = std::clamp(out.x, on.x, on.x + on.width - out.width);
    // On a display 1040 high starting at 0, a window 853 high can start no lower than 187.
    out.y = std::clamp(out.y, on.y, on.y + on.height - out.height);
    return out;
}

std::string WriteWindowPlacement(const WindowPlacement& p) {
    const nlohmann::json j = {{"x", p.rect.x},
                              {"y", p.rect.y},
                              {"width", p.rect.width},
                              {"height", p.rect.height},
                              {"fullScreen", p.fullScreen}};
    return j.dump() + "\n";
}

std::optional<WindowPlacement> ReadWindowPlacement(const std::string& text, std::string& error) {
    // The last argument turns exceptions off: bad text gives a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    WindowPlacement p;
    struct Field {
        const char* name;
        int* value;
        int min;
    };
    // Positions may be negative, as on a screen left of or above the main one; sizes start at 1.
    const Field fields[] = {{"x", &p.rect.x, -kFarthest},
                            {"y", &p.rect.y, -kFarthest},
                            {"width", &p.rect.width, 1},
                            {"height", &p.rect.height, 1}};
    for (const Field& f : fields) {
        const auto it = j.find(f.name);
        if (it == j.end() || !it->is_number_integer()) {
            error = std::string(f.name) + ": expected a whole number";
            return std::nullopt;
        }
        // Read wider than int, so 3000000000 meets the range check before the cast could change
        // it.
        const auto v = it->get<long long>();
        if (v < f.min || v > kFarthest) {
            error = std::string(f.name) + ": " + std::to_string(v) + " is out of range";
            return std::nullopt;
        }
        *f.value = static_cast<int>(v);
    }
    // Optional, unlike the four numbers: when absent, it stays false.
    if (const auto it = j.find("fullScreen"); it != j.end()) {
        if (!it->is_boolean()) {
            error = "fullScreen: expected true or false";
            return std::nullopt;
        }
        p.fullScreen = it->get<bool>();
    }
    return p;
}

}  // namespace fw

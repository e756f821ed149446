#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fw {

// A rectangle in the desktop's coordinates.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

// Where the window was when the player last closed it: its place and size out of full screen,
// and whether it was full screen.
struct WindowPlacement {
    WindowRect rect;
    bool fullScreen = false;
};

// The first window: a simple fraction of the 720x1280 canvas (1, 3/4, 2/3 or 1/2, so the art is
// drawn at a clean scale) that leaves a margin in the screen's usable area, centred in it; on a
// screen too small for half the canvas, the largest portrait window that fits.
WindowRect FirstWindowRect(const WindowRect& usable);

// The remembered placement made to fit the displays there are now: a window whose title bar lies
// on none of them (a screen unplugged since) is centred on the first one, and one larger than its
// display shrinks to fit, keeping the portrait shape.
WindowRect FitToDisplays(const WindowRect& remembered, const std::vector<WindowRect>& usable);

// The small settings file that remembers the placement, as JSON: {"x", "y", "width", "height",
// "fullScreen"}. Fields are added, never renamed; a file that does not read as one is refused with
// `error` naming what is wrong.
std::string WriteWindowPlacement(const WindowPlacement& placement);
std::optional<WindowPlacement> ReadWindowPlacement(const std::string& text, std::string& error);

}  // namespace fw

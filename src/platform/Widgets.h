#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec.h"

namespace fw {

using SpriteId = int;
constexpr SpriteId kNoSprite = -1;

enum class Align { Left, Center, Right };

// A text on a node. The renderer keeps one texture per label and rasterises again only when
// `revision` moves, so setters bump it only on a real change.
class Label {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view text) {
        if (text_ == text) return;
        text_.assign(text);
        ++revision_;
    }
    float size() const { return size_; }
    void SetSize(float px) {
        if (size_ == px) return;
        size_ = px;
        ++revision_;
    }
    Color color() const { return color_; }
    void SetColor(Color c) {
        if (color_ == c) return;
        color_ = c;
        ++revision_;
    }
    // The box the text must stay inside (logical pixels; 0 on an axis: unbounded). A text that
    // does not fit is drawn smaller, down to `minSize` and never below kMinShare of its own size
    // (smaller than that reads as a different, lesser text), rather than spill over its neighbours.
    Vec2 box() const { return box_; }
    float minSize() const { return minSize_; }
    void SetBox(Vec2 box, float minSize = kDefaultMinSize) {
        if (box_.x == box.x && box_.y == box.y && minSize_ == minSize) return;
        box_ = box;
        minSize_ = minSize;
        ++revision_;
    }
    static constexpr float kDefaultMinSize = 18;
    static constexpr float kMinShare = 0.8f;
    // The smallest size the text may be drawn at to fit its box.
    float floorSize() const { return minSize_ > size_ * kMinShare ? minSize_ : size_ * kMinShare; }
    Align align = Align::Center;
    // Broken into lines to fit the box's width where the language allows a break, the way the
    // renderer measures it, rather than shrunk (descriptions).
    bool wrap = false;
    bool outline = true;  // a dark rim keeps text readable over busy scenery
    std::uint64_t revision() const { return revision_; }
    // The text this label is known to read next (the level after this one): the renderer makes
    // it ready in spare time, so the frame the label changes to it makes no text. It draws
    // nothing, so it moves no revision.
    const std::string& ahead() const { return ahead_; }
    void SetAhead(std::string_view text) {
        if (ahead_ != text) ahead_.assign(text);
    }

private:
    std::string text_;
    std::string ahead_;
    float size_ = 32;
    Color color_;
    Vec2 box_;
    float minSize_ = kDefaultMinSize;
    std::uint64_t revision_ = 1;
};

// A picture on a node, centred on the node's position unless the pivot says otherwise.
// `fill` crops from the left (health and experience bars), or from the top when `fillVertical`.
struct Image {
    SpriteId sprite = kNoSprite;
    Vec2 size;            // world units for world nodes, logical pixels for interface nodes
    Vec2 pivot{0.5f, 0.5f};  // 0,0 is the bottom left of the picture, 1,1 the top right
    float fill = 1;
    Color tint;
    bool flipX = false;
    bool fillVertical = false;  // `fill` keeps the bottom part instead (a glaze that drains downward)
    // Pictures the node will show at its size (an animation's other frames, each location's
    // stump, a hidden world node's own picture): made ahead, so the frame that first shows one
    // does not rasterise it.
    std::vector<SpriteId> ahead;
};

// A clickable area centred on the node. Listeners run in the order they were added.
class Button {
public:
    Vec2 size;  // logical pixels
    bool interactable = true;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Click() {
        if (!interactable) return;
        // Copy so a listener may rebind the button while it runs.
        auto listeners = listeners_;
        for (auto& l : listeners) l();
    }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace fw

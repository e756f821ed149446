#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Node.h"
#include "platform/Sprites.h"

namespace fw {

// Where a widget sits in its parent: the named point of the parent's box and the same point of
// the widget's box meet, then the widget moves by the row's x and y (down is positive).
enum class Anchor { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

enum class WidgetKind {
    Group,    // an empty node that groups others
    Panel,    // a board picture behind other widgets; it takes the taps on it
    Picture,  // an icon or any other picture
    Text,     // a label; its box is the row's rectangle
    Button,   // a picture that takes taps, with its caption as a child "Text"
    Shade,    // a dark veil over the whole canvas behind a modal window (the rectangle is ignored)
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

// One row of a window's layout table. Tables sit at the top of each window's file so a window's
// layout reads at a glance and every label's box is known to the fit check.
struct Widget {
    const char* name;    // the node's name, unique in its table
    const char* parent;  // an earlier row's name, or "" for the table's root
    Anchor anchor;
    Rect rect;
    WidgetKind kind;
    const char* sprite =
        nullptr;                  // Panel, Picture, Button; by default "ui_panel", none, "ui_button"; "" none
    float textSize = 30;          // Text and a Button's caption, logical pixels
    Align align = Align::Center;  // Text
};

// A new top-level canvas node whose box (its size is the rectangle's) sits at `anchor` of the
// canvas; its position is the box's centre.
Node& CanvasRoot(Scene& scene, const char* name, Anchor anchor, Rect rect);

// The nodes one layout table built under a root, by row name.
class Layout {
public:
    // Buttons smaller than this on either side get a larger tap area than their picture.
    static constexpr float kMinTouch = 48;

    Layout(Scene& scene, SpriteCatalog& sprites, Node& root, Vec2 rootSize, std::span<const Widget> rows);

    // The node of a row; a name that is not in the table is a programming error and throws.
    Node& operator[](std::string_view name) const;
    // The label of a Text row, or the caption of a Button row.
    Label& text(std::string_view name) const;
    // A row's box on the canvas (top left and size), as laid out.
    Rect box(std::string_view name) const;
    // Puts a row (and what hangs from it) `by` away from where its table laid it out; moving it
    // again starts from the table's place, so a window can rearrange itself each time it opens.
    void MoveFromLaidOut(std::string_view name, Vec2 by) const;

private:
    struct Entry {
        std::string name;
        Node* node;
        Rect canvasBox;
        Vec3 laidOut;
    };
    const Entry& Get(std::string_view name) const;
    std::vector<Entry> entries_;
};

// The top-level nodes of the canvas in the order they are drawn, which is also the order they
// stack in: a window that opens comes to the front. It answers the desktop and touch habits that
// depend on that order: a tap reaches the frontmost button under it and nothing beneath a modal
// window; Escape closes the frontmost window.
class WindowStack {
public:
    explicit WindowStack(Scene& scene) : scene_(scene) {}

    // A top-level canvas node taking part: modal ones let no tap or click through to what lies
    // under them; `close` is what Escape does to it (empty: Escape passes over it).
    void Add(Node& root, bool modal, std::function<void()> close);
    // The canvas box a window's boards fill: what lies wholly under it is out of sight while it shows.
    void Covers(const Node& root, Rect box);
    // Stays in front of every window when one comes to the front (notifications, the video).
    void KeepInFront(Node& overlay);
    // Draws `root` over every other window, below the overlays kept in front.
    void BringToFront(Node& root);

    // The frontmost shown button under a canvas point, not beneath a modal window.
    Node* ButtonAt(Vec2 point) const;
    // A shown button that no modal window covers.
    bool Reachable(const Node& button) const;
    // Escape: closes the frontmost shown window that can be closed. False if there was none.
    bool CloseTopmost();
    // Every interactable button a player can press now, front window first, tree order inside a window.
    std::vector<const Node*> Buttons() const;
    // Whether any window of the stack is shown: the world is then behind one.
    bool AnyShown() const;
    // What a button says: its own label, or else the first shown label inside it.
    static std::string Caption(const Node& button);

    // A box an overlay must leave clear while `node` shows (a counter, a timer, a tab, a title, a
    // close button, a slot): `box` is its top left and size from the node's position, so it
    // follows the node wherever it moves.
    void KeepClear(const Node& node, Rect box);
    // The boxes of those shown now and in sight: one behind a modal window is out of the player's
    // mind while it is open and needs no room kept. The vector is reused, not reallocated.
    void ClearBoxes(std::vector<Rect>& out) const;
    // Every box kept clear, shown or not, for the tests of the overlays.
    struct Kept {
        const Node* node;
        Rect box;
    };
    const std::vector<Kept>& kept() const { return kept_; }

private:
    struct Entry {
        Node* root;
        bool modal;
        std::function<void()> close;
        Rect covers{};
    };
    const Entry* Find(const Node* root) const;
    template <class Visit>
    void FrontToBack(Visit visit) const;

    Scene& scene_;
    std::vector<Entry> entries_;
    std::vector<Node*> inFront_;
    std::vector<Kept> kept_;
};

// A window: a node under the canvas built from its layout table, shown and hidden as a whole.
// Subclasses add the behaviour; the base gives them the widgets, stacking and closing.
class Window {
public:
    Window(Scene& scene, SpriteCatalog& sprites, WindowStack& stack, const char* name, Anchor anchor,
           Rect rect, bool modal, std::span<const Widget> layout);
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the window in front of the others.
    void Show();
    void Hide() { node.SetActive(false); }
    bool shown() const { return node.activeInHierarchy(); }
    // The rows an overlay must leave clear while this window shows (its title, close button, tabs,
    // timers and slots), each with its laid-out box.
    void KeepClearOf(std::initializer_list<std::string_view> rows);
    // What Escape and a close button do: hide it. A window that must do more when it closes (an
    // encounter passes its target) overrides this.
    virtual void Close() { Hide(); }

    Node& node;
    Layout widgets;
    const bool modal;

private:
    WindowStack& stack_;
};

// Adds a click listener to a button node: the one line every window's wiring repeats.
inline void Bind(Node& button, std::function<void()> onClick) { button.button().AddListener(std::move(onClick)); }

}  // namespace fw

/*
 * Builds windows from layout tables and answers which of their nodes a tap, Escape or an overlay
 * can reach. A Window makes its root node, lets Layout create the rows under it, then hides itself
 * and joins the WindowStack, so nothing is seen until Show. The stack keeps no order of its own:
 * it reads the order of the canvas's children, last in front, and its tap, Escape, listing and
 * clear-box queries share one walk from front to back that ends at a shown modal window. Boxes are
 * held as top left and size while most nodes sit at their centre, hence the conversions.
 */
#include "ui/Window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fw {

namespace {
constexpr Vec2 kCanvas{720, 1280};

// 0, 0.5 or 1 across and down for each anchor.
Vec2 Fraction(Anchor a) {
    switch (a) {
        case Anchor::TopLeft:
            return {0, 0};
        case Anchor::Top:
            return {0.5f, 0};
        case Anchor::TopRight:
            return {1, 0};
        case Anchor::Left:
            return {0, 0.5f};
        case Anchor::Centre:
            return {0.5f, 0.5f};
        case Anchor::Right:
            return {1, 0.5f};
        case Anchor::BottomLeft:
            return {0, 1};
        case Anchor::Bottom:
            return {0.5f, 1};
        case Anchor::BottomRight:
            return {1, 1};
    }
    // Only a value outside the enumerators gets here; it is treated as Centre.
    return {0.5f, 0.5f};
}

// The canvas box of a row placed in a parent box.
Rect Place(const Rect& parent, Anchor anchor, const Rect& r) {
    // The same fraction is taken of the parent and of the row. An 88 wide TopRight row with x = -6
    // in a parent at x = 40, 640 wide, lands at 40 + 640 - 6 - 88 = 586, so its right side ends 6
    // short of the parent's.
    const Vec2 f = Fraction(anchor);
    return {parent.x + f.x * parent.w + r.x - f.x * r.w, parent.y + f.y * parent.h + r.y - f.y * r.h, r.w,
            r.h};
}

Vec3 Centre(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2, 0};
}

// The caption area of the generic button art: the face sits above a darker base.
constexpr float kCaptionWidth = 0.8f, kCaptionHeight = 0.6f, kCaptionRise = 0.05f;
constexpr float kIconGap = 6;

// A picture on a button (a video or gem icon) is drawn over the button's caption: the caption
// moves to the wider side of the button beside the picture and fits there, so no letter hides
// under it.
void KeepCaptionClearOf(const Node& picture, const Rect& box) {
    Node* button = picture.parent();
    if (!button || !button->buttonIf() || !button->imageIf()) return;
    Node* caption = button->Find("Text");
    if (!caption || !caption->labelIf()) return;
    // Worked in canvas coordinates. With a 250 wide button and a 44 wide picture 14 from its right
    // side, the caption area runs from -100 to 100 about the centre and the picture from 67 to
    // 111. The left side offers 67 - 6 + 100 = 161, the right none, so the caption becomes 161
    // wide, centred at -19.5.
    const float centre = button->position().x, width = button->image().size.x;
    const float pad = width * (1 - kCaptionWidth) / 2;
    const float left = centre - width / 2 + pad, right = centre + width / 2 - pad;
    // A picture wholly beside the caption area needs no change; only the horizontal overlap is
    // looked at.
    if (box.x >= right || box.x + box.w <= left) return;
    const float leftRoom = box.x - kIconGap - left, rightRoom = right - (box.x + box.w + kIconGap);
    const float from = leftRoom >= rightRoom ? left : box.x + box.w + kIconGap;
    const float room = std::max(leftRoom, rightRoom);
    // A picture across the whole caption area leaves no side to move to, so the caption stays put.
    if (room <= 0) return;
    caption->localPosition.x = from + room / 2 - centre;
    Label& l = caption->label();
    l.SetBox({room, l.box().y});
}
}  // namespace

Node& CanvasRoot(Scene& scene, const char* name, Anchor anchor, Rect rect) {
    Node& n = scene.Create(name, &scene.canvas());
    n.localPosition = Centre(Place({0, 0, kCanvas.x, kCanvas.y}, anchor, rect));
    return n;
}

// Rows are built in table order and each is placed in its parent's stored box. An entry is added
// only once its row is finished, so a row naming itself or a later row as parent makes Get throw.
Layout::Layout(Scene& scene, SpriteCatalog& sprites, Node& root, Vec2 rootSize,
               std::span<const Widget> rows) {
    const Vec3 rc = root.position();
    const Rect rootBox{rc.x - rootSize.x / 2, rc.y - rootSize.y / 2, rootSize.x, rootSize.y};
    entries_.reserve(rows.size());
    for (const Widget& w : rows) {
        for (const Entry& e : entries_)
            if (e.name == w.name) throw std::logic_error(std::string("layout: two rows named ") + w.name);
        Node* parent = &root;
        Rect parentBox = rootBox;
        if (*w.parent) {
            const Entry& p = Get(w.parent);
            parent = p.node;
            parentBox = p.canvasBox;
        }
        // A shade ignores its parent's box and so veils the canvas even when its window is
        // smaller.
        const Rect box = w.kind == WidgetKind::Shade ? Rect{0, 0, kCanvas.x, kCanvas.y}
                                                     : Place(parentBox, w.anchor, w.rect);
        Node& n = scene.Create(w.name, parent);
        // The box is in canvas coordinates, so the canvas position is set here and not the one
        // relative to the parent.
        n.SetPosition(Centre(box));
        switch (w.kind) {
            case WidgetKind::Group:
                break;
            case WidgetKind::Panel:
            case WidgetKind::Picture:
            case WidgetKind::Shade: {
                // A null sprite takes the default of its kind, while an empty name asks for no
                // picture; a Picture without a sprite has none either.
                const char* sprite = w.sprite                      ? w.sprite
                                     : w.kind == WidgetKind::Shade ? "ui_shade"
                                     : w.kind == WidgetKind::Panel ? "ui_panel"
                                                                   : nullptr;
                n.image().sprite = sprite && *sprite ? sprites.Id(sprite) : kNoSprite;
                n.image().size = {box.w, box.h};
                if (w.kind == WidgetKind::Panel) {
                    // A board takes the taps that land on it, so nothing under a window answers
                    // through it; a button that does not answer is never listed or pressed.
                    n.button().size = {box.w, box.h};
                    n.button().interactable = false;
                }
                break;
            }
            case WidgetKind::Text: {
                Label& l = n.label();
                l.SetSize(w.textSize);
                l.SetBox({box.w, box.h});
                l.align = w.align;
                // A left or right aligned text starts or ends at the side of its box.
                if (w.align != Align::Center)
                    n.localPosition.x += (w.align == Align::Left ? -1.f : 1.f) * box.w / 2;
                break;
            }
            case WidgetKind::Button: {
                n.image().sprite = sprites.Id(w.sprite ? w.sprite : "ui_button");
                n.image().size = {box.w, box.h};
                // Each side is widened on its own: a 60 by 32 picture answers taps over 60 by 48.
                n.button().size = {std::max(box.w, kMinTouch), std::max(box.h, kMinTouch)};
                // The caption is no entry of the layout, so many buttons can each have a "Text"
                // without breaking the unique-name rule. KeepCaptionClearOf and text() find it by
                // that name.
                Node& caption = scene.Create("Text", &n);
                caption.localPosition = {0, -kCaptionRise * box.h, 0};
                caption.label().SetSize(w.textSize);
                caption.label().SetBox({box.w * kCaptionWidth, box.h * kCaptionHeight});
                break;
            }
        }
        // The caption exists by now because a button's row precedes its pictures. Each fit starts
        // from the button's full width, so of two overlapping pictures the later one decides.
        if (w.kind == WidgetKind::Picture) KeepCaptionClearOf(n, box);
        // The position is stored after the alignment shift above, so MoveFromLaidOut keeps a left
        // or right aligned text at its side.
        entries_.push_back({w.name, &n, box, n.localPosition});
    }
}

const Layout::Entry& Layout::Get(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e;
    throw std::logic_error("layout: no row named " + std::string(name));
}

Node& Layout::operator[](std::string_view name) const {
    return *Get(name).node;
}

Label& Layout::text(std::string_view name) const {
    Node& n = *Get(name).node;
    // A row's own label wins over a child caption; a row with neither, such as a plain picture,
    // throws.
    if (n.labelIf()) return *n.labelIf();
    if (Node* caption = n.Find("Text"); caption && caption->labelIf()) return *caption->labelIf();
    throw std::logic_error("layout: row " + std::string(name) + " has no text");
}

// This is the box from construction; MoveFromLaidOut does not change it.
Rect Layout::box(std::string_view name) const {
    return Get(name).canvasBox;
}

void Layout::MoveFromLaidOut(std::string_view name, Vec2 by) const {
    const Entry& e = Get(name);
    // Counted from the stored place and not the present one, so repeating a call does not add up.
    e.node->localPosition = {e.laidOut.x + by.x, e.laidOut.y + by.y, e.laidOut.z};
}

// The stack keeps the node's address and has no way to drop an entry, so the node and whatever
// `close` uses must outlive the stack's use of them.
void WindowStack::Add(Node& root, bool modal, std::function<void()> close) {
    entries_.push_back({&root, modal, std::move(close)});
}

// Only a root already added gets a box; for an unknown one nothing happens.
void WindowStack::Covers(const Node& root, Rect box) {
    for (Entry& e : entries_)
        if (e.root == &root) e.covers = box;
}

bool WindowStack::AnyShown() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.root->activeInHierarchy(); });
}

void WindowStack::KeepInFront(Node& overlay) {
    inFront_.push_back(&overlay);
}

void WindowStack::BringToFront(Node& root) {
    // Appending again as the last child is how a node moves to the front of its siblings.
    root.SetParent(root.parent());
    // An overlay raised by name stays above the other overlays; for other roots the overlays are
    // put back on top, in the order they were registered.
    if (std::find(inFront_.begin(), inFront_.end(), &root) != inFront_.end()) return;
    for (Node* overlay : inFront_) overlay->SetParent(overlay->parent());
}

// Null is a normal answer: a canvas node that was never added still takes taps, but is neither
// modal nor closable.
const WindowStack::Entry* WindowStack::Find(const Node* root) const {
    for (const Entry& e : entries_)
        if (e.root == root) return &e;
    return nullptr;
}

// Calls visit(topLevelNode, entryOrNull) for the shown top-level canvas nodes from the front,
// stopping after the first modal one (nothing beneath it takes input) or when visit says so.
template <class Visit>
void WindowStack::FrontToBack(Visit visit) const {
    const auto& tops = scene_.canvas().children();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const Node* top = *it;
        // Hidden nodes are passed over before the modal test, so a closed modal window blocks
        // nothing.
        if (!top->activeSelf()) continue;
        const Entry* e = Find(top);
        // The modal window itself is visited before the walk ends, so its own buttons stay
        // reachable. A visitor must not reorder the canvas's children, which are being iterated.
        if (!visit(*top, e)) return;
        if (e && e->modal) return;
    }
}

namespace {
Node* HitIn(const Node& node, Vec2 point) {
    if (!node.activeSelf()) return nullptr;
    // Later children are drawn over earlier ones, so they are asked first.
    for (auto it = node.children().rbegin(); it != node.children().rend(); ++it)
        if (Node* hit = HitIn(**it, point)) return hit;
    // A button that does not answer still takes the tap: it is there to be seen.
    if (const Button* b = node.buttonIf()) {
        // The tap area is the button's size, not the picture's, about the node's position; its
        // edges count as inside.
        Vec3 c = node.position();
        if (std::abs(point.x - c.x) <= b->size.x / 2 && std::abs(point.y - c.y) <= b->size.y / 2)
            return const_cast<Node*>(&node);
    }
    return nullptr;
}

void ButtonsIn(const Node& node, std::vector<const Node*>& out) {
    if (!node.activeSelf()) return;
    // A button that does not answer is left out, yet its children are still searched: a panel is
    // such a button and holds the window's real ones.
    if (const Button* b = node.buttonIf(); b && b->interactable) out.push_back(&node);
    for (const Node* c : node.children()) ButtonsIn(*c, out);
}

const Label* FirstLabel(const Node& node) {
    if (!node.activeSelf()) return nullptr;
    // The first shown label ends the search even if its text is empty.
    if (const Label* l = node.labelIf()) return l;
    for (const Node* c : node.children())
        if (const Label* l = FirstLabel(*c)) return l;
    return nullptr;
}
}  // namespace

// Null means the tap met no button before the canvas ran out or a modal window ended the walk.
Node* WindowStack::ButtonAt(Vec2 point) const {
    Node* hit = nullptr;
    FrontToBack([&](const Node& top, const Entry*) {
        hit = HitIn(top, point);
        return hit == nullptr;
    });
    return hit;
}

bool WindowStack::Reachable(const Node& button) const {
    if (!button.buttonIf() || !button.activeInHierarchy()) return false;
    const Node* top = &button;
    while (top->parent() && top->parent() != &scene_.canvas()) top = top->parent();
    if (top->parent() != &scene_.canvas()) return true;  // not on the canvas: no window covers it
    bool reachable = false;
    FrontToBack([&](const Node& t, const Entry*) {
        // The walk gets to the button's top-level node only if no modal window lies in front; a
        // window that is not modal does not count as cover.
        reachable = &t == top;
        return !reachable;
    });
    return reachable;
}

// The handler is copied and run after the walk, because closing may change the very nodes being
// walked. A modal window without a handler ends the search, so windows beneath it stay open.
bool WindowStack::CloseTopmost() {
    std::function<void()> close;
    FrontToBack([&](const Node&, const Entry* e) {
        if (e && e->close) close = e->close;
        return !close;
    });
    if (!close) return false;
    close();
    return true;
}

std::vector<const Node*> WindowStack::Buttons() const {
    std::vector<const Node*> out;
    FrontToBack([&](const Node& top, const Entry*) {
        ButtonsIn(top, out);
        return true;
    });
    return out;
}

std::string WindowStack::Caption(const Node& button) {
    const Label* l = FirstLabel(button);
    return l ? l->text() : std::string();
}

void WindowStack::KeepClear(const Node& node, Rect box) {
    kept_.push_back({&node, box});
}

void WindowStack::ClearBoxes(std::vector<Rect>& out) const {
    out.clear();
    for (const Kept& k : kept_) {
        if (!k.node->activeInHierarchy()) continue;
        const Node* top = k.node;
        while (top->parent() && top->parent() != &scene_.canvas()) top = top->parent();
        // The stored box is an offset, so adding the present position makes it follow a node that
        // has moved.
        const Vec3 at = k.node->position();
        const Rect box{at.x + k.box.x, at.y + k.box.y, k.box.w, k.box.h};
        bool inSight = false, hidden = false;
        // One window in front must cover the whole box to hide it; partial cover, or two windows
        // covering it together, leaves it listed. A modal window in front ends the walk before
        // `inSight` can be set, which drops the box too.
        FrontToBack([&](const Node& t, const Entry* e) {
            inSight = &t == top;
            // A window in front whose boards lie over the whole box hides it.
            const Rect c = e ? e->covers : Rect{};
            hidden = hidden || (!inSight && c.w > 0 && box.x >= c.x && box.y >= c.y && box.x + box.w <= c.x + c.w &&
                                box.y + box.h <= c.y + c.h);
            return !inSight;
        });
        if (inSight && !hidden) out.push_back(box);
    }
}

Window::Window(Scene& scene, SpriteCatalog& sprites, WindowStack& stack, const char* name, Anchor anchor,
               Rect rect, bool isModal, std::span<const Widget> layout)
    : node(CanvasRoot(scene, name, anchor, rect)),
      widgets(scene, sprites, node, {rect.w, rect.h}, layout),
      modal(isModal),
      stack_(stack) {
    node.SetActive(false);
    // Close is virtual and runs later, so a subclass's override is what Escape calls. The lambda
    // holds `this`, which is why a window cannot be copied.
    stack_.Add(node, modal, [this] { Close(); });
    const Vec3 c = node.position();
    // Covers must follow Add, which creates the entry it fills in.
    stack_.Covers(node, {c.x - rect.w / 2, c.y - rect.h / 2, rect.w, rect.h});
}

void Window::KeepClearOf(std::initializer_list<std::string_view> rows) {
    for (std::string_view row : rows) {
        const Rect b = widgets.box(row);
        const Node& n = widgets[row];
        const Vec3 at = n.position();
        // The offset is taken from where the node is now, so call this while the rows are still
        // where the table put them. A centred 100 by 40 text gives (-50, -20), a left aligned one
        // (0, -20), as its node sits at the left side.
        stack_.KeepClear(n, {b.x - at.x, b.y - at.y, b.w, b.h});
    }
}

void Window::Show() {
    stack_.BringToFront(node);
    node.SetActive(true);
}

}  // namespace fw

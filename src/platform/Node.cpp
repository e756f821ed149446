/*
 * Builds the scene tree and answers questions about it. The Scene owns the nodes through
 * unique_ptr while parent and child links are plain pointers, so references from Create stay valid
 * as nodes_ grows. Activity, paths and positions are worked out by walking up parent_ on each
 * call, so a change to a parent shows at once in its descendants.
 */
#include "platform/Node.h"

#include <algorithm>

namespace fw {

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // The flag is already off here, and only a real change gets this far. Descendants' callbacks
    // are not called.
    if (!active && onDeactivate) onDeactivate();
}

// localPosition is left as it is, so a node moved to a parent elsewhere changes its world
// position.
void Node::SetParent(Node* parent) {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const Node* next = nullptr;
        // Among children with the same name the first in the list wins.
        for (Node* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

std::string Node::Path() const {
    std::string path = name_;
    for (const Node* n = parent_; n; n = n->parent_) path = n->name_ + "/" + path;
    return path;
}

Vec3 Node::position() const {
    Vec3 p;
    for (const Node* n = this; n; n = n->parent_) p = p + n->localPosition;
    return p;
}

// Under a parent at x 10, a world x of 15 is stored as 5.
void Node::SetPosition(Vec3 world) {
    localPosition = world - (parent_ ? parent_->position() : Vec3{});
}

Label& Node::label() {
    if (!label_) label_ = std::make_unique<Label>();
    return *label_;
}
Image& Node::image() {
    if (!image_) image_ = std::make_unique<Image>();
    return *image_;
}
Button& Node::button() {
    if (!button_) button_ = std::make_unique<Button>();
    return *button_;
}

Scene::Scene() {
    nodes_.push_back(std::make_unique<Node>(*this, "World"));
    world_ = nodes_.back().get();
    nodes_.push_back(std::make_unique<Node>(*this, "Canvas"));
    canvas_ = nodes_.back().get();
}

Node& Scene::Create(std::string name, Node* parent) {
    nodes_.push_back(std::make_unique<Node>(*this, std::move(name)));
    Node& n = *nodes_.back();
    n.SetParent(parent);
    return n;
}

Node* Scene::Find(std::string_view path) const {
    // Names joined by single slashes: an empty name (a leading, doubled or trailing slash) names
    // no node, wherever it stands.
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos)
        return nullptr;
    auto slash = path.find('/');
    auto top = path.substr(0, slash);
    Node* root = top == "World" ? world_ : top == "Canvas" ? canvas_ : nullptr;
    if (!root) return nullptr;
    // "Canvas/HUD" hands "HUD" to the canvas node; "Canvas" alone is the root itself.
    return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
}

}  // namespace fw

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Vec.h"
#include "platform/Widgets.h"

namespace fw {

class Animator;
class Scene;

// One object of the scene: a name, an active flag, a place in the hierarchy and a position
// relative to its parent. Widgets are optional parts; the renderer draws whatever is shown.
class Node {
public:
    Node(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return active_; }
    // Shown when this node and every parent are active.
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // Called when the node itself is switched off (a tree drops its pending calls).
    std::function<void()> onDeactivate;

    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    Node* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Appends this node as the last child of `parent` (or makes it top level with nullptr).
    void SetParent(Node* parent);
    // Path lookup below this node: "HUD/AttackButton".
    Node* Find(std::string_view path) const;
    // The path from the scene root, e.g. "Canvas/HUD/AttackButton".
    std::string Path() const;

    Vec3 localPosition;
    // Rotation, scale and opacity apply to this node's own widgets only, not to its children.
    float rotation = 0;  // degrees, counter-clockwise, about the image pivot
    // The whole degrees, from and to, this node's picture turns through when it moves (a tree's
    // shake): a renderer that keeps turned copies may make them in spare time, while the picture
    // still stands, so the first turn finds them made. Both 0: nothing is known ahead.
    int turnsFrom = 0;
    int turnsTo = 0;
    float scale = 1;
    float alpha = 1;
    // Squashes this node's own picture toward its pivot, drawn from the unsquashed raster (a tree
    // falling away from the viewer).
    float stretchY = 1;
    int layer = 0;  // draw order of world pictures: higher is in front
    Vec3 position() const;  // world (or canvas) position: sum of the local positions up the chain
    void SetPosition(Vec3 world);

    // Widgets, created on first use.
    Label& label();
    Image& image();
    Button& button();
    Label* labelIf() const { return label_.get(); }
    Image* imageIf() const { return image_.get(); }
    Button* buttonIf() const { return button_.get(); }
    Animator* animator = nullptr;  // owned by the component that drives the node

    // Game components attached to this node (not owned), found by type as the scene finds them.
    template <class T>
    void AddComponent(T& component) {
        components_.emplace_back(std::type_index(typeid(T)), &component);
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& [type, ptr] : components_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(ptr);
        return nullptr;
    }

private:
    Scene& scene_;
    std::string name_;
    bool active_ = true;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::unique_ptr<Label> label_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Button> button_;
    std::vector<std::pair<std::type_index, void*>> components_;
};

// Owns every node. Top-level nodes hang under one of the two roots: the world (positions in world
// units, seen through the camera) and the canvas (positions in logical pixels, origin top left).
class Scene {
public:
    Scene();
    Node& Create(std::string name, Node* parent);
    Node& world() { return *world_; }
    Node& canvas() { return *canvas_; }
    const Node& world() const { return *world_; }
    const Node& canvas() const { return *canvas_; }
    // "World/..." or "Canvas/..." from the top.
    Node* Find(std::string_view path) const;
    // The language of the canvas text (a code: en ru es ja de no fr zh ko): lines break and
    // Chinese characters are drawn as its readers expect.
    std::string language = "en";

private:
    std::vector<std::unique_ptr<Node>> nodes_;
    Node* world_;
    Node* canvas_;
};

}  // namespace fw

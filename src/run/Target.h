#pragma once

#include "platform/Node.h"
#include "run/Location.h"

namespace fw {

class ObjectSpawner;
class Tree;
class Encounter;

// Something the hero runs to. Lives in a pool while unused; the spawner takes it out and places it.
class Target {
public:
    Target(Node& n, TargetType type, Node* pool) : node(n), targetType(type), poolParent(pool) {}

    void OnSpawn(ObjectSpawner& deadCallBack);
    void Passed();
    void ReturnToPool();

    Node& node;
    TargetType targetType;
    Node* poolParent;
    ObjectSpawner* objectSpawner = nullptr;
    Tree* tree = nullptr;            // set for trees
    Encounter* encounter = nullptr;  // set for every other kind
};

}  // namespace fw

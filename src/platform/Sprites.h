#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Widgets.h"

namespace fw {

// Names pictures once so images carry a small id; the renderer loads "art/<name>.svg" for each.
class SpriteCatalog {
public:
    SpriteId Id(std::string_view name) {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) return static_cast<SpriteId>(i);
        names_.emplace_back(name);
        return static_cast<SpriteId>(names_.size() - 1);
    }
    const std::string& Name(SpriteId id) const { return names_.at(static_cast<std::size_t>(id)); }
    std::size_t size() const { return names_.size(); }

private:
    std::vector<std::string> names_;
};

}  // namespace fw

#include "platform/TextResources.h"

#include <fstream>
#include <sstream>

namespace fw {

std::optional<std::string> FileTextResources::Load(std::string_view path) const {
    std::filesystem::path relative(path);
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::ifstream in(root_ / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> MemoryTextResources::Load(std::string_view path) const {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

}  // namespace fw

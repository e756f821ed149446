/*
 * Loads whole text files as strings, from a root folder or from a map in memory; a request by
 * resource name is first turned into a file path, then handed to the wrapped loader.
 */
#include "platform/TextResources.h"

#include <fstream>
#include <sstream>

namespace fw {

std::optional<std::string> FileTextResources::Load(std::string_view path) const {
    std::filesystem::path relative(path);
    // Joining an absolute path to root_ would drop root_ altogether, so it is refused before the
    // join.
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::ifstream in(root_ / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ResourceTextFiles::FilePath(std::string_view resourcePath) {
    std::string path(resourcePath);
    const auto slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    for (std::size_t i = 0; i < nameStart; ++i)
        if (path[i] >= 'A' && path[i] <= 'Z') path[i] = static_cast<char>(path[i] - 'A' + 'a');
    // Only a dot after the last slash counts as an extension; a path ending in a slash has no name
    // and gets none.
    if (path.find('.', nameStart) == std::string::npos && nameStart < path.size()) path += ".txt";
    return path;
}

std::optional<std::string> ResourceTextFiles::Load(std::string_view path) const { return files_.Load(FilePath(path)); }

std::optional<std::string> MemoryTextResources::Load(std::string_view path) const {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

}  // namespace fw

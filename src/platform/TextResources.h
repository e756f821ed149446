#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Text files by resource path ("translations/en_Texts.txt"), relative to the data folder.
class TextResources {
public:
    virtual ~TextResources() = default;
    virtual std::optional<std::string> Load(std::string_view path) const = 0;
};

class FileTextResources final : public TextResources {
public:
    explicit FileTextResources(std::filesystem::path root) : root_(std::move(root)) {}
    // Paths that would leave the data folder (absolute, or with "..") are refused.
    std::optional<std::string> Load(std::string_view path) const override;

private:
    std::filesystem::path root_;
};

class MemoryTextResources final : public TextResources {
public:
    std::optional<std::string> Load(std::string_view path) const override;
    std::map<std::string, std::string, std::less<>> files;
};

}  // namespace fw

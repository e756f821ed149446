#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Text files by path ("translations/English_Texts.txt"), relative to the data folder.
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

// Resources named the way the game asks for them ("Translations/English_Texts"): folders in lower case
// and ".txt" added to a name without an extension, read from `files` ("translations/English_Texts.txt").
// Whatever `files` refuses (a path out of the data folder) stays refused.
class ResourceTextFiles final : public TextResources {
public:
    explicit ResourceTextFiles(const TextResources& files) : files_(files) {}
    std::optional<std::string> Load(std::string_view path) const override;
    static std::string FilePath(std::string_view resourcePath);

private:
    const TextResources& files_;
};

class MemoryTextResources final : public TextResources {
public:
    std::optional<std::string> Load(std::string_view path) const override;
    std::map<std::string, std::string, std::less<>> files;
};

}  // namespace fw

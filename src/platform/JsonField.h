#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec.h"

namespace fw {

// A bad data file stops the game with one line: the file, the JSON path and what is wrong.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A checked view of one value inside a JSON document, remembering its path ("$.locations[1].defaultHp")
// so every complaint names exactly where it is.
class JsonField {
public:
    JsonField(const nlohmann::json& value, std::string file, std::string path = "$");
    // Parses `text`; a syntax error becomes a DataError naming the file.
    static nlohmann::json Parse(const std::string& text, const std::string& file);

    JsonField operator[](std::string_view key) const;  // the field must exist
    bool Has(std::string_view key) const;
    std::vector<JsonField> Array(std::size_t minSize = 0, std::size_t maxSize = SIZE_MAX) const;

    int Int(int min, int max) const;
    float Float(float min, float max) const;
    bool Bool() const;
    std::string String(bool allowEmpty = false) const;
    // The name of a picture or a sound in the data folder: a bare name of letters, digits, '_'
    // and '-', so no value can reach outside the folder ("../x") or into a sub-folder.
    std::string AssetName() const;
    Vec3 Vector3() const;  // [x, y, z]
    Vec2 Vector2() const;  // [x, y]
    // One of `names`; returns its index.
    int OneOf(const std::vector<std::string_view>& names) const;

    const std::string& path() const { return path_; }
    [[noreturn]] void Fail(std::string_view why) const;

private:
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

}  // namespace fw

/*
 * Turns values of a parsed JSON document into checked C++ ones. Each step down, by key or index,
 * makes a new JsonField that points at the child and carries a longer path. The typed reads check
 * the kind first, then the range or content, and report through Fail, which throws. Fields own no
 * JSON, so the parsed document must outlive them and stay unchanged.
 */
#include "platform/JsonField.h"

#include <cmath>

namespace fw {

namespace {
const char* KindOf(const nlohmann::json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    // Has to come before is_number, which is true of integers too.
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number with a fraction";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    return "an object";
}

std::string Number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// A number as the file wrote it (as far as JSON keeps it): 18446744073709551615, not -1.
std::string Written(const nlohmann::json& v) { return v.dump(); }
}  // namespace

JsonField::JsonField(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

nlohmann::json JsonField::Parse(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(file + ": not valid JSON: " + e.what());
    }
}

void JsonField::Fail(std::string_view why) const { throw DataError(file_ + ": " + path_ + ": " + std::string(why)); }

JsonField JsonField::operator[](std::string_view key) const {
    if (!value_->is_object()) Fail(std::string("expected an object, found ") + KindOf(*value_));
    auto it = value_->find(key);
    if (it == value_->end()) Fail("missing field '" + std::string(key) + "'");
    return JsonField(*it, file_, path_ + "." + std::string(key));
}

// A field holding null counts as present and then fails in the typed read. On a value that is not
// an object this gives false, where operator[] would fail.
bool JsonField::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

std::vector<JsonField> JsonField::Array(std::size_t minSize, std::size_t maxSize) const {
    if (!value_->is_array()) Fail(std::string("expected an array, found ") + KindOf(*value_));
    // Both limits are inclusive. The message depends on them: (3, 3) asks for "3", (1) for "at
    // least 1".
    if (value_->size() < minSize || value_->size() > maxSize) {
        std::string want = minSize == maxSize ? std::to_string(minSize)
                           : maxSize == SIZE_MAX ? "at least " + std::to_string(minSize)
                                                 : std::to_string(minSize) + " to " + std::to_string(maxSize);
        Fail("expected " + want + " entries, found " + std::to_string(value_->size()));
    }
    std::vector<JsonField> items;
    for (std::size_t i = 0; i < value_->size(); ++i)
        items.emplace_back((*value_)[i], file_, path_ + "[" + std::to_string(i) + "]");
    return items;
}

// Takes only numbers written as integers: 3.0 is stored as floating point and refused.
int JsonField::Int(int min, int max) const {
    if (!value_->is_number_integer()) Fail(std::string("expected an integer, found ") + KindOf(*value_));
    // Above the signed range only an unsigned read keeps the value.
    const bool huge = value_->is_number_unsigned() && value_->get<std::uint64_t>() > INT64_MAX;
    // The 0 is a placeholder that goes unused, since `huge` alone makes the next check fail.
    const std::int64_t v = huge ? 0 : value_->get<std::int64_t>();
    if (huge || v < min || v > max)
        Fail(Written(*value_) + " is out of range " + std::to_string(min) + " to " + std::to_string(max));
    // Loses nothing: v lies between two ints by now.
    return static_cast<int>(v);
}

float JsonField::Float(float min, float max) const {
    if (!value_->is_number()) Fail(std::string("expected a number, found ") + KindOf(*value_));
    double v = value_->get<double>();
    // Compared as a double, before narrowing, so rounding cannot bring a value back into range. It
    // also means a bound of 1.8f, slightly below 1.8, refuses a written 1.8.
    if (!std::isfinite(v) || v < min || v > max)
        Fail(Written(*value_) + " is out of range " + Number(min) + " to " + Number(max));
    return static_cast<float>(v);
}

bool JsonField::Bool() const {
    if (!value_->is_boolean()) Fail(std::string("expected true or false, found ") + KindOf(*value_));
    return value_->get<bool>();
}

std::string JsonField::String(bool allowEmpty) const {
    if (!value_->is_string()) Fail(std::string("expected a string, found ") + KindOf(*value_));
    auto s = value_->get<std::string>();
    if (s.empty() && !allowEmpty) Fail("must not be empty");
    return s;
}

std::string JsonField::AssetName() const {
    // Refuses an empty name as well, which the loop below would let through.
    auto s = String();
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            Fail(nlohmann::json(s).dump() + " is not a bare name (letters, digits, '_' and '-' only)");
    return s;
}

Vec3 JsonField::Vector3() const {
    // Makes sure that exactly three entries exist before they are indexed. The braces below
    // evaluate left to right, so the first bad coordinate is the one reported.
    auto v = Array(3, 3);
    constexpr float big = 1e6f;
    return {v[0].Float(-big, big), v[1].Float(-big, big), v[2].Float(-big, big)};
}

Vec2 JsonField::Vector2() const {
    auto v = Array(2, 2);
    constexpr float big = 1e6f;
    return {v[0].Float(-big, big), v[1].Float(-big, big)};
}

// The index follows the order of `names`, so reordering a caller's list changes what its results
// mean. The match is exact, including case.
int JsonField::OneOf(const std::vector<std::string_view>& names) const {
    auto s = String();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return static_cast<int>(i);
    // Reached only when nothing matched; Fail does not return, so no value is needed after it.
    std::string list;
    for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    Fail("'" + s + "' is not one of " + list);
}

}  // namespace fw

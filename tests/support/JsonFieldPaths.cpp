/*
 * Walks a JSON value depth first, adding one path per object field; an array only appends "[]" to
 * the prefix, and a scalar ends the branch.
 */
#include "support/JsonFieldPaths.h"

namespace fw::test {

void FieldPaths(const nlohmann::json& v, const std::string& prefix, std::set<std::string>& out) {
    if (v.is_object()) {
        for (const auto& [key, child] : v.items()) {
            const std::string path = prefix.empty() ? key : prefix + "." + key;
            out.insert(path);
            FieldPaths(child, path, out);
        }
    } else if (v.is_array()) {
        for (const auto& child : v) FieldPaths(child, prefix + "[]", out);
    }
}

}  // namespace fw::test

#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace fw::test {

// Every field name of a JSON value as dotted paths ("save.error"); the elements of a list share
// one path ("bag.items[].name"). What the automation's state promises, as a set to compare.
void FieldPaths(const nlohmann::json& v, const std::string& prefix, std::set<std::string>& out);

}  // namespace fw::test

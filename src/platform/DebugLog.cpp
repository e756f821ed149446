/*
 * Prints each line to stderr by its length, since a string_view need not end in a zero.
 */
#include "platform/DebugLog.h"

#include <cstdio>

namespace fw {

void StderrLog::Log(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace fw

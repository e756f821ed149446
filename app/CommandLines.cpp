/*
 * Feed gathers bytes in pending_ across calls and passes each line on once its newline comes;
 * TakeRest empties what is left.
 */
#include "CommandLines.h"

#include <algorithm>
#include <cstring>

#include "lifecycle/Automation.h"

namespace fw {

namespace {
// One byte past the limit tells the automation the line was too long.
constexpr std::size_t kKept = Automation::kMaxCommandBytes + 1;
}  // namespace

bool CommandLines::Feed(const char* bytes, std::size_t size, const std::function<bool(std::string)>& line) {
    while (size > 0) {
        const char* newline = static_cast<const char*>(std::memchr(bytes, '\n', size));
        const std::size_t piece = newline ? static_cast<std::size_t>(newline - bytes) : size;
        // Only the room left up to kKept is filled: with kKept - 10 bytes waiting, a piece of 50
        // adds 10, and a full buffer adds none.
        pending_.append(bytes, std::min(piece, kKept - std::min(kKept, pending_.size())));
        if (!newline) return true;
        std::string done;
        done.swap(pending_);
        if (!line(std::move(done))) return false;
        bytes = newline + 1;
        size -= piece + 1;
    }
    return true;
}

std::string CommandLines::TakeRest() {
    std::string rest;
    rest.swap(pending_);
    return rest;
}

}  // namespace fw

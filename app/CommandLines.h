#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace fw {

// Cuts the bytes of standard input into command lines. A line may be as long as the automation
// takes one (Automation::kMaxCommandBytes); of a longer one only that much and one byte more are
// kept, so the automation refuses it, and the rest up to its newline is dropped as it comes. What
// waits for a newline never grows past that, however long the input runs without one.
class CommandLines {
public:
    // Takes `size` bytes; hands every line they complete to `line` (without its newline) and
    // stops early, returning false, when `line` does.
    bool Feed(const char* bytes, std::size_t size, const std::function<bool(std::string)>& line);
    // The end of input: the last line when it had no newline, else nothing (empty).
    std::string TakeRest();
    bool HasRest() const { return !pending_.empty(); }

private:
    std::string pending_;
};

}  // namespace fw

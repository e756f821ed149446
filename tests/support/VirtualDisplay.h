#pragma once

#include <memory>
#include <string>

#include "support/Subprocess.h"

namespace fw::test {

// Whether a command of that name can be found on PATH.
bool OnPath(const char* tool);

// A virtual X server of its own; -displayfd lets the server pick a free display and tell us which.
// The server stops when this goes out of scope.
struct VirtualDisplay {
    VirtualDisplay();
    std::unique_ptr<Subprocess> server;
    std::string name;  // empty when no server could start
};

}  // namespace fw::test

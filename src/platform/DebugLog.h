#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Single lines for the developer; the player never sees them.
class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void Log(std::string_view line) = 0;
};

class StderrLog final : public DebugLog {
public:
    void Log(std::string_view line) override;
};

class CapturingLog final : public DebugLog {
public:
    void Log(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

}  // namespace fw

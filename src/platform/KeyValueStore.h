#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fw {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The saved game: 32-bit integers under string keys; an absent key reads 0.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::int32_t GetInt(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    // Runs `writes` so that either all of them land or none: if `writes` throws, every value is
    // left as it was before and the exception goes on to the caller.
    virtual void Transaction(const std::function<void()>& writes) = 0;
};

class MemoryStore final : public KeyValueStore {
public:
    std::int32_t GetInt(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void Transaction(const std::function<void()>& writes) override;
    const std::map<std::string, std::int32_t, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace fw

#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/KeyValueStore.h"

namespace fw {

// Writes saves on a thread of its own, so the store's wait for the disk (a full sync on every
// commit) never holds up a frame. It takes a snapshot of every record, made on the main thread,
// and writes it in one transaction. While it writes, nobody else may touch the store: call Wait()
// before any other use of it.
class SaveWriter {
public:
    using Records = std::vector<std::pair<std::string, std::int32_t>>;
    struct Results {
        int written = 0;
        int failed = 0;
        std::string error;  // the store's message for the last refusal
    };

    explicit SaveWriter(KeyValueStore& store);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands a snapshot over; one still waiting is replaced by this newer one.
    void Submit(Records records);
    // Returns once nothing is waiting or being written.
    void Wait();
    // What happened since the last call.
    Results TakeResults();

private:
    void Run();

    KeyValueStore& store_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Records> pending_;
    bool busy_ = false;
    bool stop_ = false;
    Results results_;
    std::thread thread_;
};

}  // namespace fw

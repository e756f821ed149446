/*
 * A single mutex guards the waiting snapshot, the flags and the tallies, but the store is written
 * with it released, so Submit and TakeResults need not wait for the disk. Submit fills the slot
 * and wakes the worker, which empties it, writes, and counts the outcome for TakeResults.
 */
#include "lifecycle/SaveWriter.h"

namespace fw {

// The thread starts here and uses the other members at once, so thread_ must stay declared last.
SaveWriter::SaveWriter(KeyValueStore& store) : store_(store), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveWriter::Submit(Records records) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(records);
    }
    wake_.notify_one();
}

void SaveWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && !pending_; });
}

SaveWriter::Results SaveWriter::TakeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, Results{});
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        // A snapshot handed over before the end is still written.
        if (!pending_) return;
        // Emptying the slot and setting busy_ under one lock keeps Wait from returning between the
        // two.
        Records records = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        std::string error;
        try {
            store_.Transaction([&] {
                for (const auto& [key, value] : records) store_.SetInt(key, value);
            });
        } catch (const StoreError& e) {
            error = e.what();
        }
        lock.lock();
        busy_ = false;
        if (error.empty()) {
            ++results_.written;
        } else {
            ++results_.failed;
            results_.error = std::move(error);
        }
        idle_.notify_all();
    }
}

}  // namespace fw

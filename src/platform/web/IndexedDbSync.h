#pragma once

#include <functional>
#include <string>

namespace fw::web {

// Keeps the browser's copy of the save folder in step with the in-memory file system it is
// mounted on. SQLite writes to memory; only a sync reaches IndexedDB, and a sync is asynchronous,
// so at most one runs at a time and requests made meanwhile fold into one more after it.
//
// A sync that fails is tried once more on a fresh connection: clearing the site's data closes the
// connection the file system keeps open, and the next save should simply write everything anew.
// A failure that stays (the storage quota is full) is told once, until a sync lands again; the
// save in memory is whole all the while, so the next save tries again with everything in it.
class IndexedDbSync {
public:
    explicit IndexedDbSync(std::string folder) : folder_(std::move(folder)) {}
    IndexedDbSync(const IndexedDbSync&) = delete;
    IndexedDbSync& operator=(const IndexedDbSync&) = delete;

    // Asks for the folder to be written to IndexedDB as soon as the running sync (if any) ends.
    void Request();
    // Called from the page when a sync ends; `error` is empty when it landed.
    void Finished(const std::string& error);

    bool busy() const { return inFlight_; }
    int landed() const { return landed_; }
    int failed() const { return failed_; }
    const std::string& lastError() const { return lastError_; }

    // Told the first failure of a run of them, with the browser's reason.
    std::function<void(const std::string&)> onFailed;

private:
    void Start();

    std::string folder_;
    bool inFlight_ = false;
    bool pending_ = false;
    bool failing_ = false;
    int landed_ = 0;
    int failed_ = 0;
    std::string lastError_;
};

}  // namespace fw::web

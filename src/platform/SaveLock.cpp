/*
 * Keeps two games off one save with an flock on a ".lock" file beside it. The constructor opens or
 * creates that file and takes the lock without waiting, and fd_ then holds it until Release or the
 * destructor closes it. Release also removes the file if this object made it; the destructor
 * leaves it in place.
 */
#include "platform/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/FileFacts.h"
#include "platform/KeyValueStore.h"

namespace fw {

namespace fs = std::filesystem;

SaveLock::SaveLock(const fs::path& file) {
    std::error_code ec;
    const fs::path folder = FolderOf(file);
    // A missing or write-protected folder is no error here; the save simply goes unlocked.
    if (!fs::is_directory(folder, ec) || !Writable(folder)) return;
    lockFile_ = file;
    lockFile_ += ".lock";
    // O_EXCL fails when the file exists, so made_ is true only for the object that created it.
    fd_ = open(lockFile_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    made_ = fd_ >= 0;
    if (fd_ < 0 && errno == EEXIST) fd_ = open(lockFile_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0)
        throw StoreError("save file " + file.string() + ": cannot make sure no other game plays it: " + lockFile_.string() +
                         ": " + std::strerror(errno));
    int rc;
    while ((rc = flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved first, since close may change errno.
        const int why = errno;
        close(fd_);
        fd_ = -1;
        if (why == EWOULDBLOCK)
            throw StoreError("save file " + file.string() +
                             ": another game is playing this save; close it first (two games on one save would "
                             "overwrite each other's progress)");
        throw StoreError("save file " + file.string() + ": cannot lock " + lockFile_.string() + ": " + std::strerror(why));
    }
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) close(fd_);
}

void SaveLock::Release() {
    if (fd_ < 0) return;
    // Removed while still held, so no other game can have taken it in between.
    if (made_) unlink(lockFile_.c_str());
    close(fd_);
    fd_ = -1;
}

}  // namespace fw

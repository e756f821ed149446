#include "CommandPipe.h"

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace fw {

namespace {
constexpr std::size_t kMaxWaitingLines = 4096;
constexpr std::size_t kMaxWaitingAnswers = 4096;
}  // namespace

// Held by both threads and the pipe, so whichever ends last frees it; the threads are never
// joined, since a read of standard input cannot be called off.
struct CommandPipe::Shared {
    std::mutex mutex;
    std::condition_variable room;     // the reader waits for the queue to drain
    std::condition_variable answers;  // the writer waits for answers
    std::condition_variable written;  // Flush waits for the writer
    std::deque<std::string> lines;
    bool ended = false;
    std::deque<std::string> out;
    bool writing = false;
    std::function<void()> wake;
};

CommandPipe::CommandPipe(std::function<void()> wake) : shared_(std::make_shared<Shared>()) {
    shared_->wake = std::move(wake);
    std::thread([s = shared_] {
        std::string pending;
        char chunk[65536];
        auto push = [&](std::string line) {
            std::unique_lock lock(s->mutex);
            s->room.wait(lock, [&] { return s->lines.size() < kMaxWaitingLines; });
            bool wasEmpty = s->lines.empty();
            s->lines.push_back(std::move(line));
            if (wasEmpty && s->wake) s->wake();
        };
        for (;;) {
            ssize_t n = read(0, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            pending.append(chunk, static_cast<std::size_t>(n));
            std::size_t start = 0;
            for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1)
                push(pending.substr(start, nl - start));
            pending.erase(0, start);
        }
        if (!pending.empty()) push(std::move(pending));
        std::lock_guard lock(s->mutex);
        s->ended = true;
        if (s->wake) s->wake();
    }).detach();
    std::thread([s = shared_] {
        std::unique_lock lock(s->mutex);
        for (;;) {
            s->answers.wait(lock, [&] { return !s->out.empty(); });
            std::string line = std::move(s->out.front());
            s->out.pop_front();
            s->writing = true;
            lock.unlock();
            for (std::size_t done = 0; done < line.size();) {
                ssize_t n = write(1, line.data() + done, line.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;  // nobody reads any more: the answer is dropped
                done += static_cast<std::size_t>(n);
            }
            lock.lock();
            s->writing = false;
            s->written.notify_all();
        }
    }).detach();
}

CommandPipe::~CommandPipe() {
    // The threads may outlive the loop that could be woken.
    std::lock_guard lock(shared_->mutex);
    shared_->wake = nullptr;
}

CommandPipe::Next CommandPipe::Pop(std::string& line) {
    std::lock_guard lock(shared_->mutex);
    if (shared_->lines.empty()) return shared_->ended ? Next::Ended : Next::Waiting;
    line = std::move(shared_->lines.front());
    shared_->lines.pop_front();
    shared_->room.notify_one();
    return Next::Line;
}

void CommandPipe::Answer(std::string line) {
    line += '\n';
    std::lock_guard lock(shared_->mutex);
    shared_->out.push_back(std::move(line));
    shared_->answers.notify_one();
}

bool CommandPipe::Backlogged() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->out.size() >= kMaxWaitingAnswers;
}

void CommandPipe::Flush(std::chrono::milliseconds limit) {
    std::unique_lock lock(shared_->mutex);
    shared_->written.wait_for(lock, limit, [&] { return shared_->out.empty() && !shared_->writing; });
}

}  // namespace fw

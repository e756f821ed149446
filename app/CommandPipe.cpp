#include "CommandPipe.h"

#include "CommandLines.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <algorithm>
#include <climits>
#include <thread>

namespace fw {

namespace {
constexpr std::size_t kMaxWaitingLines = 4096;
constexpr std::size_t kMaxWaitingAnswers = 4096;
}  // namespace

// What the two threads and the main loop share. Both threads wait in poll() beside a pipe of our
// own, so closing the pipe ends them and they can be joined.
struct CommandPipe::Shared {
    int stop[2] = {-1, -1};
    bool stopping = false;
    std::thread reader;
    std::thread writer;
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

CommandPipe::CommandPipe(std::function<void()> wake) : shared_(std::make_unique<Shared>()) {
    shared_->wake = std::move(wake);
    if (pipe2(shared_->stop, O_CLOEXEC) != 0) shared_->stop[0] = shared_->stop[1] = -1;
    // Waits until `fd` is ready for `events`; false when the pipe is being closed.
    auto ready = [s = shared_.get()](int fd, short events) {
        for (;;) {
            pollfd p[2] = {{fd, events, 0}, {s->stop[0], POLLIN, 0}};
            int n = poll(p, s->stop[0] >= 0 ? 2 : 1, -1);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || (p[1].revents & (POLLIN | POLLHUP))) return false;
            if (p[0].revents) return true;
        }
    };
    shared_->reader = std::thread([s = shared_.get(), ready] {
        CommandLines pending;
        char chunk[65536];
        auto push = [&](std::string line) {
            std::unique_lock lock(s->mutex);
            s->room.wait(lock, [&] { return s->stopping || s->lines.size() < kMaxWaitingLines; });
            if (s->stopping) return false;
            bool wasEmpty = s->lines.empty();
            s->lines.push_back(std::move(line));
            if (wasEmpty && s->wake) s->wake();
            return true;
        };
        for (;;) {
            if (!ready(0, POLLIN)) return;
            ssize_t n = read(0, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            if (!pending.Feed(chunk, static_cast<std::size_t>(n), push)) return;
        }
        if (pending.HasRest() && !push(pending.TakeRest())) return;
        std::lock_guard lock(s->mutex);
        s->ended = true;
        if (s->wake) s->wake();
    });
    shared_->writer = std::thread([s = shared_.get(), ready] {
        std::unique_lock lock(s->mutex);
        for (;;) {
            s->answers.wait(lock, [&] { return s->stopping || !s->out.empty(); });
            if (s->stopping) return;
            std::string line = std::move(s->out.front());
            s->out.pop_front();
            s->writing = true;
            lock.unlock();
            // A pipe-sized piece at a time after poll() said there is room, so a reader that stopped
            // reading never holds this thread where the pipe's closing cannot reach it.
            for (std::size_t done = 0; done < line.size();) {
                if (!ready(1, POLLOUT)) break;
                ssize_t n = write(1, line.data() + done, std::min<std::size_t>(line.size() - done, PIPE_BUF));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;  // nobody reads any more: the answer is dropped
                done += static_cast<std::size_t>(n);
            }
            lock.lock();
            s->writing = false;
            s->written.notify_all();
        }
    });
}

CommandPipe::~CommandPipe() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->wake = nullptr;
    }
    shared_->room.notify_all();
    shared_->answers.notify_all();
    if (shared_->stop[1] >= 0) close(shared_->stop[1]);
    shared_->reader.join();
    shared_->writer.join();
    if (shared_->stop[0] >= 0) close(shared_->stop[0]);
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

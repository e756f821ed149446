#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace fw {

// Automation beside a window: command lines from standard input and answers to standard output,
// each on a thread of its own, so the window keeps drawing and reading its events however fast
// lines come and however slowly answers are read. Both sides are bounded: reading stops while
// many lines wait, and the main loop takes no command while many answers wait.
class CommandPipe {
public:
    // `wake` is called from the reading thread when a line arrives at an empty queue, or the input
    // ends, so a main loop that sleeps until its next frame can wake at once.
    explicit CommandPipe(std::function<void()> wake);
    ~CommandPipe();
    CommandPipe(const CommandPipe&) = delete;
    CommandPipe& operator=(const CommandPipe&) = delete;

    enum class Next { Line, Waiting, Ended };
    // The next line in constant time, Waiting when none has come yet, Ended when the input ended
    // and every line has been taken.
    Next Pop(std::string& line);
    // Queues one answer line (the newline is added).
    void Answer(std::string line);
    // True while so many answers wait that no further command should run this frame.
    bool Backlogged() const;
    // Waits until every answer is written, at most `limit` (a reader that stopped reading must
    // not keep the game from ending).
    void Flush(std::chrono::milliseconds limit);

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
};

}  // namespace fw

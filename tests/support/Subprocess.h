#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace fw::test {

// A child process with its standard input and output on pipes, for tests that drive the real
// program as a user or a script would. Killed when it goes out of scope.
class Subprocess {
public:
    Subprocess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    void Write(const std::string& text);
    void CloseInput();
    // One line of output without its newline, or nothing when the child closed its output or the
    // time ran out.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Waits for the exit code; -1 when it had to be killed after the timeout.
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    std::string ReadAllErrors();
    // Sends `signal` to the child.
    void Signal(int signal);

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string buffer_;
};

// Runs a command line through the shell and returns its exit code.
int Shell(const std::string& command);

}  // namespace fw::test

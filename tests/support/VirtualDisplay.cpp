/*
 * Starts Xvfb and learns its display number through an extra pipe; name stays empty if that fails.
 */
#include "support/VirtualDisplay.h"

#include <unistd.h>

#include <vector>

namespace fw::test {

bool OnPath(const char* tool) { return Shell(std::string("command -v ") + tool + " >/dev/null 2>&1") == 0; }

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    server = std::make_unique<Subprocess>(std::vector<std::string>{
        "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x1100x24", "-nolisten", "tcp"});
    // The server inherited its own copy of the write end. With ours closed, a server that exits
    // early ends the read instead of hanging it.
    close(fds[1]);
    char buf[16] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) return;
    // "99" and a newline become ":99".
    name = ":" + std::string(buf, static_cast<std::size_t>(n));
    while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
}

}  // namespace fw::test

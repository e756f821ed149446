#pragma once

namespace fw {

// SIGTERM, SIGINT and SIGHUP (a closed terminal) all ask the game to end as a window close does:
// the main loop finishes its frame and leaves through the same orderly path. A blocking read of
// standard input is interrupted rather than resumed, so a headless run stops waiting too.
// SIGPIPE and SIGXFSZ are ignored: a closed output or a file size limit fails the write, which
// says so, instead of killing the game.
void InstallQuitSignals();
// The signal that asked to quit, or 0.
int QuitSignal();

}  // namespace fw

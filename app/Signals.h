#pragma once

namespace fw {

// SIGTERM and SIGINT end the game in an orderly way: the handler only raises a flag, the main
// loop sees it, saves and quits. A blocking read of standard input is interrupted rather than
// resumed, so the headless loop sees it too.
void InstallTerminationHandlers();
bool TerminationRequested();

}  // namespace fw

#include "Signals.h"

#include <csignal>

namespace fw {

namespace {
volatile std::sig_atomic_t gTerminate = 0;

extern "C" void OnTerminate(int) { gTerminate = 1; }
}  // namespace

void InstallTerminationHandlers() {
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting read returns, and the loop looks at the flag
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequested() { return gTerminate != 0; }

}  // namespace fw

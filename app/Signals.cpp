#include "Signals.h"

#include <signal.h>

#include <initializer_list>

namespace fw {

namespace {
volatile sig_atomic_t quitSignal = 0;
extern "C" void OnQuitSignal(int number) { quitSignal = number; }
}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read that waits for a line returns at once
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
    // Past a file size limit a write fails, and says so, instead of killing the game.
    signal(SIGXFSZ, SIG_IGN);
    // A reader of the answers that goes away makes a write fail, not the game die unsaved.
    signal(SIGPIPE, SIG_IGN);
}

int QuitSignal() { return quitSignal; }

}  // namespace fw

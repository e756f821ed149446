// The least an SDL program can do before its first frame: open a 720x1280 window with a renderer
// and present once. The game's own start-up and peak memory are measured against this.
// With --wait it then sleeps in SDL_WaitEvent, redrawing only when an event comes, until it is
// closed: the floor for the CPU a standing game may use.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process; /proc counts in clock ticks, so this is
// good to about 10 ms.
double MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Field 22 is the start time; fields count from the pid, and the name ends at ')' (field 2).
    const char* p = text.c_str() + close + 2;
    unsigned long long start = 0;
    for (int field = 3; field <= 22 && *p; ++field) {
        if (field == 22) start = std::strtoull(p, nullptr, 10);
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - static_cast<double>(start) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
    const bool wait = argc > 1 && std::string(argv[1]) == "--wait";
    const auto mainEntered = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "window or renderer: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0x14, 0x26, 0x1a, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);

    const double fromMain =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainEntered).count();
    const double fromStart = MsSinceProcessStart();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("first present: %.1f ms from process start, %.1f ms from main; peak RSS %ld KiB; video %s, "
                "renderer %s (wall clock %.6f s)\n",
                fromStart, fromMain, usage.ru_maxrss, SDL_GetCurrentVideoDriver(), info.name, wall);

    std::fflush(stdout);
    for (SDL_Event e; wait && SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

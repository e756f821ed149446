#pragma once

// The system libraries that SDL starts keep a few allocations for the life of the process and
// never free them: the D-Bus connection made in SDL_Init and the GL driver loaded with the first
// accelerated renderer. Leak checking ignores what is allocated while one of these is alive on
// the calling thread, and only there, so a leak of our own anywhere else still fails the tests.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
struct SystemAllocations {
    SystemAllocations() { __lsan_disable(); }
    ~SystemAllocations() { __lsan_enable(); }
    SystemAllocations(const SystemAllocations&) = delete;
    SystemAllocations& operator=(const SystemAllocations&) = delete;
};
#else
struct SystemAllocations {};
#endif

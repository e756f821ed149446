#include <cstdio>

#include "lifecycle/Game.h"

int main() {
    std::puts("fellwood");
    return 0;
}

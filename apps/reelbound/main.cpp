#include <cstdio>

int main() {
    std::puts("reelbound");
    return 0;
}

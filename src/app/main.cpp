// qeva: the station program's entry point.
#include <cstdio>

int main(int, char**) {
    std::puts("qeva: not yet built");
    return 0;
}

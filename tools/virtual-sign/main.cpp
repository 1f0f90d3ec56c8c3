#include <cstdio>

int main()
{
    std::fprintf(stderr, "riveruz-sign: not built yet\n");
    return 2;
}

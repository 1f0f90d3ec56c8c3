#include <cstdio>

int main()
{
    std::fprintf(stderr, "riveruz-cli: not built yet\n");
    return 2;
}

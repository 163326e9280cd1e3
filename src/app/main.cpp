// JOVpagers entry point.
#include <cstdio>

int main(int, char **)
{
    std::fputs("JOVpagers: the desktop program is not built yet; "
               "only its libraries and their tests exist so far.\n",
               stderr);
    return 2;
}

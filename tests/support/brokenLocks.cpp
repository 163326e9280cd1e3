#include "brokenLocks.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

namespace {

// -1: locks as the system gives them.
std::atomic<int> broken{-1};

} // namespace

// Takes the place of the C library's flock in the test programs that use
// this file; the real one runs unless the locks are broken.
extern "C" int flock(int fd, int operation)
{
    using Flock = int (*)(int, int);
    static const Flock real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
    switch (broken.load()) {
    case jovtest::BrokenLocks::noLocks:
        errno = ENOLCK;
        return -1;
    case jovtest::BrokenLocks::networkLocks:
        if ((operation & LOCK_EX) && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
        break;
    default:
        break;
    }
    return real(fd, operation);
}

namespace jovtest {

BrokenLocks::BrokenLocks(Kind kind)
{
    broken = kind;
}

BrokenLocks::~BrokenLocks()
{
    broken = -1;
}

} // namespace jovtest

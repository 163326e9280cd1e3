#pragma once
// File systems whose locks fail, for the length of a scope, as seen by a
// flock of the test program's own that forwards to the C library.  A test
// that uses this class links that flock in.
namespace jovtest {

class BrokenLocks
{
public:
    enum Kind {
        noLocks,     // every lock answers ENOLCK (a network home whose lock service does not answer)
        networkLocks // an exclusive lock needs a file open for writing (EBADF otherwise), as on NFS
    };
    explicit BrokenLocks(Kind kind);
    ~BrokenLocks();
    BrokenLocks(const BrokenLocks &) = delete;
    BrokenLocks &operator=(const BrokenLocks &) = delete;
};

} // namespace jovtest

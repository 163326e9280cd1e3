#pragma once
// A disk that fills up, for the length of a scope: the process may not
// grow any file past `bytes` (RLIMIT_FSIZE), and a write beyond fails with
// EFBIG instead of raising SIGXFSZ.  Works without privileges on every
// file system, where a really full file system would need a mount.
#include <csignal>
#include <sys/resource.h>

namespace jovtest {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return m_set; }

private:
    rlimit m_saved {};
    void (*m_signal)(int) = SIG_DFL;
    bool m_set = false;
};

} // namespace jovtest

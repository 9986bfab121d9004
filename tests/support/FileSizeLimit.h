#pragma once

// While one lives, no file of this process grows past the given size, as on
// a disk with that much room left (0: a full one): a write past it fails
// with the system's own reason (EFBIG) instead of ending the process, and
// one that crosses it is cut short. Root is bound by it too.

#include <sys/resource.h>

#include <csignal>

namespace kov {
namespace test {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
        : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        m_set = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        struct rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_set = m_set && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    void (*m_handler)(int);
    struct rlimit m_saved {};
    bool m_set = false;
};

} // namespace test
} // namespace kov

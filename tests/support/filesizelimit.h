#pragma once

#include <cstdint>

namespace kstest {

/// A full file system for the whole process, for its lifetime: no file grows past the
/// limit (a write beyond it fails with EFBIG). Unlike permission bits, this binds the
/// superuser too. Restores the previous limit.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    std::uint64_t m_savedCurrent = 0;
    std::uint64_t m_savedMaximum = 0;
    void (*m_savedHandler)(int) = nullptr;
    bool m_set = false;
};

} // namespace kstest

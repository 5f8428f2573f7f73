/*
 * Reads one regular file of limited size and reports a failure to open or read it as a state. The
 * file is opened first and examined through its descriptor, so the file that was checked is the
 * one that is read. The size is tested twice, before reading and by the bytes that really arrived.
 */
#include "velmora/app/ManualFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velmora {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

ManualFile ReadManualFile(const std::string& path, std::size_t maxBytes)
{
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile, and O_NOCTTY keeps a
    // terminal of that name from becoming the controlling one.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return {errno == ENOENT || errno == ENOTDIR ? ManualFileState::Missing : ManualFileState::Unreadable, {}};
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return {ManualFileState::Unreadable, {}};
    if (!S_ISREG(info.st_mode))
        return {ManualFileState::NotRegular, {}};
    // The sign is tested first, since a negative size would turn huge in the cast.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return {ManualFileState::TooLarge, {}};

    // Read in blocks, so that memory follows what the file really holds; one byte beyond the
    // limit tells a file that grew meanwhile.
    ManualFile result{ManualFileState::Read, {}};
    result.bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
    char block[64 * 1024];
    std::size_t filled = 0;
    while (filled <= maxBytes) {
        // With a limit of 1048576, sixteen full blocks leave wanted at 1: a byte then means too
        // large, and end of file means the whole file was read.
        const std::size_t wanted = std::min(sizeof block, maxBytes + 1 - filled);
        const ssize_t got = ::read(file.get(), block, wanted);
        // A signal arrived before any data; the read is simply tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {ManualFileState::Unreadable, {}};
        if (got == 0)
            break;
        result.bytes.append(block, static_cast<std::size_t>(got));
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes)
        return {ManualFileState::TooLarge, {}};
    return result;
}

}  // namespace velmora

#include "velmora/region/FileBlocks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmora {

namespace {

// Read at first past the end of a block: enough for the end of the line that crosses it,
// unless that line is a long one.
constexpr std::size_t ReadPast = 4096;

}  // namespace

FileBlocks::FileBlocks(int fd, std::size_t blockSize, std::size_t longestLine, std::size_t shownBytes)
    : m_fd(fd), m_blockSize(std::max<std::size_t>(blockSize, 1)), m_longestLine(longestLine), m_shownBytes(shownBytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    const off_t offset = ::lseek(fd, 0, SEEK_CUR);
    if (offset < 0)
        return;
    m_usable = true;
    m_start = static_cast<uint64_t>(offset);
    const auto end = static_cast<uint64_t>(info.st_size);
    m_size = end > m_start ? end - m_start : 0;
}

std::ptrdiff_t FileBlocks::ReadAt(uint64_t at, char* to, std::size_t bytes) const
{
    if (at >= m_size)
        return 0;
    bytes = static_cast<std::size_t>(std::min<uint64_t>(bytes, m_size - at));
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t read = ::pread(m_fd, to + got, bytes - got, static_cast<off_t>(m_start + at + got));
        if (read > 0)
            got += static_cast<std::size_t>(read);
        else if (read == 0)
            break;   // the file has shrunk: it ends here
        else if (errno != EINTR)
            return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

bool FileBlocks::Read(std::size_t number, char* buffer, Lines& lines, int& error) const
{
    lines.text = {};
    lines.longShown.clear();
    lines.longSize = 0;
    // The buffer starts one byte before the block, so that it shows whether a line starts at
    // the block's first byte (the byte before it is an LF).
    const uint64_t blockStart = uint64_t{number} * m_blockSize;
    const std::size_t before = number > 0 ? 1 : 0;
    const uint64_t from = blockStart - before;
    // A line starts in the block where an LF lies before index lfFrom; the block's last line
    // ends at the first LF from lfFrom on.
    const std::size_t lfFrom = before + m_blockSize - 1;
    // Copying from the file's pages is several times slower where the buffer lies a few bytes
    // past the same place in a page as the file's bytes (the processor takes the loads to
    // depend on the stores just before them): the text goes half a page away from that.
    buffer += (m_start + from + PageSize / 2 - reinterpret_cast<uintptr_t>(buffer)) % PageSize;
    const std::size_t capacity = bufferSize() - PageSize;
    const std::size_t first = std::min(capacity, before + m_blockSize + ReadPast);
    std::ptrdiff_t got = ReadAt(from, buffer, first);
    if (got < 0) {
        error = errno;
        return false;
    }
    auto filled = static_cast<std::size_t>(got);
    bool ended = filled < first;   // ReadAt gives less only at the end of the input
    std::size_t begin = 0;
    if (number > 0) {
        const void* lf = std::memchr(buffer, '\n', std::min(filled, lfFrom));
        if (!lf)
            return true;   // the block lies within a line that started before it
        begin = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer) + 1;
    }
    // Reads on until the last line's LF, the end of the input or the end of the buffer.
    std::size_t searched = std::max(lfFrom, begin);
    for (;;) {
        if (searched < filled) {
            if (const void* lf = std::memchr(buffer + searched, '\n', filled - searched)) {
                const auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer) + 1;
                lines.text = std::string_view(buffer + begin, end - begin);
                return true;
            }
            searched = filled;
        }
        if (ended || filled == capacity)
            break;
        got = ReadAt(from + filled, buffer + filled, capacity - filled);
        if (got < 0) {
            error = errno;
            return false;
        }
        ended = static_cast<std::size_t>(got) < capacity - filled;
        filled += static_cast<std::size_t>(got);
    }
    if (ended) {
        lines.text = std::string_view(buffer + begin, filled - begin);   // the input ends without an LF
        return true;
    }
    // The buffer is full: the last line is longer than longestLine. The lines before it are
    // held; of it, its first bytes and its length.
    const void* lastLf = ::memrchr(buffer + begin, '\n', lfFrom - begin);
    const std::size_t lastStart = lastLf ? static_cast<std::size_t>(static_cast<const char*>(lastLf) - buffer) + 1 : begin;
    lines.text = std::string_view(buffer + begin, lastStart - begin);
    const std::string_view held(buffer + lastStart, filled - lastStart);
    lines.longShown.assign(held.substr(0, m_shownBytes));
    return LongLineSize(from + filled, held, lines.longSize, error);
}

// Goes on from position at, where the held part of a long line ends, to its LF or the end of
// the input. The length leaves out the line break, a CR before the LF (or at the end of the
// input) included, as ForEachLine does.
bool FileBlocks::LongLineSize(uint64_t at, std::string_view held, std::size_t& size, int& error) const
{
    size = held.size();
    bool endsInCr = held.back() == '\r';
    char chunk[16 * 1024];
    for (;;) {
        const std::ptrdiff_t got = ReadAt(at, chunk, sizeof chunk);
        if (got < 0) {
            error = errno;
            return false;
        }
        if (got == 0)
            break;
        const auto bytes = static_cast<std::size_t>(got);
        const void* lf = std::memchr(chunk, '\n', bytes);
        const std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - chunk) : bytes;
        if (length > 0)
            endsInCr = chunk[length - 1] == '\r';
        size += length;
        at += bytes;
        if (lf)
            break;
    }
    if (endsInCr)
        --size;
    return true;
}

void FileBlocks::SeekToEnd() const
{
    if (m_usable)
        ::lseek(m_fd, static_cast<off_t>(m_start + m_size), SEEK_SET);
}

}  // namespace velmora

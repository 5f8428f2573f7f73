#include "velmora/region/BlockReader.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmora {

BlockReader::BlockReader(int fd, std::size_t blockSize, std::size_t shownBytes)
    : m_fd(fd), m_size(blockSize), m_shownBytes(shownBytes), m_block(new char[blockSize])
{
    struct stat info {};
    m_streaming = ::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode);
}

// Moves the unfinished line to the front and reads until the block is full or the input ends.
// From a pipe or a terminal a block ends at a line break once no more input is waiting (someone
// typing gets each answer at once) or half the block is filled: so the blocks of a program's
// output are alike in size, and so is the memory their results take.
bool BlockReader::Fill()
{
    std::memmove(m_block.get(), m_block.get() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
    const std::size_t half = m_size / 2;
    while (m_end < m_size && !m_eof) {
        const std::size_t wanted = m_streaming && m_end < half ? half - m_end : m_size - m_end;
        const ssize_t got = ::read(m_fd, m_block.get() + m_end, wanted);
        if (got > 0) {
            const char* added = m_block.get() + m_end;
            m_end += static_cast<std::size_t>(got);
            if (m_streaming && std::memchr(added, '\n', static_cast<std::size_t>(got)) && (m_end >= half || !MoreWaiting()))
                break;
        } else if (got == 0) {
            m_eof = true;
        } else if (errno != EINTR) {
            m_error = errno;
            return false;
        }
    }
    return true;
}

// Whether more input can be read at once: then a program, not a person, writes it.
bool BlockReader::MoreWaiting() const
{
    pollfd waiting{m_fd, POLLIN, 0};
    return ::poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN) != 0;
}

BlockReader::Status BlockReader::Next(std::string_view& text)
{
    if (!Fill())
        return Status::Error;
    if (m_end == 0)
        return Status::End;
    const char* start = m_block.get();
    const void* lastLf = ::memrchr(start, '\n', m_end);
    if (lastLf || m_eof) {
        const std::size_t length = lastLf ? static_cast<std::size_t>(static_cast<const char*>(lastLf) - start) + 1 : m_end;
        text = std::string_view(start, length);
        m_begin = length;
        return Status::Lines;
    }
    return SkipOverlong(text);
}

std::unique_ptr<char[]> BlockReader::TakeBlock(std::unique_ptr<char[]> replacement)
{
    if (!replacement)
        replacement.reset(new char[m_size]);
    std::memcpy(replacement.get(), m_block.get() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
    m_block.swap(replacement);
    return replacement;
}

// The block is full and holds no LF: drops the line up to and including its LF. Its length
// leaves out the line break, a CR before the LF (or at the end of the input) included, as
// ForEachLine does for a line that fits.
BlockReader::Status BlockReader::SkipOverlong(std::string_view& text)
{
    m_overlongPrefix.assign(m_block.get(), std::min(m_shownBytes, m_end));
    m_overlongSize = 0;
    bool endsInCr = false;   // the last byte counted so far is a CR
    for (;;) {
        const void* lf = std::memchr(m_block.get() + m_begin, '\n', m_end - m_begin);
        const auto length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - (m_block.get() + m_begin))
                               : m_end - m_begin;
        if (length > 0)
            endsInCr = m_block[m_begin + length - 1] == '\r';
        m_overlongSize += length;
        m_begin += length;
        if (lf) {
            ++m_begin;
            break;
        }
        if (m_eof)
            break;
        if (!Fill())
            return Status::Error;
    }
    if (endsInCr)
        --m_overlongSize;
    text = m_overlongPrefix;
    return Status::Overlong;
}

}  // namespace velmora

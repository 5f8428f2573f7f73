/*
 * Reads a descriptor in blocks that end at a line end where possible, carrying the unfinished line
 * over to the next block. Each call to Next hands its filled buffer to the caller and takes the
 * caller's old one back if the capacity matches, so passing the same block again saves
 * allocations.
 */
#include "TableBlockReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmora {

TableBlockReader::TableBlockReader(int fd, char lineEnd, std::size_t blockBytes, std::string_view start, bool ended)
    : m_fd(fd), m_lineEnd(lineEnd), m_capacity(std::max(blockBytes, start.size())),
      m_buffer(new char[m_capacity]), m_size(start.size()), m_ended(ended)
{
    std::memcpy(m_buffer.get(), start.data(), start.size());
}

bool TableBlockReader::Next(TableText& block)
{
    while (m_size < m_capacity && !m_ended) {
        const ssize_t got = ::read(m_fd, m_buffer.get() + m_size, m_capacity - m_size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_error = errno;
            return false;
        }
        m_ended = got == 0;
        m_size += static_cast<std::size_t>(got);
    }
    // With capacity 8, "ab\ncd\nef" gives "ab\ncd\n" and carries 2 bytes. A full buffer without a
    // line end goes out whole, its line continuing in the next block.
    std::size_t cut = m_size;
    if (!m_ended)
        if (const void* end = ::memrchr(m_buffer.get(), m_lineEnd, m_size))
            cut = static_cast<std::size_t>(static_cast<const char*>(end) - m_buffer.get()) + 1;
    std::unique_ptr<char[]> next =
        block.buffer && block.capacity == m_capacity ? std::move(block.buffer) : std::make_unique_for_overwrite<char[]>(m_capacity);
    // The tail must be copied before m_buffer is given away.
    std::memcpy(next.get(), m_buffer.get() + cut, m_size - cut);
    block.buffer = std::move(m_buffer);
    block.capacity = m_capacity;
    block.text = std::string_view(block.buffer.get(), cut);
    block.last = m_ended;
    m_buffer = std::move(next);
    m_size -= cut;
    return true;
}

}  // namespace velmora

#pragma once
// A table on a file descriptor in blocks cut after the last line-end byte of each: whole
// rows, unless a quoted field holds that line end (the rows are found later, on the threads
// that judge the blocks). Each block's buffer is handed over, never copied: only the bytes
// after the cut move into the buffer that is read next.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

// The bytes of one block, in a buffer that goes from hand to hand.
struct TableText {
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::string_view text;   // in buffer
    bool last = false;       // the input ends with text
};

class TableBlockReader {
public:
    // The input begins with start (bytes read before) and goes on in fd unless ended.
    TableBlockReader(int fd, char lineEnd, std::size_t blockBytes, std::string_view start, bool ended);

    // The next block, into block (its old buffer is used again for what follows). After a
    // last block there is no more. False on a read error: error().
    bool Next(TableText& block);
    int error() const { return m_error; }

private:
    int m_fd;
    char m_lineEnd;
    std::size_t m_capacity;
    std::unique_ptr<char[]> m_buffer;   // not zeroed: only what was read is looked at
    std::size_t m_size = 0;
    bool m_ended;
    int m_error = 0;
};

}  // namespace velmora

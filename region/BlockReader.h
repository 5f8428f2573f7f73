#pragma once
// A file or standard input in large blocks of whole lines, never holding more than a block:
// the one way the program reads lines from a descriptor. ForEachLine cuts a block into lines.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

class BlockReader {
public:
    enum class Status { Lines, Overlong, End, Error };

    // Of a line too long for a block, the first shownBytes are kept for showing it.
    BlockReader(int fd, std::size_t blockSize, std::size_t shownBytes = 0);

    // Lines: text holds whole lines, each ending in LF except the last line of the input.
    // Overlong: a line that does not fit in a block was skipped; text holds its first
    // shownBytes, overlongSize() its length. End: no more input. Error: see error().
    // The text lives until the next call.
    Status Next(std::string_view& text);
    std::size_t overlongSize() const { return m_overlongSize; }
    // After Lines: gives away the block that text lies in (text stays valid in it) and goes
    // on in replacement, a block of blockSize bytes (nullptr: a new one), into which only the
    // start of the next line moves. So a caller can keep blocks without copying them.
    std::unique_ptr<char[]> TakeBlock(std::unique_ptr<char[]> replacement);
    // Whether the input is a pipe or a terminal: then a block ends at the first line that has
    // come when no more input is waiting, so that someone typing gets each answer at once, and
    // at the first line past half the block otherwise.
    bool streaming() const { return m_streaming; }
    int error() const { return m_error; }

private:
    bool Fill();   // false on a read error
    bool MoreWaiting() const;
    Status SkipOverlong(std::string_view& text);

    int m_fd;
    std::size_t m_size;
    std::size_t m_shownBytes;
    std::unique_ptr<char[]> m_block;   // not zeroed: only what was read is looked at
    std::size_t m_begin = 0;           // start of the part not handed out yet
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_streaming = false;
    int m_error = 0;
    std::string m_overlongPrefix;
    std::size_t m_overlongSize = 0;
};

}  // namespace velmora

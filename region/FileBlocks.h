#pragma once
// A regular file read as numbered blocks of whole lines, each block on its own and from any
// thread (pread): so several threads read a file at once, where BlockReader reads it in turn.
// Block k holds the lines that start in the k-th blockSize bytes; the line that crosses the
// end of the block is read on, up to its line break. The lines are those ForEachLine cuts:
// the blocks of a file hold together exactly the lines that BlockReader gives of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

class FileBlocks {
public:
    // The bytes of fd from its offset to the end the file has now, when fd is a regular file;
    // otherwise usable() is false. A line longer than longestLine bytes (without its line
    // break) that crosses the end of a block is not held: of it only its first shownBytes and
    // its length are given.
    FileBlocks(int fd, std::size_t blockSize, std::size_t longestLine, std::size_t shownBytes);

    bool usable() const { return m_usable; }
    std::size_t count() const { return m_usable ? static_cast<std::size_t>((m_size + m_blockSize - 1) / m_blockSize) : 0; }
    // How many bytes the buffer given to Read() holds.
    std::size_t bufferSize() const { return PageSize + m_blockSize + 1 + m_longestLine + 2; }

    struct Lines {
        std::string_view text;   // whole lines, in the buffer; the last one may lack its LF
        // A line too long to hold after them (longSize > 0): its first bytes and its length.
        std::string longShown;
        std::size_t longSize = 0;
    };
    // Reads the lines of block number (less than count()) into buffer. Returns false after a
    // read error, whose errno is then in error.
    bool Read(std::size_t number, char* buffer, Lines& lines, int& error) const;
    // Leaves fd's offset at the end of what was read, as reading through to it would.
    void SeekToEnd() const;

private:
    // Read() places the text within the first page of the buffer (see there).
    static constexpr std::size_t PageSize = 4096;

    // Reads bytes from position at (counted from the start offset) into to, up to the end;
    // how many it got, or -1 after a read error.
    std::ptrdiff_t ReadAt(uint64_t at, char* to, std::size_t bytes) const;
    // The length of a line whose first bytes, held, have no LF and end before position at.
    bool LongLineSize(uint64_t at, std::string_view held, std::size_t& size, int& error) const;

    int m_fd;
    std::size_t m_blockSize;
    std::size_t m_longestLine;
    std::size_t m_shownBytes;
    bool m_usable = false;
    uint64_t m_start = 0;   // the offset of fd when it was given
    uint64_t m_size = 0;    // bytes from there to the end
};

}  // namespace velmora

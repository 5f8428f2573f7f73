// A file read as numbered blocks gives exactly the lines the sequential reader gives of it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "velmora/region/BlockReader.h"
#include "velmora/region/FileBlocks.h"
#include "velmora/region/LineSplitting.h"

using namespace velmora;

namespace fs = std::filesystem;

namespace {

// Kept tiny so that short texts reach the limit. Both readers and AddLines take the same two
// values, since a line cut differently by one of them would compare unequal.
constexpr std::size_t LongestLine = 8;
constexpr std::size_t ShownBytes = 3;

// A line as a reader answers it: the line itself, or of a line longer than LongestLine its
// first bytes and its length.
struct Line {
    std::string text;
    std::size_t longSize = 0;
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print its lines readably, a cut one as "123"+9.
std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << '"' << line.text << '"' << (line.longSize ? "+" + std::to_string(line.longSize) : "");
}

void AddLines(std::vector<Line>& lines, std::string_view text)
{
    ForEachLine(text, [&](std::string_view line) {
        // A line over the limit can also arrive inside a block's text. It is cut here to the form
        // used for one reported apart, so the results match however it arrived.
        if (line.size() > LongestLine)
            lines.push_back({std::string(line.substr(0, ShownBytes)), line.size()});
        else
            lines.push_back({std::string(line)});
        // False asks for the next line.
        return false;
    });
}

class FileBlocksTest : public ::testing::Test {
protected:
    // The file holds prefix and text; the descriptor is left after the prefix.
    int Open(std::string_view prefix, std::string_view text)
    {
        const std::string bytes = std::string(prefix) + std::string(text);
        // Opening with "wb" empties the file left by the previous call, and closing it flushes the
        // bytes before the descriptor reads them. The caller closes the returned descriptor.
        std::FILE* file = std::fopen(m_path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        const int fd = ::open(m_path.c_str(), O_RDONLY);
        ::lseek(fd, static_cast<off_t>(prefix.size()), SEEK_SET);
        return fd;
    }

    // What BlockReader gives, in a block just large enough for a line of LongestLine bytes.
    std::vector<Line> ReadInTurn(std::string_view prefix, std::string_view text)
    {
        const int fd = Open(prefix, text);
        // The two extra bytes hold the line break: 12345678 with \r\n fills exactly 8 + 2 = 10
        // bytes.
        BlockReader reader(fd, LongestLine + 2, ShownBytes);
        std::vector<Line> lines;
        std::string_view block;
        for (;;) {
            // On Overlong the block holds only the line's first bytes, and its size is asked of
            // the reader before the next call. Any status but Lines and Overlong ends the loop, so
            // a read error shows up as missing lines.
            const BlockReader::Status status = reader.Next(block);
            if (status == BlockReader::Status::Lines)
                AddLines(lines, block);
            else if (status == BlockReader::Status::Overlong)
                lines.push_back({std::string(block), reader.overlongSize()});
            else
                break;
        }
        ::close(fd);
        return lines;
    }

    // What FileBlocks gives, block after block, and where it leaves the descriptor.
    std::vector<Line> ReadByNumber(std::string_view prefix, std::string_view text, std::size_t blockSize, off_t& offset)
    {
        const int fd = Open(prefix, text);
        const FileBlocks file(fd, blockSize, LongestLine, ShownBytes);
        EXPECT_TRUE(file.usable());
        // One buffer serves every block, so the lines are copied into strings before the next Read
        // reuses it.
        const auto buffer = std::make_unique<char[]>(file.bufferSize());
        int error = 0;
        FileBlocks::Lines block;
        // In reverse order: each block is read on its own.
        std::vector<std::vector<Line>> blocks(file.count());
        // The decrement sits in the condition because the counter is unsigned: with three blocks
        // it visits 2, 1, 0 and stops, and with none it never enters.
        for (std::size_t number = file.count(); number-- > 0;) {
            EXPECT_TRUE(file.Read(number, buffer.get(), block, error));
            // A block reports at most one long line apart, and it comes after the lines in the
            // block's text. Swapping these two steps would break the file order.
            AddLines(blocks[number], block.text);
            if (block.longSize > 0)
                blocks[number].push_back({block.longShown, block.longSize});
        }
        std::vector<Line> lines;
        // Joining by ascending number restores the file order that the reverse reading gave up.
        for (const std::vector<Line>& ofBlock : blocks)
            lines.insert(lines.end(), ofBlock.begin(), ofBlock.end());
        file.SeekToEnd();
        // Moving by 0 from the current position only reports it, so this is where SeekToEnd left
        // the descriptor.
        offset = ::lseek(fd, 0, SEEK_CUR);
        ::close(fd);
        return lines;
    }

    const fs::path m_path = fs::path(::testing::TempDir()) / "file_blocks_input";
};

TEST_F(FileBlocksTest, SameLinesAsReadingInTurn)
{
    // Chosen edges: no bytes at all, breaks only, lines of 8 and 9 bytes with each break or none,
    // a final \r without \n, and lines far longer than most of the blocks.
    std::vector<std::string> texts = {
        "", "\n", "\n\n", "a", "a\n", "a\r\n", "\r", "\r\n\r\n", "ab\ncd\n", "ab\ncd",
        "12345678\n", "123456789\n", "12345678\r\n", "123456789\r\n", "1234567\r",
        "123456789", "123456789\r", std::string(40, 'x') + "\n" + "y\n", "y\n" + std::string(40, 'x'),
        std::string(40, 'x') + "\r\n\n" + std::string(20, 'z') + "\r",
    };
    // Lines of every length around the limit, with both line breaks, in random order.
    std::mt19937 random(7);
    // The generator's seed is fixed, so a failing text comes back on the next run of the same
    // build.
    for (int i = 0; i < 200; ++i) {
        std::string text;
        const int lines = static_cast<int>(random() % 12);
        for (int line = 0; line < lines; ++line) {
            // Lengths run from 0 to 13, on both sides of the limit of 8.
            text += std::string(random() % 14, static_cast<char>('a' + random() % 3));
            text += random() % 3 == 0 ? "\r\n" : random() % 9 == 0 ? "\r" : "\n";
        }
        // About half the texts end in bytes without a line break.
        if (random() % 2)
            text += std::string(random() % 12, 'q');
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // The second prefix shows that reading starts at the descriptor's position, not at the
        // start of the file.
        for (const std::string prefix : {"", "skipped\n"}) {
            const std::vector<Line> expected = ReadInTurn(prefix, text);
            // With blocks of 1 byte every line and every \r\n pair crosses a block edge; with 64
            // several lines can share a block. The expected lines stay the same for all sizes.
            for (const std::size_t blockSize : {1u, 2u, 3u, 5u, 8u, 9u, 13u, 64u}) {
                SCOPED_TRACE(::testing::Message() << '"' << text << "\" from " << prefix.size() << ", blocks of " << blockSize);
                off_t offset = 0;
                EXPECT_EQ(ReadByNumber(prefix, text, blockSize, offset), expected);
                EXPECT_EQ(offset, static_cast<off_t>(prefix.size() + text.size()));
            }
        }
    }
}

TEST_F(FileBlocksTest, OnlyRegularFilesAreReadByNumber)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // A pipe has no positions to read from, so the object must report itself unusable and count no
    // blocks.
    EXPECT_FALSE(FileBlocks(ends[0], 16, LongestLine, ShownBytes).usable());
    EXPECT_EQ(FileBlocks(ends[0], 16, LongestLine, ShownBytes).count(), 0u);
    ::close(ends[0]);
    ::close(ends[1]);
    // A directory opens for reading without error, so a successful open alone does not make a
    // descriptor usable.
    const int directory = ::open(::testing::TempDir().c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_FALSE(FileBlocks(directory, 16, LongestLine, ShownBytes).usable());
    ::close(directory);
}

}  // namespace

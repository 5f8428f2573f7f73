#pragma once
// Reading the instruction file for the program's own text window: a regular file of a
// bounded size only, so that nothing of that name can block the window or fill the memory.
#include <cstddef>
#include <string>

namespace velmora {

// The largest instruction file shown; the real one has about 3.6 KB.
inline constexpr std::size_t MaxManualBytes = 1024 * 1024;

enum class ManualFileState {
    Read,         // bytes holds the whole file
    Missing,      // no file of that name
    NotRegular,   // a FIFO, a device, a directory, ...
    TooLarge,     // more than the limit
    Unreadable,   // there, but opening or reading it failed
};

struct ManualFile {
    ManualFileState state = ManualFileState::Missing;
    std::string bytes;
};

// Opens without blocking (a FIFO without a writer opens at once), then looks at what was
// opened: only a regular file of at most maxBytes is read. A file that grows past the limit
// while it is read is TooLarge as well; no more than maxBytes + 1 bytes are ever held.
ManualFile ReadManualFile(const std::string& path, std::size_t maxBytes = MaxManualBytes);

}  // namespace velmora

#include "FuzzSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace velmora::fuzz {

std::string ScratchDir()
{
    // Memory rather than a disk: a file rewritten for every input must not be flushed out each time.
    const char* tmp = std::getenv("TMPDIR");
    const std::string parent = tmp && *tmp ? tmp : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = parent + "/velmora-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        Broken("cannot make a scratch directory");
    return pattern + "/";
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        Broken("cannot write " + path);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            Broken("cannot write " + path);
        done += static_cast<std::size_t>(written);
    }
    ::close(fd);
}

}  // namespace velmora::fuzz

#include "OutputSink.h"

#include <unistd.h>

#include <cerrno>

namespace velmora {

OutputSink::OutputSink(int fd) : m_fd(fd)
{
    // Room for a full block and the line that crosses it, so ordinary output never reallocates.
    m_buffer.reserve(FlushSize * 2);
}

OutputSink::~OutputSink()
{
    Flush();
}

void OutputSink::WriteAll(std::string_view text)
{
    std::size_t done = 0;
    while (m_error == 0 && done < text.size()) {
        const ssize_t written = ::write(m_fd, text.data() + done, text.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written < 0 && errno == EINTR)
            continue;
        else
            m_error = written < 0 ? errno : EIO;
    }
}

void OutputSink::Write(std::string_view text)
{
    if (text.size() < FlushSize) {
        m_buffer.append(text);
        Commit();
        return;
    }
    Flush();
    WriteAll(text);
}

bool OutputSink::Flush()
{
    WriteAll(m_buffer);
    // After a failure the rest is dropped: nothing more can reach the file.
    m_buffer.clear();
    return m_error == 0;
}

}  // namespace velmora

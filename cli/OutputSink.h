#pragma once
// Buffered writing to a file descriptor, with the first write error kept.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

class OutputSink {
public:
    explicit OutputSink(int fd);
    ~OutputSink();
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    // Text may be appended to buffer() directly; Commit() writes it out once it is large.
    std::string& buffer() { return m_buffer; }
    void Commit()
    {
        if (m_buffer.size() >= FlushSize)
            Flush();
    }
    // Writes text after what is buffered; a large text goes out without a copy.
    void Write(std::string_view text);
    // Writes everything buffered; false once any write has failed.
    bool Flush();
    bool failed() const { return m_error != 0; }
    // The errno of the first failed write.
    int error() const { return m_error; }

private:
    void WriteAll(std::string_view text);

    static constexpr std::size_t FlushSize = 256 * 1024;
    int m_fd;
    int m_error = 0;
    std::string m_buffer;
};

}  // namespace velmora

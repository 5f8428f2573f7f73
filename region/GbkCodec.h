#pragma once
// GBK (code page 936) through ICU's "windows-936" converter.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace velmora {

// The name ICU knows the GBK (code page 936) converter by.
inline constexpr char GbkConverterName[] = "windows-936";

// Empty when ICU opens the converter; otherwise the message that tells the user that it
// cannot, and why. Without the converter every region name would read as '?'s, so the
// programs check this first and say so.
std::string GbkConverterProblem(const char* converterName = GbkConverterName);

// Decodes GBK bytes to UTF-8. Bytes that are not GBK become U+FFFD; decoding never stops.
// Without the converter (GbkConverterProblem) every byte becomes '?'.
// One decoder serves many lines; it is not shared between threads.
class GbkDecoder {
public:
    explicit GbkDecoder(const char* converterName = GbkConverterName);
    ~GbkDecoder();
    GbkDecoder(const GbkDecoder&) = delete;
    GbkDecoder& operator=(const GbkDecoder&) = delete;

    // Replaces utf8 with the decoded text.
    void Decode(std::string_view gbk, std::string& utf8);

private:
    UConverter* m_converter = nullptr;
    std::u16string m_utf16;
};

// Bytes of a UTF-8 text in GBK: 1 for ASCII, 2 for a double-byte character, 1 for a
// character without a GBK form and for each ill-formed UTF-8 sequence.
std::size_t GbkByteLength(std::string_view utf8);

}  // namespace velmora

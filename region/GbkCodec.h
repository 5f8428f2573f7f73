#pragma once
// GBK (code page 936) through ICU's "windows-936" converter.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace velmora {

// Decodes GBK bytes to UTF-8. Bytes that are not GBK become U+FFFD; decoding never stops.
// One decoder serves many lines; it is not shared between threads.
class GbkDecoder {
public:
    GbkDecoder();
    ~GbkDecoder();
    GbkDecoder(const GbkDecoder&) = delete;
    GbkDecoder& operator=(const GbkDecoder&) = delete;

    // Replaces utf8 with the decoded text.
    void Decode(std::string_view gbk, std::string& utf8);
    std::string Decode(std::string_view gbk);

private:
    UConverter* m_converter = nullptr;
    std::u16string m_utf16;
};

// UTF-8 to GBK; a character with no GBK form becomes '?'. For writing region files in tests.
std::string EncodeGbk(std::string_view utf8);

// Bytes of a UTF-8 text in GBK: 1 for ASCII, 2 for a double-byte character, 1 for a
// character without a GBK form and for each ill-formed UTF-8 sequence.
std::size_t GbkByteLength(std::string_view utf8);

}  // namespace velmora

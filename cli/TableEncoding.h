#pragma once
// The text encodings of the tables that --column reads: UTF-8 (with or without a byte-order
// mark) and GBK, as a spreadsheet on a Chinese Windows saves CSV. A table is written back in
// its own encoding, so the appended fields are encoded the same way.
#include <optional>
#include <string>
#include <string_view>

struct UConverter;

namespace velmora {

enum class TableEncoding { Utf8, Gbk };

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The encoding an --encoding value names (utf-8, utf8, gbk, cp936, case-insensitive); nothing
// for another value.
std::optional<TableEncoding> EncodingNamed(std::string_view name);

// The encoding of a table from its first bytes: UTF-8 when they begin with its byte-order mark
// or are well-formed UTF-8 (a sequence cut off at the end of the sample counts unless it is
// the end of the input), else GBK when they are GBK throughout, else UTF-8.
TableEncoding DetectEncoding(std::string_view sample, bool endOfInput);

bool IsAscii(std::string_view text);

// UTF-8 to GBK, for the fields appended to a GBK table; a character without a GBK form becomes
// '?'. One encoder serves many texts; it is not shared between threads.
class GbkEncoder {
public:
    GbkEncoder();
    ~GbkEncoder();
    GbkEncoder(const GbkEncoder&) = delete;
    GbkEncoder& operator=(const GbkEncoder&) = delete;

    // Appends the GBK form of utf8 to out.
    void Append(std::string_view utf8, std::string& out);

private:
    UConverter* m_converter = nullptr;
    std::u16string m_utf16;
};

}  // namespace velmora

/*
 * Tells whether a table's bytes are UTF-8 or GBK, and turns UTF-8 text into GBK for a table in
 * that encoding. Detection goes from the strictest evidence to the weakest: the byte-order mark, a
 * scan for well-formed UTF-8, then a trial run of ICU's GBK converter whose output is thrown away.
 * The encoder goes through UTF-16, the form ICU converters work with, and keeps its converter and
 * UTF-16 buffer from one call to the next.
 */
#include "TableEncoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>

#include "velmora/region/GbkCodec.h"

namespace velmora {

namespace {

// Whether the text is well-formed UTF-8; a sequence cut off by its end counts when allowed.
bool IsUtf8(std::string_view text, bool cutAllowed)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT gives a negative value for an ill-formed sequence. It may still be a cut-off
        // character if it reaches the end, is shorter than four bytes and starts with a lead byte:
        // a sample ending in E4 B8 passes, one ending in a stray B8 does not.
        if (c < 0)
            return cutAllowed && i == length && length - start < U8_LENGTH(0x10FFFF) &&
                   U8_IS_LEAD(bytes[start]);
    }
    return true;
}

// Whether ICU's GBK converter reads the text without a bad or unassigned byte sequence; a
// double-byte character cut off by the end counts unless it is the end of the input.
bool IsGbk(std::string_view text, bool endOfInput)
{
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(GbkConverterName, &error);
    if (U_FAILURE(error))
        return false;
    // By default ICU replaces bad bytes and goes on; only with the stop callback do they come back
    // as an error.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    std::u16string buffer(4096, u'\0');
    const char* source = text.data();
    const char* const end = source + text.size();
    bool good = true;
    while (good) {
        UChar* target = buffer.data();
        // ICU calls do nothing when handed a failure code, so the overflow of the previous pass
        // has to be cleared.
        error = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, buffer.data() + buffer.size(), &source, end, nullptr,
                       endOfInput, &error);
        // A full buffer is no fault of the text: source has moved on, and the next pass overwrites
        // the buffer from its start.
        if (error == U_BUFFER_OVERFLOW_ERROR)
            continue;
        good = U_SUCCESS(error);
        break;
    }
    ucnv_close(converter);
    return good;
}

}  // namespace

std::optional<TableEncoding> EncodingNamed(std::string_view name)
{
    std::string lower(name);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char above 0x7F can have.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "utf-8" || lower == "utf8")
        return TableEncoding::Utf8;
    if (lower == "gbk" || lower == "cp936" || lower == "windows-936")
        return TableEncoding::Gbk;
    return std::nullopt;
}

TableEncoding DetectEncoding(std::string_view sample, bool endOfInput)
{
    // UTF-8 goes first, so plain ASCII, which fits both encodings, counts as UTF-8.
    if (sample.starts_with(Utf8ByteOrderMark) || IsUtf8(sample, !endOfInput))
        return TableEncoding::Utf8;
    return IsGbk(sample, endOfInput) ? TableEncoding::Gbk : TableEncoding::Utf8;
}

bool IsAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

GbkEncoder::GbkEncoder()
{
    UErrorCode error = U_ZERO_ERROR;
    m_converter = ucnv_open(GbkConverterName, &error);
    if (U_FAILURE(error)) {
        m_converter = nullptr;
        return;
    }
    ucnv_setSubstChars(m_converter, "?", 1, &error);
}

GbkEncoder::~GbkEncoder()
{
    if (m_converter)
        ucnv_close(m_converter);
}

void GbkEncoder::Append(std::string_view utf8, std::string& out)
{
    if (IsAscii(utf8) || !m_converter) {
        out.append(utf8);
        return;
    }
    UErrorCode error = U_ZERO_ERROR;
    // A UTF-8 byte yields at most one UTF-16 unit (three bytes give one, four give two), so the
    // byte count is room enough, with one more for the terminator.
    m_utf16.resize(utf8.size() + 1);
    int32_t units = 0;
    u_strFromUTF8WithSub(m_utf16.data(), static_cast<int32_t>(m_utf16.size()), &units, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &error);
    if (U_FAILURE(error))
        return;
    // At most two bytes per UTF-16 unit.
    const std::size_t before = out.size();
    // The extra byte takes the terminator ICU writes. For 中, one unit, three bytes are added, two
    // are filled, and the resize below cuts the third.
    out.resize(before + static_cast<std::size_t>(units) * 2 + 1);
    const int32_t length = ucnv_fromUChars(m_converter, out.data() + before, static_cast<int32_t>(out.size() - before),
                                           m_utf16.data(), units, &error);
    out.resize(U_FAILURE(error) ? before : before + static_cast<std::size_t>(length));
}

}  // namespace velmora

/*
 * Converts GBK bytes to UTF-8 and measures how many bytes a UTF-8 text takes in GBK, both through
 * ICU. GbkDecoder keeps one converter and one UTF-16 buffer for its lifetime and goes from GBK to
 * UTF-16 to UTF-8, reusing both for each line. GbkByteLength works the other way, one character at
 * a time, with a converter of its own.
 */
#include "velmora/region/GbkCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

namespace velmora {

namespace {

// ICU would give U+001A for some unassigned single bytes; every bad byte sequence
// becomes U+FFFD here instead.
void SubstituteReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                                    UConverterCallbackReason reason, UErrorCode* error)
{
    // The reasons above UCNV_IRREGULAR are reset, close and clone notices, which have no bad bytes
    // to replace.
    if (reason > UCNV_IRREGULAR)
        return;
    // ICU enters the callback with the error already set; unless it is cleared, the conversion
    // stops at the bad bytes.
    static const UChar replacement = 0xFFFD;
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

UConverter* OpenGbkConverter(const char* converterName = GbkConverterName, UErrorCode* failure = nullptr)
{
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &error);
    if (failure)
        *failure = error;
    if (U_FAILURE(error))
        return nullptr;
    return converter;
}

}  // namespace

std::string GbkConverterProblem(const char* converterName)
{
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = OpenGbkConverter(converterName, &error);
    if (converter) {
        ucnv_close(converter);
        return {};
    }
    return std::string("ICU cannot open its GBK converter \"") + converterName + "\" (" + u_errorName(error) +
           "): region names cannot be read";
}

GbkDecoder::GbkDecoder(const char* converterName) : m_converter(OpenGbkConverter(converterName))
{
    if (m_converter) {
        UErrorCode error = U_ZERO_ERROR;
        ucnv_setToUCallBack(m_converter, SubstituteReplacementCharacter, nullptr, nullptr, nullptr, &error);
    }
}

GbkDecoder::~GbkDecoder()
{
    if (m_converter)
        ucnv_close(m_converter);
}

void GbkDecoder::Decode(std::string_view gbk, std::string& utf8)
{
    utf8.clear();
    if (gbk.empty())
        return;
    if (!m_converter) {
        utf8.assign(gbk.size(), '?');
        return;
    }
    // windows-936 maps into the BMP, so each byte yields at most one UTF-16 unit.
    m_utf16.resize(gbk.size() + 1);
    UErrorCode error = U_ZERO_ERROR;
    // ucnv_toUChars resets the converter first, so half a character at the end of one line cannot
    // spill into the next.
    const int32_t units = ucnv_toUChars(m_converter, m_utf16.data(), static_cast<int32_t>(m_utf16.size()),
                                        gbk.data(), static_cast<int32_t>(gbk.size()), &error);
    if (U_FAILURE(error) && error != U_STRING_NOT_TERMINATED_WARNING)
        return;
    // A BMP unit takes at most 3 bytes in UTF-8, so this is room enough: one double-byte character
    // gives 1 unit and 3 bytes. The resize below cuts the text to what was written.
    utf8.resize(static_cast<std::size_t>(units) * 3);
    int32_t written = 0;
    error = U_ZERO_ERROR;
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &written, m_utf16.data(), units,
                       0xFFFD, nullptr, &error);
    utf8.resize(U_FAILURE(error) ? 0 : static_cast<std::size_t>(written));
}

// Adds up the length character by character: "A中" gives 1 + 2 = 3, and an emoji, which has no GBK
// form, adds 1 more.
std::size_t GbkByteLength(std::string_view utf8)
{
    std::size_t length = 0;
    UConverter* converter = nullptr;
    const auto size = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < size;) {
        const auto byte = static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]);
        if (byte < 0x80) {
            ++length;
            ++i;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), i, size, c);
        // U8_NEXT has already moved i past the ill-formed sequence, so the loop still advances.
        if (c < 0) {
            ++length;
            continue;
        }
        // Opened at the first character beyond ASCII and kept for the rest, so plain ASCII text
        // needs no converter.
        if (!converter) {
            converter = OpenGbkConverter();
            UErrorCode error = U_ZERO_ERROR;
            // With the stop callback a character without a GBK form is reported as a failure;
            // otherwise ICU would write a substitute and its bytes would be counted.
            ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        }
        // A character above U+FFFF takes two UTF-16 units, a surrogate pair.
        UChar units[2];
        int32_t unitCount = 0;
        U16_APPEND_UNSAFE(units, unitCount, c);
        char out[8];
        UErrorCode error = U_ZERO_ERROR;
        const int32_t bytes = converter ? ucnv_fromUChars(converter, out, sizeof out, units, unitCount, &error) : 0;
        length += (converter && U_SUCCESS(error) && bytes > 0) ? static_cast<std::size_t>(bytes) : 1;
    }
    if (converter)
        ucnv_close(converter);
    return length;
}

}  // namespace velmora

/*
 * Converts in two ICU steps, UTF-8 to UTF-16 and then to GBK, each into a buffer sized for the
 * worst case; a failed step gives an empty string.
 */
#include "support/GbkEncode.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include "velmora/region/GbkCodec.h"

using velmora::GbkConverterName;

std::string EncodeGbk(std::string_view utf8)
{
    UErrorCode error = U_ZERO_ERROR;
    // A UTF-8 byte yields at most one UTF-16 unit; the extra one leaves room for the terminator.
    std::u16string utf16(utf8.size() + 1, u'\0');
    int32_t units = 0;
    u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &units, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &error);
    if (U_FAILURE(error))
        return {};
    UConverter* converter = ucnv_open(GbkConverterName, &error);
    if (U_FAILURE(error))
        return {};
    // At most two bytes per unit: two Chinese characters get 5 bytes and use 4.
    std::string gbk(static_cast<std::size_t>(units) * 2 + 1, '\0');
    error = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter, gbk.data(), static_cast<int32_t>(gbk.size()),
                                           utf16.data(), units, &error);
    ucnv_close(converter);
    gbk.resize(U_FAILURE(error) && error != U_STRING_NOT_TERMINATED_WARNING ? 0 : static_cast<std::size_t>(length));
    return gbk;
}

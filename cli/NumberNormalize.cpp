/*
 * Reduces a typed number to one spelling: NormalizeNumber empties out, sends ASCII text through a
 * byte filter and the rest through ICU, then capitalises a final x. The ICU path goes from UTF-8
 * to UTF-16, to NFKC, through the blank and dash filter and back to UTF-8. A failing ICU step
 * leaves out empty, with no error reported to the caller.
 */
#include "NumberNormalize.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include "TableEncoding.h"
#include "velmora/validate/Verify.h"

namespace velmora {

namespace {

constexpr UChar32 MinusSign = 0x2212;

bool IsDropped(UChar32 c)
{
    // U+2212 needs its own test because Unicode classes it as a mathematical symbol, not as dash
    // punctuation.
    return u_isUWhiteSpace(c) || u_charType(c) == U_DASH_PUNCTUATION || c == MinusSign;
}

// ASCII is its own NFKC form: only the blanks and hyphens go.
void DropAsciiBlanks(std::string_view typed, std::string& out)
{
    for (char c : typed)
        if (!IsWhiteSpace(c) && c != '-')
            out.push_back(c);
}

void NormalizeUnicode(std::string_view typed, std::string& out)
{
    UErrorCode error = U_ZERO_ERROR;
    // UTF-8 yields at most one UTF-16 unit per byte; the extra unit leaves room for the
    // terminator.
    std::u16string utf16(typed.size() + 1, u'\0');
    int32_t units = 0;
    u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &units, typed.data(),
                         static_cast<int32_t>(typed.size()), 0xFFFD, nullptr, &error);
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&error);
    // ICU calls do nothing once error holds a failure, so one test covers both calls.
    if (U_FAILURE(error))
        return;
    // NFKC may lengthen a text (a ligature or a circled number becomes several characters).
    std::u16string normal(static_cast<std::size_t>(units) * 4 + 16, u'\0');
    const int32_t length = unorm2_normalize(nfkc, utf16.data(), units, normal.data(),
                                            static_cast<int32_t>(normal.size()), &error);
    if (U_FAILURE(error))
        return;
    std::u16string kept;
    for (int32_t i = 0; i < length;) {
        const auto at = static_cast<std::size_t>(i);
        const char16_t unit = normal[at];
        const bool pair = U16_IS_LEAD(unit) && i + 1 < length && U16_IS_TRAIL(normal[at + 1]);
        const UChar32 c = pair ? static_cast<UChar32>(U16_GET_SUPPLEMENTARY(unit, normal[at + 1])) : unit;
        i += pair ? 2 : 1;
        if (!IsDropped(c))
            kept.append(normal, at, pair ? 2 : 1);
    }
    // A UTF-16 unit takes at most three UTF-8 bytes; a surrogate pair takes four for its two
    // units.
    out.resize(kept.size() * 3 + 1);
    int32_t bytes = 0;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &bytes, kept.data(), static_cast<int32_t>(kept.size()),
                &error);
    out.resize(U_FAILURE(error) ? 0 : static_cast<std::size_t>(bytes));
}

}  // namespace

void NormalizeNumber(std::string_view typed, std::string& out)
{
    // typed must not view out, whose text is lost here.
    out.clear();
    if (IsAscii(typed))
        DropAsciiBlanks(typed, out);
    else
        NormalizeUnicode(typed, out);
    // Runs after the filter, so "1x " also ends in X.
    if (!out.empty() && out.back() == 'x')
        out.back() = 'X';
}

}  // namespace velmora

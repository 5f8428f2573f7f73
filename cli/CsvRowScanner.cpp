#include "CsvRowScanner.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>

namespace velmora {

namespace {

// Bytes indexed at a time: their positions stay in the cache while the rows are read.
constexpr std::size_t StretchBytes = 16 * 1024;

}  // namespace

CsvRowScanner::CsvRowScanner(std::string_view text, char delimiter, CsvLineEnd lineEnd,
                             std::vector<std::uint32_t>& index)
    : m_text(text), m_delimiter(delimiter), m_lineEnd(lineEnd == CsvLineEnd::Cr ? '\r' : '\n'), m_index(index)
{
    m_index.resize(StretchBytes);
}

bool CsvRowScanner::IndexMore()
{
    const char* const data = m_text.data();
    std::uint32_t* const out = m_index.data();
    while (m_indexed < m_text.size()) {
        const std::size_t end = std::min(m_text.size(), m_indexed + StretchBytes);
        std::size_t count = 0;
        std::size_t at = m_indexed;
#ifdef __SSE2__
        const __m128i delimiter = _mm_set1_epi8(m_delimiter);
        const __m128i lineEnd = _mm_set1_epi8(m_lineEnd);
        const __m128i quote = _mm_set1_epi8('"');
        for (; at + 16 <= end; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            const auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnd)));
            const auto quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quote)));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, delimiter))) | ends | quotes;
            for (; mask != 0; mask &= mask - 1) {
                const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
                const unsigned kind = ((ends >> bit) & 1) | ((quotes >> bit) & 1) << 1;
                out[count++] = static_cast<std::uint32_t>((at + bit) << KindBits | kind);
            }
        }
#endif
        for (; at < end; ++at) {
            const char c = data[at];
            if (c == m_delimiter || c == m_lineEnd || c == '"')
                out[count++] = static_cast<std::uint32_t>(at << KindBits | (c == m_lineEnd ? LineEndKind : c == '"' ? QuoteKind : DelimiterKind));
        }
        m_indexed = end;
        m_count = count;
        m_cursor = 0;
        if (count > 0)
            return true;
    }
    return false;
}

}  // namespace velmora

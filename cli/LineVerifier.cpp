#include "LineVerifier.h"

namespace velmora {

namespace {

PlaceLookup LookupOf(const RegionIndex& index, bool invalidOnly)
{
    if (!invalidOnly)
        return [&index](std::string_view number, std::string& place) { index.Lookup(number, place); };
    // Places of valid numbers are not shown then, and the verdict only asks whether there is
    // one: a marker stands for it.
    return [&index](std::string_view number, std::string& place) {
        if (index.HasPlace(number))
            place.assign(1, '+');
        else
            place.clear();
    };
}

}  // namespace

LineVerifier::LineVerifier(const RegionIndex& index, bool json, bool invalidOnly)
    : m_lookup(LookupOf(index, invalidOnly)), m_writer(m_out, json), m_invalidOnly(invalidOnly)
{
}

void LineVerifier::Verify(std::string_view typed)
{
    VerifyNumber(typed, m_lookup, m_result);
    // A valid number's field is the trimmed text; a failure shows the text trimmed the same way.
    Report(m_result.valid() ? std::string_view(m_result.fields.number) : TrimWhiteSpace(typed));
}

void LineVerifier::RejectOverlong(std::string_view firstBytes)
{
    m_result.reason = VerifyReason::Length;
    m_result.message = WrongLengthMessage;
    m_result.expectedCheck = '\0';
    m_shown.assign(TrimWhiteSpace(firstBytes.substr(0, 32))).append("...");
    Report(m_shown);
}

void LineVerifier::Report(std::string_view shown)
{
    if (!m_result.valid())
        m_anyInvalid = true;
    if (!m_invalidOnly || !m_result.valid())
        m_writer.Write(shown, m_result);
}

}  // namespace velmora

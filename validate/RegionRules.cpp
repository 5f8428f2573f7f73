/*
 * Sorts a number by its region code: permits first, then the current index, then the history if
 * given; Place, Status and FormerSpans each repeat this order and must change together to agree.
 */
#include "velmora/validate/RegionRules.h"

#include "velmora/region/ResidencePermits.h"

namespace velmora {

RegionRules::RegionRules(const RegionIndex& index, RegionOptions options) : m_index(index), m_options(options)
{
}

bool RegionRules::IsPermit(std::string_view number) const
{
    return m_options.permits && number.size() == 18 && PermitRegionName(number) != nullptr;
}

RegionStatus RegionRules::Place(std::string_view number, std::string& place) const
{
    if (IsPermit(number)) {
        place.assign(PermitRegionName(number));
        return RegionStatus::Permit;
    }
    // Without a history, a city or province fallback still counts as Current; with one, only a
    // listed county gets here.
    if (!m_options.history || m_index.HasCounty(number)) {
        m_index.Lookup(number, place);
        return place.empty() ? RegionStatus::Unknown : RegionStatus::Current;
    }
    const std::span<const RegionSpan> spans = m_options.history->Spans(number);
    if (spans.empty()) {
        place.clear();
        return RegionStatus::Unknown;
    }
    // Spans run oldest first, so the last edition names the place.
    SpanPlace(spans.back(), place);
    return RegionStatus::Former;
}

RegionStatus RegionRules::Status(std::string_view number) const
{
    if (IsPermit(number))
        return RegionStatus::Permit;
    if (!m_options.history)
        return m_index.HasPlace(number) ? RegionStatus::Current : RegionStatus::Unknown;
    if (m_index.HasCounty(number))
        return RegionStatus::Current;
    return m_options.history->Spans(number).empty() ? RegionStatus::Unknown : RegionStatus::Former;
}

std::span<const RegionSpan> RegionRules::FormerSpans(std::string_view number) const
{
    // A current code yields nothing, even if the history has spans for it.
    if (!m_options.history || IsPermit(number) || m_index.HasCounty(number))
        return {};
    return m_options.history->Spans(number);
}

PlaceLookup RegionRules::Lookup() const
{
    // Captures this, so the rules must outlive the returned lookup; callers see Unknown only as an
    // empty place.
    return [this](std::string_view number, std::string& place) { Place(number, place); };
}

}  // namespace velmora

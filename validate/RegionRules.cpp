#include "validate/RegionRules.h"

#include "region/ResidencePermits.h"

namespace velmora {

namespace {

// A code of the history table: current when its last span reaches the current region files
// (a region directory may lack it), else former.
RegionStatus HistoryStatus(std::span<const RegionSpan> spans)
{
    if (spans.empty())
        return RegionStatus::Unknown;
    return spans.back().last == CurrentRevision ? RegionStatus::Current : RegionStatus::Former;
}

}  // namespace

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
    if (!m_options.history || m_index.HasCounty(number)) {
        m_index.Lookup(number, place);
        return place.empty() ? RegionStatus::Unknown : RegionStatus::Current;
    }
    const std::span<const RegionSpan> spans = m_options.history->Spans(number);
    if (spans.empty()) {
        place.clear();
        return RegionStatus::Unknown;
    }
    SpanPlace(spans.back(), place);
    return HistoryStatus(spans);
}

RegionStatus RegionRules::Status(std::string_view number) const
{
    if (IsPermit(number))
        return RegionStatus::Permit;
    if (!m_options.history)
        return m_index.HasPlace(number) ? RegionStatus::Current : RegionStatus::Unknown;
    if (m_index.HasCounty(number))
        return RegionStatus::Current;
    return HistoryStatus(m_options.history->Spans(number));
}

std::span<const RegionSpan> RegionRules::FormerSpans(std::string_view number) const
{
    if (!m_options.history || IsPermit(number) || m_index.HasCounty(number))
        return {};
    const std::span<const RegionSpan> spans = m_options.history->Spans(number);
    return HistoryStatus(spans) == RegionStatus::Former ? spans : std::span<const RegionSpan>();
}

PlaceLookup RegionRules::Lookup() const
{
    return [this](std::string_view number, std::string& place) { Place(number, place); };
}

}  // namespace velmora

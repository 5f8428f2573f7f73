#include "validate/RegionRules.h"

namespace velmora {

RegionRules::RegionRules(const RegionIndex& index, RegionOptions options) : m_index(index), m_options(options)
{
}

const DocumentKind* RegionRules::DocumentOf(std::string_view number) const
{
    for (std::size_t i = 0; i < DocumentKindCount; ++i)
        if (m_options.documents[i] && DocumentKinds[i].PlaceOf(number))
            return &DocumentKinds[i];
    return nullptr;
}

RegionStatus RegionRules::Place(std::string_view number, std::string& place) const
{
    if (const DocumentKind* kind = DocumentOf(number)) {
        place.assign(kind->PlaceOf(number));
        return RegionStatus::Document;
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
    return RegionStatus::Former;
}

RegionStatus RegionRules::Status(std::string_view number) const
{
    if (DocumentOf(number))
        return RegionStatus::Document;
    if (!m_options.history)
        return m_index.HasPlace(number) ? RegionStatus::Current : RegionStatus::Unknown;
    if (m_index.HasCounty(number))
        return RegionStatus::Current;
    return m_options.history->Spans(number).empty() ? RegionStatus::Unknown : RegionStatus::Former;
}

std::span<const RegionSpan> RegionRules::FormerSpans(std::string_view number) const
{
    if (!m_options.history || DocumentOf(number) || m_index.HasCounty(number))
        return {};
    return m_options.history->Spans(number);
}

PlaceLookup RegionRules::Lookup() const
{
    return [this](std::string_view number, std::string& place) { Place(number, place); };
}

}  // namespace velmora

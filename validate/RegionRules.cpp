/*
 * Decides whether a number's region code is accepted, how current it is and what place it names.
 * Place and Status ask in the same order: accepted document kinds, then the current index, then
 * the history if one is given. FormerSpans keeps the spans of codes that have left the list, and
 * SuccessorsText follows the last of them to its successors.
 */
#include "velmora/validate/RegionRules.h"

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

const DocumentKind* RegionRules::DocumentOf(std::string_view number) const
{
    // The first accepted kind in table order wins; a null place means the number is not of that
    // kind.
    for (std::size_t i = 0; i < DocumentKindCount; ++i)
        if (m_options.documents[i] && DocumentKinds[i].PlaceOf(number))
            return &DocumentKinds[i];
    return nullptr;
}

const DocumentKind* RegionRules::DocumentOfCode(std::string_view code, const char*& place) const
{
    for (std::size_t i = 0; i < DocumentKindCount; ++i) {
        if (!m_options.documents[i])
            continue;
        for (const DocumentRegion& region : DocumentKinds[i].regions) {
            if (region.code == code) {
                place = region.place;
                return &DocumentKinds[i];
            }
        }
    }
    return nullptr;
}

RegionStatus RegionRules::Place(std::string_view number, std::string& place) const
{
    if (const DocumentKind* kind = DocumentOf(number)) {
        place.assign(kind->PlaceOf(number));
        return RegionStatus::Document;
    }
    // With a history, Lookup runs only for a listed county, so its fallback to a city or province
    // cannot hide a former code.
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
    // Must branch as Place does, or a number could pass by its status and then get no place.
    if (DocumentOf(number))
        return RegionStatus::Document;
    if (!m_options.history)
        return m_index.HasPlace(number) ? RegionStatus::Current : RegionStatus::Unknown;
    if (m_index.HasCounty(number))
        return RegionStatus::Current;
    return HistoryStatus(m_options.history->Spans(number));
}

std::span<const RegionSpan> RegionRules::FormerSpans(std::string_view number) const
{
    if (!m_options.history || DocumentOf(number) || m_index.HasCounty(number))
        return {};
    const std::span<const RegionSpan> spans = m_options.history->Spans(number);
    // A code can have spans and still be current, when its last one reaches CurrentRevision; it
    // then gets none here.
    return HistoryStatus(spans) == RegionStatus::Former ? spans : std::span<const RegionSpan>();
}

void RegionRules::SuccessorPlace(std::string_view code, std::string& place) const
{
    if (m_options.history && !m_index.HasCounty(code)) {
        const std::span<const RegionSpan> spans = m_options.history->Spans(code);
        if (!spans.empty()) {
            SpanPlace(spans.back(), place);
            return;
        }
    }
    // Reached without a history, for a county in the index, or for a code the history lacks.
    m_index.Lookup(code, place);
}

std::string RegionRules::SuccessorsText(std::string_view number) const
{
    const std::span<const RegionSpan> spans = FormerSpans(number);
    std::string text;
    if (spans.empty())
        return text;
    std::string place;
    ForEachSuccessor(spans.back(), [&](std::string_view code) {
        SuccessorPlace(code, place);
        if (!text.empty())
            text.append("; ");
        text.append(code).append(" ").append(place);
    });
    return text;
}

PlaceLookup RegionRules::Lookup() const
{
    // The lambda holds this, so the rules must outlive the lookup; the status is dropped because
    // an empty place already tells Unknown.
    return [this](std::string_view number, std::string& place) { Place(number, place); };
}

}  // namespace velmora

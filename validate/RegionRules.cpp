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
    for (const DocumentKind& kind : DocumentKinds) {
        if (!Accepts(kind))
            continue;
        m_anyOwnForm = m_anyOwnForm || kind.form == KindForm::Own;
        for (char lead : kind.leads)
            m_kindLeads[static_cast<unsigned char>(lead)] = true;
    }
}

const DocumentKind* RegionRules::ClaimingKind(std::string_view number) const
{
    for (const DocumentKind& kind : DocumentKinds)
        if (kind.form == KindForm::Resident && Accepts(kind) && kind.claims(number))
            return &kind;
    return nullptr;
}

const DocumentKind* RegionRules::OwnFormOf(std::string_view text, KindReading& reading) const
{
    const DocumentKind* chosen = nullptr;
    KindReading candidate;
    for (const DocumentKind& kind : DocumentKinds) {
        if (kind.form != KindForm::Own || !Accepts(kind) || !kind.claims(text))
            continue;
        kind.read(text, candidate);
        const bool better = !chosen || candidate.verdict.valid() ||
                            (reading.verdict.reason == VerifyReason::Length && candidate.verdict.reason != VerifyReason::Length);
        if (better) {
            chosen = &kind;
            reading = candidate;
        }
        if (reading.verdict.valid())
            break;
    }
    return chosen;
}

RegionStatus RegionRules::Place(std::string_view number, std::string& place) const
{
    if (const DocumentKind* kind = DocumentOf(number)) {
        KindReading reading;
        kind->read(number, reading);
        place = reading.verdict.valid() ? reading.place : std::string();
        return reading.verdict.valid() ? RegionStatus::Document : RegionStatus::Unknown;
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
    if (const DocumentKind* kind = DocumentOf(number)) {
        KindReading reading;
        kind->read(number, reading);
        return reading.verdict.valid() ? RegionStatus::Document : RegionStatus::Unknown;
    }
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
    return [this](std::string_view number, std::string& place) { Place(number, place); };
}

void VerifyNumber(std::string_view typed, const RegionRules& rules, RulesResult& out)
{
    const std::string_view number = TrimWhiteSpace(typed);
    out.status = RegionStatus::Unknown;
    out.kind = nullptr;
    out.detail.clear();
    Verdict verdict = CheckNumberForm(number);
    KindReading reading;
    if (verdict.valid()) {
        if (const DocumentKind* kind = rules.DocumentOf(number)) {
            kind->read(number, reading);
            verdict = reading.verdict;
            out.kind = kind;
            out.status = RegionStatus::Document;
            out.fields.place.swap(reading.place);
            out.detail.swap(reading.detail);
        } else {
            out.status = rules.Place(number, out.fields.place);
            if (out.fields.place.empty())
                verdict = NoPlaceVerdict(number);
        }
        if (verdict.valid())
            FillNumberFields(number, out.fields);
    } else if (verdict.reason == VerifyReason::Length && rules.AnyOwnForm()) {
        if (const DocumentKind* kind = rules.OwnFormOf(number, reading)) {
            verdict = reading.verdict;
            out.kind = kind;
            out.status = RegionStatus::Document;
            out.fields.number.assign(number);
            out.fields.place.swap(reading.place);
            out.fields.sex.swap(reading.sex);
            out.fields.birthday.clear();
            out.detail.swap(reading.detail);
        }
    }
    static_cast<Verdict&>(out) = verdict;
}

}  // namespace velmora

#include "LineVerifier.h"

#include "InputLines.h"
#include "NumberNormalize.h"

namespace velmora {

PlaceLookup LineVerifier::LookupOf(bool widened)
{
    if (!widened)
        return m_rules.Lookup();
    // The status found with the place goes into the note.
    return [this](std::string_view number, std::string& place) { m_status = m_rules.Place(number, place); };
}

LineVerifier::LineVerifier(const RegionRules& rules, const VerifyOptions& options)
    : m_rules(rules), m_widened(options.widened && !options.invalidOnly), m_lookup(LookupOf(options.widened)),
      m_writer(options.makeWriter ? options.makeWriter(m_out) : options.format->Writer(m_out)),
      m_invalidOnly(options.invalidOnly), m_answers(options.answers)
{
    if (m_invalidOnly)
        m_presence.emplace(rules);
    m_extras.normalize = m_answers.normalize;
    m_extras.age = m_answers.age;
    if (m_extras.normalize || m_extras.age)
        m_writer->SetExtras(&m_extras);
    if (m_answers.mask)
        m_writer->SetMask(*m_answers.mask);
}

std::string_view LineVerifier::Judged(std::string_view typed)
{
    if (!m_answers.normalize)
        return typed;
    NormalizeNumber(typed, m_normalized);
    m_extras.normalized = m_normalized;
    return m_normalized;
}

void LineVerifier::Verify(std::string_view typed)
{
    const std::string_view judged = Judged(typed);
    if (m_presence) {
        const Verdict verdict = JudgeNumber(judged, *m_presence);
        if (!verdict.valid()) {
            m_anyInvalid = true;
            m_extras.years.reset();
            m_writer->WriteInvalid(TrimWhiteSpace(typed), verdict);
        }
        return;
    }
    VerifyNumber(judged, m_lookup, m_result);
    if (m_widened && m_result.valid())
        m_note = NoteOf(m_rules, m_result.fields.number, m_status);
    if (m_answers.age)
        m_extras.years = m_result.valid() ? HolderAgeOf(m_answers, m_result.fields.number) : std::nullopt;
    // A valid number's field is the trimmed text; a failure shows the text trimmed the same way.
    const bool asJudged = m_result.valid() && !m_answers.normalize;
    Report(asJudged ? std::string_view(m_result.fields.number) : TrimWhiteSpace(typed));
}

void LineVerifier::RejectOverlong(std::string_view firstBytes)
{
    m_result.reason = VerifyReason::Length;
    m_result.message = WrongLengthMessage;
    m_result.expectedCheck = '\0';
    m_shown = OverlongShown(firstBytes);
    m_extras.normalized = m_shown;
    m_extras.years.reset();
    Report(m_shown);
}

void LineVerifier::Report(std::string_view shown)
{
    if (!m_result.valid())
        m_anyInvalid = true;
    if (!m_invalidOnly || !m_result.valid())
        m_writer->WriteVerdict(shown, m_result, m_widened ? &m_note : nullptr);
}

}  // namespace velmora

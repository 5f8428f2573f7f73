#include "LineVerifier.h"

#include "InputLines.h"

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
      m_writer(options.format->Writer(m_out)), m_invalidOnly(options.invalidOnly)
{
    if (m_invalidOnly)
        m_presence.emplace(rules);
}

void LineVerifier::Verify(std::string_view typed)
{
    if (m_presence) {
        const Verdict verdict = JudgeNumber(typed, *m_presence);
        if (!verdict.valid()) {
            m_anyInvalid = true;
            m_writer->Invalid(TrimWhiteSpace(typed), verdict);
        }
        return;
    }
    VerifyNumber(typed, m_lookup, m_result);
    if (m_widened && m_result.valid())
        m_note = NoteOf(m_rules, m_result.fields.number, m_status);
    // A valid number's field is the trimmed text; a failure shows the text trimmed the same way.
    Report(m_result.valid() ? std::string_view(m_result.fields.number) : TrimWhiteSpace(typed));
}

void LineVerifier::RejectOverlong(std::string_view firstBytes)
{
    m_result.reason = VerifyReason::Length;
    m_result.message = WrongLengthMessage;
    m_result.expectedCheck = '\0';
    m_shown = OverlongShown(firstBytes);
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

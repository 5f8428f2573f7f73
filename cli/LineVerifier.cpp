#include "LineVerifier.h"

#include <cstring>

#include "InputLines.h"
#include "NumberNormalize.h"
#include "velmora/validate/Plausibility.h"

namespace velmora {

LineVerifier::LineVerifier(const RegionRules& rules, const VerifyOptions& options,
                           std::shared_ptr<PlaceFragments> fragments)
    : m_rules(rules), m_widened(options.widened && !options.invalidOnly), m_kinds(rules.options().documents.any()),
      m_ownForms(rules.AnyOwnForm()),
      m_writer(options.makeWriter ? options.makeWriter(m_out) : options.format->Writer(m_out, LineKind::Verdict)),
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
    const bool plain = !m_invalidOnly && options.widened == rules.options().widened() && !m_answers.normalize &&
                       !m_answers.age && !m_answers.mask && !m_answers.plausible;
    m_layout = plain ? m_writer->Prepared() : nullptr;
    if (m_layout) {
        // With the history, a code that is no county of the data has no fragment: its numbers
        // go the general way, which places them by their editions.
        m_fragments = fragments ? std::move(fragments)
                                : std::make_shared<PlaceFragments>(rules.index(), m_layout->placeFragment,
                                                                   rules.options().history != nullptr);
        m_lineEnd = m_widened ? m_layout->currentLineEnd : m_layout->lineEnd;
    }
}

std::string_view LineVerifier::Judged(std::string_view typed)
{
    if (!m_answers.normalize)
        return typed;
    NormalizeNumber(typed, m_normalized);
    m_extras.normalized = m_normalized;
    return m_normalized;
}

bool LineVerifier::VerifyPlain(std::string_view typed)
{
    // Lines of a list seldom carry white space: the common case needs no call.
    const bool trimmed = typed.empty() || (!IsWhiteSpace(typed.front()) && !IsWhiteSpace(typed.back()));
    const std::string_view number = trimmed ? typed : TrimWhiteSpace(typed);
    Verdict verdict = CheckNumberForm(number);
    if (verdict.valid()) {
        if (m_kinds && m_rules.DocumentOf(number))
            return false;
        const std::optional<std::string_view> fragment = m_fragments->Of(number);
        if (!fragment || (m_widened && fragment->empty()))
            return false;
        if (!fragment->empty()) {
            AppendPlainValid(number, *fragment);
            return true;
        }
        verdict = NoPlaceVerdict(number);
    } else if (verdict.reason == VerifyReason::Length && m_ownForms) {
        return false;
    }
    m_anyInvalid = true;
    m_writer->WriteInvalid(number, verdict);
    return true;
}

namespace {

// The pieces of a line are short: up to 16 bytes go as two overlapping copies of fixed size,
// which the compiler makes single moves, instead of a call of memcpy. The output has room past
// the line's end (it was resized to it), and the copies stay within the piece.
char* Put(char* at, std::string_view text)
{
    const std::size_t size = text.size();
    const char* from = text.data();
    if (size >= 8 && size <= 16) {
        std::memcpy(at, from, 8);
        std::memcpy(at + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(at, from, 4);
        std::memcpy(at + size - 4, from + size - 4, 4);
    } else {
        std::memcpy(at, from, size);
    }
    return at + size;
}

}  // namespace

// What FillNumberFields makes of a valid number, laid out without a string between.
void LineVerifier::AppendPlainValid(std::string_view number, std::string_view fragment)
{
    const PreparedLayout& layout = *m_layout;
    const std::size_t numberBytes = layout.withNumber ? number.size() : 0;
    const std::size_t size = layout.lineStart.size() + numberBytes + fragment.size() + SexTextBytes +
                             layout.afterSex.size() + BirthdayTextBytes + m_lineEnd.size();
    const std::size_t begin = m_out.size();
    m_out.resize(begin + size);
    char* at = m_out.data() + begin;
    at = Put(at, layout.lineStart);
    at = Put(at, number.substr(0, numberBytes));
    at = Put(at, fragment);
    at = PutSexText(at, number);
    at = Put(at, layout.afterSex);
    at = PutBirthdayText(at, number);
    Put(at, m_lineEnd);
}

void LineVerifier::Verify(std::string_view typed)
{
    if (m_layout && VerifyPlain(typed))
        return;
    const std::string_view judged = Judged(typed);
    if (m_presence) {
        Verdict verdict = JudgeNumber(judged, *m_presence);
        // Plausibility is a question of resident numbers only.
        if (verdict.valid() && m_answers.plausible && !m_rules.DocumentOf(TrimWhiteSpace(judged)))
            verdict = CheckPlausible(TrimWhiteSpace(judged), m_rules, m_answers.on, m_plausibleMessage);
        if (verdict.valid())
            return;
        if (!m_kinds || !m_rules.KindMayAnswer(verdict, judged)) {
            m_anyInvalid = true;
            m_extras.years.reset();
            m_writer->WriteInvalid(TrimWhiteSpace(typed), verdict);
            return;
        }
    }
    VerifyFully(typed, judged);
}

void LineVerifier::VerifyFully(std::string_view typed, std::string_view judged)
{
    VerifyNumber(judged, m_rules, m_result);
    if (m_answers.plausible && m_result.valid() && !m_result.kind)
        static_cast<Verdict&>(m_result) = CheckPlausible(m_result.fields.number, m_rules, m_answers.on, m_plausibleMessage);
    if (m_widened && m_result.valid())
        m_note = NoteOf(m_rules, m_result);
    // A kind without a birth date gives no age.
    const bool hasAge = m_result.valid() && (!m_result.kind || m_result.kind->hasBirthDate);
    if (m_answers.age)
        m_extras.years = hasAge ? HolderAgeOf(m_answers, m_result.fields.number) : std::nullopt;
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
    // The normalized field repeats the shortened text, and the years are cleared so that an
    // earlier line's age is not written again.
    m_extras.normalized = m_shown;
    m_extras.years.reset();
    Report(m_shown);
}

// In a failures-only run just RejectOverlong gets here, since Verify returns before it.
void LineVerifier::Report(std::string_view shown)
{
    if (!m_result.valid())
        m_anyInvalid = true;
    if (!m_invalidOnly || !m_result.valid())
        m_writer->WriteVerdict(shown, m_result, m_widened ? &m_note : nullptr);
}

}  // namespace velmora

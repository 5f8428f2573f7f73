#include "LineVerifier.h"

#include <cstring>

#include "InputLines.h"
#include "NumberNormalize.h"
#include "velmora/validate/Plausibility.h"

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
    const bool plain = !m_invalidOnly && options.widened == rules.options().widened() && !m_answers.normalize &&
                       !m_answers.age && !m_answers.mask && !m_answers.plausible;
    m_layout = plain ? m_writer->Prepared() : nullptr;
    if (m_layout) {
        m_fragments = std::make_unique<PlaceFragments>(rules.index(), m_layout->placeFragment);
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
        if (m_widened && !PlainlyCurrent(number))
            return false;
        const std::optional<std::string_view> fragment = m_fragments->Of(number);
        if (!fragment || (m_widened && fragment->empty()))
            return false;
        if (!fragment->empty()) {
            AppendPlainValid(number, *fragment);
            return true;
        }
        verdict = NoPlaceVerdict(number);
    }
    m_anyInvalid = true;
    m_writer->WriteInvalid(number, verdict);
    return true;
}

bool LineVerifier::PlainlyCurrent(std::string_view number) const
{
    const RegionOptions& options = m_rules.options();
    return !m_rules.DocumentOf(number) && (!options.history || m_rules.index().HasCounty(number));
}

namespace {

char* Put(char* at, std::string_view text)
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// A UTF-8 character of three bytes, as every one of the fixed words is.
char* Put3(char* at, const char* character)
{
    std::memcpy(at, character, 3);
    return at + 3;
}

char* Put2(char* at, const char* digits)
{
    std::memcpy(at, digits, 2);
    return at + 2;
}

}  // namespace

// What FillNumberFields makes of a valid number, laid out without a string between: the sex from
// the sequence digit, the birthday YYYY年MM月DD日 (19YY for the 15-character form).
void LineVerifier::AppendPlainValid(std::string_view number, std::string_view fragment)
{
    const PreparedLayout& layout = *m_layout;
    constexpr std::size_t SexBytes = 3;
    constexpr std::size_t BirthdayBytes = 8 + 3 * 3;
    const std::size_t numberBytes = layout.withNumber ? number.size() : 0;
    const std::size_t size = layout.lineStart.size() + numberBytes + fragment.size() + SexBytes +
                             layout.afterSex.size() + BirthdayBytes + m_lineEnd.size();
    const std::size_t begin = m_out.size();
    m_out.resize(begin + size);
    char* at = m_out.data() + begin;
    at = Put(at, layout.lineStart);
    at = Put(at, number.substr(0, numberBytes));
    at = Put(at, fragment);
    const bool longForm = number.size() == 18;
    const char sequence = number[longForm ? 16 : 14];
    at = Put3(at, (sequence - '0') % 2 == 1 ? "男" : "女");
    at = Put(at, layout.afterSex);
    const char* date = number.data() + 6;
    if (longForm) {
        at = Put2(at, date);
        date += 2;
    } else {
        at = Put2(at, "19");
    }
    at = Put2(at, date);
    at = Put3(at, "年");
    at = Put2(at, date + 2);
    at = Put3(at, "月");
    at = Put2(at, date + 4);
    at = Put3(at, "日");
    Put(at, m_lineEnd);
}

void LineVerifier::Verify(std::string_view typed)
{
    if (m_layout && VerifyPlain(typed))
        return;
    const std::string_view judged = Judged(typed);
    if (m_presence) {
        Verdict verdict = JudgeNumber(judged, *m_presence);
        if (verdict.valid() && m_answers.plausible)
            verdict = CheckPlausible(TrimWhiteSpace(judged), m_rules, m_answers.on, m_plausibleMessage);
        if (!verdict.valid()) {
            m_anyInvalid = true;
            m_extras.years.reset();
            m_writer->WriteInvalid(TrimWhiteSpace(typed), verdict);
        }
        return;
    }
    VerifyNumber(judged, m_lookup, m_result);
    if (m_answers.plausible && m_result.valid())
        static_cast<Verdict&>(m_result) = CheckPlausible(m_result.fields.number, m_rules, m_answers.on, m_plausibleMessage);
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

/*
 * Answers questions about a column of ID numbers row by row, writing to arrays the caller provides
 * or returning a list of texts. Places, reasons and sexes are written as small positions in lists
 * of names, with -1 for none, so that a text need not be made for each row. PlaceTable, built once
 * for a set of rules and then shared, turns the first six digits into such a position.
 * VerifyColumn joins the parts: it asks for the reason first and reads place, sex and birthday
 * only from a number that has none.
 */
#include "ColumnAnswers.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "velmora/idnumber/NumberFields.h"

namespace velmora::python {

namespace {

// Six digits give 0 to 999999, so the count itself is free to mean "no code".
constexpr std::size_t CodeCount = 1'000'000;

// Every reason of an invalid number, in the order the checks run.
constexpr auto& InvalidReasons = FailureReasons;

// The code of a number whose first six characters are digits; CodeCount for any other.
std::size_t CodeOf(std::string_view number)
{
    if (number.size() < 6)
        return CodeCount;
    std::size_t code = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const char c = number[i];
        if (c < '0' || c > '9')
            return CodeCount;
        code = code * 10 + static_cast<std::size_t>(c - '0');
    }
    return code;
}

// A binary search: the list must be in ascending order, as the PlaceTable constructor leaves it. A
// text that is not in it gives -1.
std::int32_t PositionIn(const std::vector<std::string>& sorted, std::string_view text)
{
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), text);
    return found != sorted.end() && *found == text ? static_cast<std::int32_t>(found - sorted.begin()) : -1;
}

// The reason names are the core's literals: compared by address first, by text for any other.
std::int8_t ReasonPosition(const char* reason)
{
    for (std::size_t i = 0; i < std::size(InvalidReasons); ++i)
        if (VerifyReasonName(InvalidReasons[i]) == reason)
            return static_cast<std::int8_t>(i);
    // This list is built from InvalidReasons in the same order, so both loops give the same
    // position for a reason.
    const std::vector<std::string>& names = ReasonNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == reason)
            return static_cast<std::int8_t>(i);
    return -1;
}

// The position in SexNames() of each sex digit '0'-'9', as SexText reads it.
const std::array<std::int8_t, 10>& SexOfDigit()
{
    // Position 0 is the text of digit '1', the front of SexNames(); a digit with another text gets
    // 1.
    static const std::array<std::int8_t, 10> table = [] {
        std::array<std::int8_t, 10> positions{};
        for (char digit = '0'; digit <= '9'; ++digit)
            positions[static_cast<std::size_t>(digit - '0')] = SexText(digit) == SexNames().front() ? 0 : 1;
        return positions;
    }();
    return table;
}

// A missing row is not passed to answer and keeps the empty element it was made with.
template <typename Answer>
TextAnswers EachText(const TextColumn& column, const Answer& answer)
{
    TextAnswers answers(column.size());
    for (std::size_t row = 0; row < column.size(); ++row)
        if (!column.missing[row])
            answers[row] = answer(column.texts[row]);
    return answers;
}

}  // namespace

// A code has two neighbouring slots, 2 * code for 15 characters and 2 * code + 1 for 18: code
// 110105 uses 220210 and 220211. A slot without a place stays -1.
PlaceTable::PlaceTable(const RegionRules& rules) : m_rules(rules), m_byCode(2 * CodeCount, -1)
{
    // A number of each length with the code in front: the place depends on nothing else.
    char long_[] = "000000199001011234";
    char short_[] = "000000900101123";
    std::unordered_map<std::string, std::int32_t> seen;
    std::vector<std::int32_t> firstSeen(2 * CodeCount, -1);
    std::string place;
    for (std::size_t code = 0; code < CodeCount; ++code) {
        // Writes the code's digits from the last to the first, zeros in front included: 123
        // becomes 000123.
        for (std::size_t i = 0, rest = code; i < 6; ++i, rest /= 10)
            long_[5 - i] = short_[5 - i] = static_cast<char>('0' + rest % 10);
        for (const std::string_view number : {std::string_view(short_, 15), std::string_view(long_, 18)}) {
            place.clear();
            if (rules.Place(number, place) == RegionStatus::Unknown || place.empty())
                continue;
            // The size is read before the insertion, so the first place gets number 0; a place met
            // again keeps the number it has.
            const auto [entry, added] = seen.try_emplace(place, static_cast<std::int32_t>(seen.size()));
            firstSeen[2 * code + (number.size() == 18 ? 1 : 0)] = entry->second;
        }
    }
    m_places.reserve(seen.size());
    for (const auto& [text, number] : seen)
        m_places.push_back(text);
    std::sort(m_places.begin(), m_places.end());
    // Translates numbers given in order of meeting into sorted positions. If "B" was met first (0)
    // and "A" second (1), the sorted list is A, B, and the translation is 0 to 1 and 1 to 0.
    std::vector<std::int32_t> sortedPosition(seen.size());
    for (const auto& [text, number] : seen)
        sortedPosition[static_cast<std::size_t>(number)] = PositionIn(m_places, text);
    for (std::size_t i = 0; i < firstSeen.size(); ++i)
        if (firstSeen[i] >= 0)
            m_byCode[i] = sortedPosition[static_cast<std::size_t>(firstSeen[i])];
}

std::int32_t PlaceTable::PlaceOf(std::string_view number) const
{
    const std::size_t code = CodeOf(number);
    if (code < CodeCount && (number.size() == 15 || number.size() == 18))
        return m_byCode[2 * code + (number.size() == 18 ? 1 : 0)];
    // A number of another form: asked directly.
    std::string place;
    // An unfilled place gives -1 below, since the table keeps no empty text.
    m_rules.Place(number, place);
    return PositionIn(m_places, place);
}

// Tables are found by the address of the rules, so rules must stay unchanged and in place once
// asked for. The lock is held while a table is built: a second thread waits and gets the finished
// one. If building throws, the entry stays null and the next call tries again. The map is never
// destroyed, so references stay good until the process ends.
const PlaceTable& PlaceTableOf(const RegionRules& rules)
{
    static std::mutex mutex;
    static auto* const tables = new std::map<const RegionRules*, std::unique_ptr<PlaceTable>>;
    const std::lock_guard lock(mutex);
    std::unique_ptr<PlaceTable>& table = (*tables)[&rules];
    if (!table)
        table = std::make_unique<PlaceTable>(rules);
    return *table;
}

const std::vector<std::string>& ReasonNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const VerifyReason reason : InvalidReasons)
            list.emplace_back(VerifyReasonName(reason));
        return list;
    }();
    return names;
}

// The order gives the sex positions their meaning: SexOfDigit and VerifyColumn both write 0 for
// the front entry and 1 for the other.
const std::vector<std::string>& SexNames()
{
    static const std::vector<std::string> names{SexText('1'), SexText('0')};
    return names;
}

// 1970-01-01 is 0, the day before it -1. The date must exist in the calendar; it is not checked
// here.
std::int64_t DaysSinceEpoch(CivilDate date)
{
    using namespace std::chrono;
    const year_month_day day{year(date.year), month(static_cast<unsigned>(date.month)),
                             std::chrono::day(static_cast<unsigned>(date.day))};
    return sys_days(day).time_since_epoch().count();
}

CivilDate DateOfDays(std::int64_t days)
{
    using namespace std::chrono;
    const year_month_day day{sys_days(std::chrono::days(days))};
    return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
            static_cast<int>(static_cast<unsigned>(day.day()))};
}

void ValidColumn(const TextColumn& column, const RegionRules& rules, bool* valid)
{
    for (std::size_t row = 0; row < column.size(); ++row)
        valid[row] = !column.missing[row] && functions::IsValid(column.texts[row], rules);
}

// -1 stands for a valid number and for a missing row alike; only the column's missing marks tell
// them apart.
void ReasonColumn(const TextColumn& column, const RegionRules& rules, std::int8_t* reason)
{
    for (std::size_t row = 0; row < column.size(); ++row) {
        const char* name = column.missing[row] ? nullptr : functions::InvalidReason(column.texts[row], rules);
        reason[row] = name ? ReasonPosition(name) : std::int8_t{-1};
    }
}

std::int64_t DateValue(CivilDate date, DateUnit unit)
{
    const std::int64_t days = DaysSinceEpoch(date);
    if (unit == DateUnit::Days)
        return days;
    // The last whole days whose nanoseconds fit 64 bits: 106751 days make 9223286400000000000,
    // while 106752 would pass the limit of 9223372036854775807. The range is checked before
    // multiplying, since signed overflow is undefined.
    constexpr std::int64_t FirstTimestampDay = -106'751;   // 1677-09-22
    constexpr std::int64_t LastTimestampDay = 106'751;     // 2262-04-11
    constexpr std::int64_t NanosecondsPerDay = 86'400'000'000'000;
    return days >= FirstTimestampDay && days <= LastTimestampDay ? days * NanosecondsPerDay : NotADay;
}

void BirthdayColumn(const TextColumn& column, const RegionRules& rules, DateUnit unit, std::int64_t* dates)
{
    for (std::size_t row = 0; row < column.size(); ++row) {
        const std::optional<CivilDate> birth =
            column.missing[row] ? std::nullopt : functions::Birthday(column.texts[row], rules);
        // NotADay covers a missing row, a number without a birthday and, for timestamps, a day out
        // of range.
        dates[row] = birth ? DateValue(*birth, unit) : NotADay;
    }
}

void AgeColumn(const TextColumn& column, CivilDate on, const RegionRules& rules, double* age)
{
    for (std::size_t row = 0; row < column.size(); ++row) {
        const std::optional<int> years = column.missing[row] ? std::nullopt : functions::AgeOn(column.texts[row], on, rules);
        // The ages are doubles so that NaN can mark a row without one.
        age[row] = years ? *years : std::numeric_limits<double>::quiet_NaN();
    }
}

// The places must come from the same rules, or the positions would belong to another list.
void VerifyColumn(const TextColumn& column, const RegionRules& rules, const PlaceTable& places, DateUnit unit,
                  const VerifyColumns& out)
{
    const std::array<std::int8_t, 10>& sexOfDigit = SexOfDigit();
    for (std::size_t row = 0; row < column.size(); ++row) {
        // A missing row is not valid and has no reason: an empty one here.
        const char* reason = column.missing[row] ? "" : functions::InvalidReason(column.texts[row], rules);
        // Null means valid, an empty text missing, and other text is the reason.
        out.valid[row] = reason == nullptr;
        out.reason[row] = reason && *reason ? ReasonPosition(reason) : std::int8_t{-1};
        if (reason) {
            out.place[row] = -1;
            out.sex[row] = -1;
            out.birthday[row] = NotADay;
            continue;
        }
        // The fields are read by position and length: with a space left in front, an 18-character
        // number would count 19 and miss the place table.
        const std::string_view number = TrimWhiteSpace(column.texts[row]);
        if (rules.AnyOwnForm() && CheckNumberForm(number).reason == VerifyReason::Length) {
            // A card of its own form: no place or birthday, and a sex only where it encodes one.
            const VerifyResult result = functions::Verify(column.texts[row], rules);
            out.place[row] = -1;
            out.sex[row] = result.fields.sex.empty() ? std::int8_t{-1} : result.fields.sex == SexNames().front() ? 0 : 1;
            out.birthday[row] = NotADay;
            continue;
        }
        out.place[row] = places.PlaceOf(number);
        const char sexDigit = SexCharOf(number);
        // A character that is no digit gets the answer of '0', which keeps the index within 0 to
        // 9.
        out.sex[row] = sexDigit >= '0' && sexDigit <= '9' ? sexOfDigit[static_cast<std::size_t>(sexDigit - '0')]
                                                          : SexOfDigit()[0];
        // Needs a valid number, which the reason check above has made sure of.
        out.birthday[row] = DateValue(functions::BirthDateOfValid(number), unit);
    }
}

TextAnswers MaskColumn(const TextColumn& column, long long keepFront, long long keepBack)
{
    // A text longer than any line idcard reads has no mask (the library refuses it), and stops
    // no other row.
    return EachText(column, [&](std::string_view text) -> std::optional<std::string> {
        // Tested before the call, so that Mask is not given such a text; one of exactly
        // MaxTextBytes is still masked.
        if (text.size() > functions::MaxTextBytes)
            return std::nullopt;
        return functions::Mask(text, keepFront, keepBack);
    });
}

TextAnswers LongFormColumn(const TextColumn& column, const RegionRules& rules)
{
    // Capturing the rules by reference is enough, as EachText has called the lambda for its last
    // row before it returns.
    return EachText(column, [&](std::string_view text) { return functions::LongForm(text, rules); });
}

TextAnswers ShortFormColumn(const TextColumn& column, const RegionRules& rules)
{
    return EachText(column, [&](std::string_view text) { return functions::ShortForm(text, rules); });
}

TextAnswers SuccessorsColumn(const TextColumn& column, const RegionRules& rules)
{
    return EachText(column, [&](std::string_view text) { return functions::Successors(text, rules); });
}

}  // namespace velmora::python

#include "ColumnAnswers.h"

#include <algorithm>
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

constexpr std::size_t CodeCount = 1'000'000;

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

std::int32_t PositionIn(const std::vector<std::string>& sorted, std::string_view text)
{
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), text);
    return found != sorted.end() && *found == text ? static_cast<std::int32_t>(found - sorted.begin()) : -1;
}

std::int8_t ReasonPosition(const char* reason)
{
    const std::vector<std::string>& names = ReasonNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == reason)
            return static_cast<std::int8_t>(i);
    return -1;
}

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

PlaceTable::PlaceTable(const RegionRules& rules) : m_rules(rules), m_byCode(2 * CodeCount, -1)
{
    // A number of each length with the code in front: the place depends on nothing else.
    char long_[] = "000000199001011234";
    char short_[] = "000000900101123";
    std::unordered_map<std::string, std::int32_t> seen;
    std::vector<std::int32_t> firstSeen(2 * CodeCount, -1);
    std::string place;
    for (std::size_t code = 0; code < CodeCount; ++code) {
        for (std::size_t i = 0, rest = code; i < 6; ++i, rest /= 10)
            long_[5 - i] = short_[5 - i] = static_cast<char>('0' + rest % 10);
        for (const std::string_view number : {std::string_view(short_, 15), std::string_view(long_, 18)}) {
            place.clear();
            if (rules.Place(number, place) == RegionStatus::Unknown || place.empty())
                continue;
            const auto [entry, added] = seen.try_emplace(place, static_cast<std::int32_t>(seen.size()));
            firstSeen[2 * code + (number.size() == 18 ? 1 : 0)] = entry->second;
        }
    }
    m_places.reserve(seen.size());
    for (const auto& [text, number] : seen)
        m_places.push_back(text);
    std::sort(m_places.begin(), m_places.end());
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
    m_rules.Place(number, place);
    return PositionIn(m_places, place);
}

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
        for (const VerifyReason reason : {VerifyReason::Length, VerifyReason::Digits, VerifyReason::Date,
                                          VerifyReason::CheckChar, VerifyReason::Region})
            list.emplace_back(VerifyReasonName(reason));
        return list;
    }();
    return names;
}

const std::vector<std::string>& SexNames()
{
    static const std::vector<std::string> names{SexText('1'), SexText('0')};
    return names;
}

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

void ReasonColumn(const TextColumn& column, const RegionRules& rules, std::int8_t* reason)
{
    for (std::size_t row = 0; row < column.size(); ++row) {
        const char* name = column.missing[row] ? nullptr : functions::InvalidReason(column.texts[row], rules);
        reason[row] = name ? ReasonPosition(name) : std::int8_t{-1};
    }
}

void BirthdayColumn(const TextColumn& column, const RegionRules& rules, std::int64_t* days)
{
    for (std::size_t row = 0; row < column.size(); ++row) {
        const std::optional<CivilDate> birth =
            column.missing[row] ? std::nullopt : functions::Birthday(column.texts[row], rules);
        days[row] = birth ? DaysSinceEpoch(*birth) : NotADay;
    }
}

void AgeColumn(const TextColumn& column, CivilDate on, const RegionRules& rules, double* age)
{
    for (std::size_t row = 0; row < column.size(); ++row) {
        const std::optional<int> years = column.missing[row] ? std::nullopt : functions::AgeOn(column.texts[row], on, rules);
        age[row] = years ? *years : std::numeric_limits<double>::quiet_NaN();
    }
}

void VerifyColumn(const TextColumn& column, const RegionRules& rules, const PlaceTable& places, const VerifyColumns& out)
{
    const std::string& male = SexNames().front();
    for (std::size_t row = 0; row < column.size(); ++row) {
        const char* reason = column.missing[row] ? "" : functions::InvalidReason(column.texts[row], rules);
        out.valid[row] = reason == nullptr;
        out.reason[row] = reason && *reason ? ReasonPosition(reason) : std::int8_t{-1};
        if (reason) {
            out.place[row] = -1;
            out.sex[row] = -1;
            out.birthday[row] = NotADay;
            continue;
        }
        const std::string_view number = TrimWhiteSpace(column.texts[row]);
        out.place[row] = places.PlaceOf(number);
        out.sex[row] = SexText(SexCharOf(number)) == male ? std::int8_t{0} : std::int8_t{1};
        const std::optional<CivilDate> birth = BirthDateOf(number);
        out.birthday[row] = birth ? DaysSinceEpoch(*birth) : NotADay;
    }
}

TextAnswers MaskColumn(const TextColumn& column, long long keepFront, long long keepBack)
{
    return EachText(column, [&](std::string_view text) { return functions::Mask(text, keepFront, keepBack); });
}

TextAnswers LongFormColumn(const TextColumn& column, const RegionRules& rules)
{
    return EachText(column, [&](std::string_view text) { return functions::LongForm(text, rules); });
}

TextAnswers ShortFormColumn(const TextColumn& column, const RegionRules& rules)
{
    return EachText(column, [&](std::string_view text) { return functions::ShortForm(text, rules); });
}

}  // namespace velmora::python

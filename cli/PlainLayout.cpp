/*
 * Learns a format's line layout by having its writer produce a sample line from marks, then
 * cutting that line at the marks. The constructor does all the work, once without a note and once
 * with a default one, and sets m_cut only after each check has passed. The text around the place
 * is kept apart from the prepared layout, because AppendFragment joins it to each place.
 */
#include "PlainLayout.h"

#include <optional>

namespace velmora {

namespace {

// Texts that no format escapes and no fixed part of a line holds.
constexpr std::string_view NumberMark = "#NUMBER#";
constexpr std::string_view PlaceMark = "#PLACE#";
constexpr std::string_view SexMark = "#SEX#";
constexpr std::string_view BirthdayMark = "#BIRTHDAY#";

std::string MarkedLine(PlainLayout::WriteValid write, const RegionNote* note)
{
    const ResultFields fields{std::string(NumberMark), std::string(PlaceMark), std::string(SexMark),
                              std::string(BirthdayMark)};
    std::string line;
    write(line, NumberMark, fields, note);
    return line;
}

// Where mark begins in line, when it is there once.
std::optional<std::size_t> FindOnce(std::string_view line, std::string_view mark)
{
    // The second search starts one character further on, so absent and repeated marks both give
    // nullopt.
    const std::size_t at = line.find(mark);
    if (at == std::string_view::npos || line.find(mark, at + 1) != std::string_view::npos)
        return std::nullopt;
    return at;
}

}  // namespace

PlainLayout::PlainLayout(WriteValid write, AppendPlace appendPlace, PreparedLayout::MakeFragment fragment)
    : m_appendPlace(appendPlace)
{
    const std::string line = MarkedLine(write, nullptr);
    const RegionNote current;   // of a code in force
    const std::string noted = MarkedLine(write, &current);
    const std::optional<std::size_t> place = FindOnce(line, PlaceMark);
    const std::optional<std::size_t> sex = FindOnce(line, SexMark);
    const std::optional<std::size_t> birthday = FindOnce(line, BirthdayMark);
    if (!place || !sex || !birthday || !(*place < *sex && *sex < *birthday))
        return;
    // A format may leave the number out of the line (the answer columns of a table's rows).
    const bool withNumber = line.find(NumberMark) != std::string::npos;
    // FindOnce can't tell a missing number from a repeated one, hence the separate withNumber:
    // missing is accepted, repeated or after the place is refused.
    const std::optional<std::size_t> number = FindOnce(line, NumberMark);
    if (withNumber && (!number || *number > *place))
        return;
    const std::size_t afterNumber = withNumber ? *number + NumberMark.size() : 0;
    const std::size_t afterPlace = *place + PlaceMark.size();
    const std::size_t afterSex = *sex + SexMark.size();
    const std::size_t afterBirthday = *birthday + BirthdayMark.size();
    // Both lines must agree up to the end of the birthday, since the offsets found in line are
    // also used to cut noted.
    if (noted.compare(0, afterBirthday, line, 0, afterBirthday) != 0)
        return;
    // If the writer gives "#NUMBER#,valid,#PLACE#,#SEX#,#BIRTHDAY#\n", m_lineStart is empty,
    // m_beforePlace is ",valid,", m_afterPlace and m_afterSex are "," and m_lineEnd is "\n".
    // Without a number, m_beforePlace takes everything ahead of the place.
    m_lineStart = line.substr(0, withNumber ? *number : 0);
    m_beforePlace = line.substr(afterNumber, *place - afterNumber);
    m_afterPlace = line.substr(afterPlace, *sex - afterPlace);
    m_afterSex = line.substr(afterSex, *birthday - afterSex);
    m_lineEnd = line.substr(afterBirthday);
    m_currentLineEnd = noted.substr(afterBirthday);
    // Built from the members, so they must be filled first.
    m_prepared = {m_lineStart, fragment, m_afterSex, m_lineEnd, m_currentLineEnd, withNumber};
    m_cut = true;
}

}  // namespace velmora

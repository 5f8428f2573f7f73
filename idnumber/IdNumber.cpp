/*
 * Keeps the parts of an identity number and computes its check character. A part comes from its
 * own field when set and otherwise from a slice of m_number, so a record can be filled part by
 * part or from one whole number. The member and the free check function both run CheckCharWith,
 * which keeps their results alike.
 */
#include "velmora/idnumber/IdNumber.h"

#include <algorithm>
#include <cstdlib>

#include "velmora/idnumber/RandomDraw.h"

CIdNumber::CIdNumber() : m_checkTable(CheckCharTable)
{
    // An array member cannot be initialised from another array, so the weights are copied here.
    std::copy(std::begin(DigitWeights), std::end(DigitWeights), m_weights);
}

// Delegating to the default constructor fills the weights and the table, without which no check
// character could be computed.
CIdNumber::CIdNumber(const std::string& number) : CIdNumber()
{
    m_number = number;
}

CIdNumber::~CIdNumber() = default;

void CIdNumber::SetRegionCode(const std::string& text) { m_regionCode = text; }
void CIdNumber::SetBirthYear(const std::string& text) { m_birthYear = text; }
void CIdNumber::SetBirthMonth(const std::string& text) { m_birthMonth = text; }
void CIdNumber::SetBirthDay(const std::string& text) { m_birthDay = text; }

std::string CIdNumber::FieldOfNumber(std::size_t offset, std::size_t count) const
{
    // substr throws when the offset lies past the end, so a short number is answered with an empty
    // text here. A count that runs past the end is simply cut.
    if (offset >= m_number.size())
        return {};
    return m_number.substr(offset, count);
}

std::string CIdNumber::GetRegionCode() const
{
    return m_regionCode.empty() ? FieldOfNumber(0, 6) : m_regionCode;
}

std::string CIdNumber::GetBirthYear() const
{
    return m_birthYear.empty() ? FieldOfNumber(6, 4) : m_birthYear;
}

std::string CIdNumber::GetBirthMonth() const
{
    return m_birthMonth.empty() ? FieldOfNumber(10, 2) : m_birthMonth;
}

std::string CIdNumber::GetBirthDay() const
{
    return m_birthDay.empty() ? FieldOfNumber(12, 2) : m_birthDay;
}

// Below(900) gives 0-899, so the result is 100-999 and never the 0 that GetSequence takes for
// unset.
void CIdNumber::RandomizeSequence()
{
    // A draw of its own from the run's generator: two draws in one second differ.
    m_sequence = 100 + static_cast<int32_t>(velmora::ProcessRandom().Below(900));
}

int32_t CIdNumber::GetSequence() const
{
    if (m_sequence != 0)
        return m_sequence;
    // atoi stops at the first non-digit, so the three characters alone are enough.
    return static_cast<int32_t>(std::atoi(FieldOfNumber(14, 3).c_str()));
}

// m_number has to go along with the parts, or the getters would fall back to its characters. The
// weights and the table stay, so the object can be used again.
void CIdNumber::Clear()
{
    m_sequence = 0;
    m_birthDay.clear();
    m_birthMonth.clear();
    m_birthYear.clear();
    m_number.clear();
    m_regionCode.clear();
}

// The sum modulo 11 indexes a table of eleven characters: a sum of 24 leaves 2 and gives 'X'. A
// non-digit is not refused but counts by its distance from '0', so an 'X' among the 17 counts as
// 40.
static char CheckCharWith(std::string_view text, const int32_t (&weights)[17], std::string_view table)
{
    if (text.size() < 17)
        return '\0';
    int32_t sum = 0;
    for (std::size_t i = 0; i < 17; ++i) {
        // Characters enter as signed 8-bit codes, whatever they are.
        const int32_t code = static_cast<signed char>(text[i]);
        sum += (code - '0') * weights[i];
    }
    const int32_t remainder = sum % 11;   // truncating: the sign of sum
    // A negative remainder would become a huge index once cast to size_t.
    if (remainder < 0)
        return '\0';
    return table[static_cast<std::size_t>(remainder)];
}

char CIdNumber::ComputeCheckChar(const std::string& text) const
{
    return CheckCharWith(text, m_weights, m_checkTable);
}

char velmora::CheckCharOf(std::string_view text)
{
    return CheckCharWith(text, DigitWeights, CheckCharTable);
}

bool CIdNumber::VerifyCheckChar() const
{
    // This keeps the read of the 18th character in range. Characters after it are ignored, and a
    // lower-case x does not match the table's 'X'.
    if (m_number.size() < 18)
        return false;
    return ComputeCheckChar(m_number) == m_number[17];
}

std::string IntToDecimalString(int32_t value)
{
    if (value <= 0)
        return {};
    return std::to_string(value);
}

/*
 * Checks the date and digit helpers at their limits: leap years, months and days out of range, and
 * empty or non-digit text.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "velmora/idnumber/Calendar.h"
#include "velmora/idnumber/Digits.h"

using namespace velmora;

namespace {

TEST(Calendar, DaysPerMonthWithGregorianLeapRule)
{
    // 1900 is divisible by 100 but not by 400 and has 28 days in February; 2000 and year 0 have
    // 29. Months 0 and 13 give 0 days.
    const struct {
        int year, month, days;
    } cases[] = {{2000, 2, 29}, {1952, 2, 29}, {1999, 2, 28}, {1900, 2, 28}, {2049, 1, 31},
                 {2023, 4, 30}, {2023, 12, 31}, {2023, 0, 0}, {2023, 13, 0}, {0, 2, 29}};
    for (const auto& c : cases)
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(Calendar, RealDates)
{
    const struct {
        int year, month, day;
        bool real;
    } cases[] = {{2000, 2, 29, true}, {1900, 2, 29, false}, {1949, 12, 31, true}, {1999, 4, 31, false},
                 {1999, 1, 0, false}, {1999, 0, 1, false},  {1999, 13, 1, false}, {1999, 1, -1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsRealDate(c.year, c.month, c.day), c.real) << c.year << "-" << c.month << "-" << c.day;
}

TEST(Digits, CheckAndValue)
{
    EXPECT_TRUE(AllDigits("0123456789"));
    EXPECT_TRUE(AllDigits(""));
    EXPECT_FALSE(AllDigits("12a4"));
    EXPECT_FALSE(AllDigits("12 4"));
    // The first byte is negative where char is signed, and must still be refused.
    EXPECT_FALSE(AllDigits("\xd9\x01"));
    EXPECT_EQ(DigitsValue("000"), 0u);
    EXPECT_EQ(DigitsValue("0420"), 420u);
    EXPECT_EQ(DigitsValue(""), 0u);
}

}  // namespace

/*
 * Links the library and checks one known check character, X.
 */
#include <gtest/gtest.h>
#include "idnumber/IdNumber.h"
TEST(Smoke, Builds) { EXPECT_EQ(CIdNumber().ComputeCheckChar("11010519491231002"), 'X'); }

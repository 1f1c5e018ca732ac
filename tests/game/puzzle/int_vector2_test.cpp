/*
 * Covers a pair of integers as a value: equality, hash code, absence checks, text form and use as
 * a key in a hash set. The hash is the coordinate sum times 26 in 32-bit wrapping arithmetic, so
 * unequal pairs may share it and equality has to tell them apart.
 */
#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

#include "game/puzzle/IntVector2.hpp"

namespace {

using Marrowen::IntVector2;

TEST(IntVector2, EqualValuesShareTheHashCode) {
  const IntVector2 a(3, 4);
  const IntVector2 b(3, 4);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_TRUE(a.Equals(b));
  // (3 + 4) * 26 = 182.
  EXPECT_EQ(a.GetHashCode(), 182);
  EXPECT_EQ(b.GetHashCode(), 182);
  EXPECT_TRUE(IntVector2(3, 5) != a);
  EXPECT_FALSE(IntVector2(4, 3) == a);
}

TEST(IntVector2, EqualsAgainstAbsentIsFalse) {
  EXPECT_FALSE(IntVector2(0, 0).Equals(std::nullopt));
  EXPECT_TRUE(IntVector2::IsNull(std::optional<IntVector2>{}));
  EXPECT_FALSE(IntVector2::IsNull(std::optional<IntVector2>{IntVector2(0, 0)}));
  const IntVector2 value(1, 1);
  // The cast selects the form that takes a raw pointer; the lines above use the optional form.
  EXPECT_TRUE(IntVector2::IsNull(static_cast<const void*>(nullptr)));
  EXPECT_FALSE(IntVector2::IsNull(&value));
}

TEST(IntVector2, HashCodeIsSumTimes26Wrapping) {
  struct Case {
    int32_t x, y, hash;
  };
  const Case cases[] = {
      {1, 2, 78},
      {2, 1, 78},  // swapped coordinates collide
      {-1, 0, -26},
      {0, 0, 0},
      {std::numeric_limits<int32_t>::max(), 1, 0},  // 2^31 * 26 wraps to 0
      {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(), 0},
      {100000000, 0, -1694967296},  // 2,600,000,000 wraps
  };
  for (const Case& c : cases) EXPECT_EQ(IntVector2(c.x, c.y).GetHashCode(), c.hash) << c.x << "," << c.y;
  // Both pairs hash to 78, yet they must stay unequal.
  EXPECT_NE(IntVector2(1, 2), IntVector2(2, 1));
}

TEST(IntVector2, TextForm) {
  EXPECT_EQ(IntVector2(1, 2).ToString(), "[1 : 2]");
  EXPECT_EQ(IntVector2(-3, 0).ToString(), "[-3 : 0]");
  EXPECT_EQ(IntVector2().ToString(), "[0 : 0]");
}

TEST(IntVector2, UsableAsHashKey) {
  // The repeated (1, 2) is dropped, while (2, 1) is kept despite having the same hash, which
  // leaves two entries.
  std::unordered_set<IntVector2> set{IntVector2(1, 2), IntVector2(2, 1), IntVector2(1, 2)};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(std::hash<IntVector2>{}(IntVector2(3, 4)), 182u);
}

}  // namespace

/*
 * Tests the generators of permutations, combinations and nested-loop choices, together with the
 * counter step that works like an odometer. The sequences are lazy: creating one computes nothing,
 * each begin starts a separate walk, and elements are worked out as the walk reaches them. The
 * first tests fix content and order, and the later ones show the laziness by taking a few elements
 * from huge sequences and by counting comparisons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "PuzzleTestHelpers.hpp"
#include "game/puzzle/MathExtension.hpp"

namespace {

using Marrowen::MathExtension;
using puzzle_test::Collect;
using puzzle_test::Words;

// Turns each character into one list element, so the tables can write lists and results as short
// words.
std::vector<char> Chars(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Permutations, LexicographicInListPositions) {
  struct Case {
    const char* list;
    int32_t length;
    const char* expected;
  };
  // An element is skipped when its value is already in the selection. With AAB and length 2 either
  // A can be followed only by B, and B by either A, hence AB AB BA BA. Length 3 would need three
  // different values, so nothing comes out.
  const Case cases[] = {
      {"ABC", 1, "A B C"},
      {"ABC", 2, "AB AC BA BC CA CB"},
      {"ABC", 3, "ABC ACB BAC BCA CAB CBA"},
      {"ABCD", 2, "AB AC AD BA BC BD CA CB CD DA DB DC"},
      {"AAB", 2, "AB AB BA BA"},  // exclusion by value: each value once
      {"AAB", 3, ""},
      {"ABC", 4, ""},
      {"", 1, ""},
      {"ABC", 0, ""},  // below 1: nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Words(MathExtension::Permutations(Chars(c.list), c.length)), c.expected) << c.list << " " << c.length;
  }
}

TEST(Permutations, CountsMatchFallingFactorial) {
  std::vector<int> list(6);
  std::iota(list.begin(), list.end(), 0);
  // The count for length k is 6 * 5 * ... with k factors, for example 6 * 5 * 4 = 120 for length
  // 3. Lengths 5 and 6 both give 720, as the last factor is 1.
  const std::size_t expected[] = {6, 30, 120, 360, 720, 720};
  for (int32_t length = 1; length <= 6; ++length) {
    EXPECT_EQ(Collect(MathExtension::Permutations(list, length)).size(), expected[length - 1]);
  }
}

TEST(Combinations, UnorderedSelectionsInElementOrder) {
  struct Case {
    const char* elements;
    int32_t length;
    const char* expected;
  };
  // Positions only move forward, so each set of positions appears once. AAB gives AA from
  // positions 0 and 1, then AB from 0 and 2 and AB from 1 and 2.
  const Case cases[] = {
      {"ABCD", 2, "AB AC AD BC BD CD"},
      {"ABCD", 3, "ABC ABD ACD BCD"},
      {"ABCD", 4, "ABCD"},
      {"ABCD", 1, "A B C D"},
      {"ABCD", 5, ""},
      {"ABCD", -1, ""},
      {"AAB", 2, "AA AB AB"},  // by position, not by value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Words(MathExtension::Combinations(Chars(c.elements), c.length)), c.expected)
        << c.elements << " " << c.length;
  }
}

// Unlike Permutations, which yields nothing for length 0, this gives one empty selection, even
// when there are no elements.
TEST(Combinations, LengthZeroIsOneEmptySelection) {
  for (const char* elements : {"", "ABCD"}) {
    const auto selections = Collect(MathExtension::Combinations(Chars(elements), 0));
    ASSERT_EQ(selections.size(), 1u) << elements;
    EXPECT_TRUE(selections[0].empty());
  }
}

// Shorter selections come first: ABC gives 3 of length 1, 6 of length 2 and 6 of length 3. An
// empty list has no length to start with.
TEST(AllPossiblePermutations, EveryLengthInTurn) {
  EXPECT_EQ(Words(MathExtension::AllPossiblePermutations(Chars("AB"))), "A B AB BA");
  EXPECT_EQ(Words(MathExtension::AllPossiblePermutations(Chars("ABC"))),
            "A B C AB AC BA BC CA CB ABC ACB BAC BCA CAB CBA");
  EXPECT_TRUE(Collect(MathExtension::AllPossiblePermutations(Chars(""))).empty());
}

TEST(IterateDynamicLoop, OdometerWithLastPositionFastest) {
  EXPECT_EQ(Words(MathExtension::IterateDynamicLoop(std::vector<std::vector<char>>{Chars("AB"), Chars("xyz")})),
            "Ax Ay Az Bx By Bz");
  EXPECT_EQ(
      Words(MathExtension::IterateDynamicLoop(std::vector<std::vector<char>>{Chars("AB"), Chars("x"), Chars("12")})),
      "Ax1 Ax2 Bx1 Bx2");
  const auto all = Collect(
      MathExtension::IterateDynamicLoop(std::vector<std::vector<char>>{Chars("ABC"), Chars("wxyz"), Chars("12")}));
  // 3 * 4 * 2 choices.
  EXPECT_EQ(all.size(), 24u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) {
    // Each list is in ascending character order here, so the walk is lexicographic.
    return a < b;
  }));
  EXPECT_EQ(std::string(all.back().begin(), all.back().end()), "Cz2");
}

TEST(IterateDynamicLoop, EdgeLists) {
  // No positions at all still make one combination, the empty one.
  const auto none = Collect(MathExtension::IterateDynamicLoop(std::vector<std::vector<char>>{}));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_TRUE(none[0].empty());
  // A position without choices leaves nothing to combine.
  EXPECT_TRUE(
      Collect(MathExtension::IterateDynamicLoop(std::vector<std::vector<char>>{Chars("AB"), Chars("")})).empty());
}

// Bounds are exclusive and a carry moves towards index 0. From {1, 2} with bounds {2, 3}, index 1
// reaches 3 and resets, then index 0 reaches 2 and resets too, so the result is false with {0, 0}.
// Positions to the right of loopIndex stay untouched.
TEST(IncrementLoopState, OneOdometerStep) {
  struct Case {
    std::vector<int32_t> counters;
    std::vector<int32_t> bounds;
    int32_t loopIndex;
    bool result;
    std::vector<int32_t> countersAfter;
  };
  const Case cases[] = {
      {{1, 2}, {2, 3}, 1, false, {0, 0}},  // last state wraps completely
      {{0, 2}, {2, 3}, 1, true, {1, 0}},   // carry into the first position
      {{0, 0}, {2, 3}, 1, true, {0, 1}},
      {{0, 1}, {2, 3}, 0, true, {1, 1}},  // steps the position named by loopIndex
      {{1, 1}, {2, 3}, 0, false, {0, 1}},
      {{1, 1}, {2, 3}, -1, false, {1, 1}},  // nothing to step
      {{}, {}, -1, false, {}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> counters = c.counters;
    // The index is passed by reference and changes during a carry, so the test uses its own copy
    // and compares it with the starting value afterwards.
    int32_t loopIndex = c.loopIndex;
    EXPECT_EQ(MathExtension::IncrementLoopState(counters, c.bounds, loopIndex), c.result);
    EXPECT_EQ(counters, c.countersAfter);
    EXPECT_EQ(loopIndex, c.loopIndex);  // restored after the recursion
  }
}

TEST(IncrementLoopState, IndexPastTheCountersThrows) {
  std::vector<int32_t> counters{0};
  const std::vector<int32_t> bounds{2};
  int32_t loopIndex = 1;
  EXPECT_THROW(MathExtension::IncrementLoopState(counters, bounds, loopIndex), std::out_of_range);
}

TEST(LazySequences, WalkAgainFromTheStart) {
  const auto sequence = MathExtension::Permutations(Chars("ABC"), 2);
  EXPECT_EQ(Words(sequence), Words(sequence));
  auto it = sequence.begin();
  ++it;
  // Starting a new walk while the first is at its second element must give AB again and leave the
  // first iterator at AC.
  EXPECT_EQ(Collect(sequence, 1).front(), Chars("AB"));  // a second walk does not share the first one's state
  EXPECT_EQ(*it, Chars("AC"));
}

// A sequence that could never be finished still hands out its first elements at once: nothing past the element
// asked for is computed.
TEST(LazySequences, StoppingEarlyLeavesTheRestUncomputed) {
  std::vector<int> twelve(12);
  std::iota(twelve.begin(), twelve.end(), 0);
  const auto permutations = Collect(MathExtension::Permutations(twelve, 12), 3);  // 12! in all
  ASSERT_EQ(permutations.size(), 3u);
  // Only the tail has moved after two steps: 9 10 11, then 9 11 10, then 10 9 11.
  EXPECT_EQ(permutations[2], (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11}));

  std::vector<int> sixty(60);
  std::iota(sixty.begin(), sixty.end(), 0);
  const auto combinations = Collect(MathExtension::Combinations(sixty, 30), 2);  // about 1.2e17 in all
  ASSERT_EQ(combinations.size(), 2u);
  // The first selection is 0 to 29; the second only replaces the last entry with 30.
  EXPECT_EQ(combinations[1].back(), 30);

  const std::vector<std::vector<int>> forty(40, std::vector<int>{0, 1, 2, 3});  // 4^40 in all
  const auto loop = Collect(MathExtension::IterateDynamicLoop(forty), 6);
  ASSERT_EQ(loop.size(), 6u);
  // The sixth element has number 5, which is 1 * 4 + 1, so the last two positions both hold 1.
  EXPECT_EQ(loop[5].back(), 1);
  EXPECT_EQ(loop[5][38], 1);

  const auto all = Collect(MathExtension::AllPossiblePermutations(twelve), 13);
  ASSERT_EQ(all.size(), 13u);
  // The twelve selections of length 1 come first, so the thirteenth is the first pair.
  EXPECT_EQ(all[12], (std::vector<int>{0, 1}));
}

// An element that counts its comparisons shows how much work each step does.
struct Counted {
  int value;
  // Shared by all instances, so copies made inside a sequence count too and the const operator can
  // still increase it. Reset it before each measurement.
  static inline int comparisons = 0;
  bool operator==(const Counted& other) const {
    ++comparisons;
    return value == other.value;
  }
};

TEST(LazySequences, WorkIsDoneOnlyWhenAnElementIsAskedFor) {
  std::vector<Counted> list;
  for (int i = 0; i < 7; ++i) list.push_back({i});

  Counted::comparisons = 0;
  const auto permutations = MathExtension::Permutations(list, 7);
  EXPECT_EQ(Counted::comparisons, 0) << "creating the sequence computes nothing";

  auto it = permutations.begin();
  // Getting an iterator already computes the first permutation, so comparisons appear here and not
  // at creation.
  const int forFirst = Counted::comparisons;
  EXPECT_GT(forFirst, 0);
  ++it;
  const int forSecond = Counted::comparisons;
  EXPECT_GT(forSecond, forFirst);

  Counted::comparisons = 0;
  std::size_t count = 0;
  for (const auto& permutation : permutations) count += permutation.size() == 7 ? 1 : 0;
  // 7! = 5040 permutations, each checked for full length.
  EXPECT_EQ(count, 5040u);
  // forSecond includes the cost of the first element, so the bound compares the whole walk with
  // its first two elements. It is a loose ratio, not an exact comparison count.
  EXPECT_GT(Counted::comparisons, 100 * forSecond) << "the whole walk costs far more than its start";

  // All selections of length 1 need no comparison at all; reading only those never starts the longer lengths.
  Counted::comparisons = 0;
  // The limit of 7 matches the number of single-element selections. One step further would start
  // length 2, which has to compare values and would make the count nonzero.
  EXPECT_EQ(Collect(MathExtension::AllPossiblePermutations(list), 7).size(), 7u);
  EXPECT_EQ(Counted::comparisons, 0);
}

}  // namespace

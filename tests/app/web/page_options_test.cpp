/*
 * Passes name and value lists to ReadPageOptions and checks its three results together: the
 * GameOptions and PageSettings filled in place, and the problem texts it returns. A value that is
 * understood sets its option; one that is not leaves the option as it was and adds one text; a
 * name that is no page parameter is passed over without a text. Both structs keep their contents
 * between calls, so calls on the same pair build on each other.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "PageOptions.hpp"

namespace Marrowen {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST(PageOptionsTest, KnownParametersSetTheirOptionsAndOthersAreLeftAlone) {
  GameOptions options;
  PageSettings page;
  // 4294967295 is 2^32 - 1, the largest seed taken; one more is refused in the next test.
  const auto problems = ReadPageOptions({{"seed", "4294967295"},
                                         {"autoplay", "random"},
                                         {"open-panel", "characters"},
                                         {"debug-ads", ""},
                                         {"utm_source", "a link"},
                                         {"headless", "1"},
                                         {"resolution", "full"},
                                         {"clock", "frames"}},
                                        options, page);
  EXPECT_THAT(problems, IsEmpty());
  EXPECT_EQ(4294967295u, options.seed.value_or(0));
  EXPECT_EQ("random", options.autoplay.value_or(""));
  EXPECT_EQ("characters", options.openPanel.value_or(""));
  EXPECT_TRUE(options.debugAds);
  EXPECT_FALSE(options.headless);  // not a page parameter
  EXPECT_TRUE(page.fullResolution);
  EXPECT_TRUE(page.frameClock);
}

struct BadValue {
  const char* name;
  const char* value;
};

TEST(PageOptionsTest, AValueNotUnderstoodKeepsThatDefaultAndSaysSo) {
  const BadValue cases[] = {
      {"seed", ""},           {"seed", "-1"},
      {"seed", "4294967296"}, {"seed", "12a"},
      {"seed", " 7"},         {"seed", "99999999999"},
      {"autoplay", "Solve"},  {"autoplay", ""},
      {"open-panel", "x"},    {"open-panel", "settings "},
      {"clock", "Frames"},    {"resolution", "half"},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    // Fresh structs for each case, so an option set by one row cannot show up in the next.
    GameOptions options;
    PageSettings page;
    // The good parameter comes after the bad one, which shows that reading goes on past a problem.
    const auto problems = ReadPageOptions({{c.name, c.value}, {"debug-ads", "1"}}, options, page);
    ASSERT_THAT(problems, SizeIs(1));
    EXPECT_THAT(problems[0], HasSubstr(std::string("?") + c.name + "="));
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.autoplay.has_value());
    EXPECT_FALSE(options.openPanel.has_value());
    EXPECT_FALSE(page.fullResolution);
    EXPECT_FALSE(page.frameClock);
    EXPECT_TRUE(options.debugAds);  // the others still apply
  }
}

TEST(PageOptionsTest, DebugAdsIsOffForZeroAndFalseAndTheLastOfARepeatedParameterWins) {
  GameOptions options;
  PageSettings page;
  EXPECT_THAT(ReadPageOptions({{"debug-ads", "0"}}, options, page), IsEmpty());
  EXPECT_FALSE(options.debugAds);
  EXPECT_THAT(ReadPageOptions({{"debug-ads", "false"}}, options, page), IsEmpty());
  EXPECT_FALSE(options.debugAds);
  EXPECT_THAT(ReadPageOptions({{"seed", "0"}, {"seed", "12"}}, options, page), IsEmpty());
  EXPECT_EQ(12u, options.seed.value_or(99));
  std::vector<std::string> seen;
  // A bad repeat does not undo the good value before it: "solve" is stored, "no" only adds a line,
  // and the option still reads "solve".
  for (const auto& line : ReadPageOptions({{"autoplay", "solve"}, {"autoplay", "no"}}, options, page))
    seen.push_back(line);
  EXPECT_THAT(seen, ElementsAre(HasSubstr("?autoplay=no")));
  EXPECT_EQ("solve", options.autoplay.value_or(""));
}

}  // namespace
}  // namespace Marrowen

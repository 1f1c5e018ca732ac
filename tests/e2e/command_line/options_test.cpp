// What the game and the pattern tool say about a wrong argument: the option and what it takes, in words.
#include <gtest/gtest.h>

#include "ToolRun.hpp"

namespace Marrowen::testing {
namespace {

// Follows the message of a refused command line; ExpectRefused appends it, so the cases list the
// message alone.
const std::string kHelpHint = "Run with --help for more information.\n";

struct WrongArgument {
  std::vector<std::string> arguments;
  std::string message;
};

// Compares the whole error stream, so an extra line fails as surely as a wrong word. The exit code
// need only differ from 0. Arguments are quoted in the failure text so that an empty one still
// shows, as ''.
void ExpectRefused(const std::string& program, const WrongArgument& c) {
  std::string shown;
  for (const std::string& argument : c.arguments) shown += " '" + argument + "'";
  const ToolRun run = RunTool(program, c.arguments);
  EXPECT_NE(0, run.exitCode) << shown;
  EXPECT_EQ(c.message + "\n" + kHelpHint, run.err) << shown;
  EXPECT_EQ("", run.out) << shown;
}

TEST(GameOptions, ANumberOutOfItsRangeIsRefusedInWords) {
  // The board count has separate messages for a number below 1, for text that is no whole number,
  // and for one above 2147483647, the largest 32-bit signed value. The frame count and the seed
  // answer with a single message that gives both ends. 4294967296 is one past the largest 32-bit
  // unsigned value, and "0x10" shows that hexadecimal is not read as a seed.
  const WrongArgument cases[] = {
      {{"--quit-after-boards", "0"}, "--quit-after-boards: must be at least 1"},
      {{"--quit-after-boards", "-3"}, "--quit-after-boards: must be at least 1"},
      {{"--quit-after-boards", "ten"}, "--quit-after-boards: must be a whole number, at least 1"},
      {{"--quit-after-boards", "2.5"}, "--quit-after-boards: must be a whole number, at least 1"},
      {{"--quit-after-boards", "99999999999"}, "--quit-after-boards: must be at most 2147483647"},
      {{"--quit-after-games", "0"}, "--quit-after-games: must be at least 1"},
      {{"--after-frames", "0"}, "--after-frames: must be a whole number from 1 to 1000000"},
      {{"--after-frames", "1000001"}, "--after-frames: must be a whole number from 1 to 1000000"},
      {{"--seed", "-1"}, "--seed: must be a whole number from 0 to 4294967295"},
      {{"--seed", "4294967296"}, "--seed: must be a whole number from 0 to 4294967295"},
      {{"--seed", "0x10"}, "--seed: must be a whole number from 0 to 4294967295"},
      {{"--seed", ""}, "--seed: must be a whole number from 0 to 4294967295"},
  };
  for (const WrongArgument& c : cases) ExpectRefused(ORBUL_GAME_BINARY, c);
}

TEST(GameOptions, AnEmptyDataFolderIsRefusedRatherThanTakenForTheDefault) {
  ExpectRefused(ORBUL_GAME_BINARY,
                {{"--data-dir", ""}, "--data-dir: must name a folder (leave the option out for the default folder)"});
}

TEST(GameOptions, AnEmptyPictureFileIsRefused) {
  ExpectRefused(ORBUL_GAME_BINARY, {{"--screenshot", ""}, "--screenshot: must name a file"});
}

TEST(GameOptions, NumbersAtTheEndsOfTheirRangesAreTaken) {
  // Parsing passes them on to the next check, which refuses a headless run without a player.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--headless", "--quit-after-boards", "1"},
                                                    {"--headless", "--quit-after-boards", "2147483647"},
                                                    {"--headless", "--seed", "0", "--after-frames", "1000000"},
                                                    {"--headless", "--seed", "4294967295", "--after-frames", "1"}}) {
    const ToolRun run = RunTool(ORBUL_GAME_BINARY, arguments);
    // Exit code 2 with this message proves that the numbers got through: a number out of range
    // would have been answered with its option's name and the help hint. The third argument is the
    // first number of the run and differs in all four, so it tells them apart in a failure.
    EXPECT_EQ(2, run.exitCode) << arguments[2];
    EXPECT_EQ("orbul: --headless needs --autoplay solve|random (nobody would tap the board)\n", run.err)
        << arguments[2];
  }
}

TEST(PatternTool, AWordThatIsNoCommandIsNamed) {
  ExpectRefused(ORBUL_PATTERNS_BINARY,
                {{"frobnicate"}, "orbul-patterns: \"frobnicate\" is not a command (commands: generate, pack)"});
  // A near miss with an option behind it: the complaint must still be about the word, not about
  // --size.
  ExpectRefused(ORBUL_PATTERNS_BINARY, {{"generat", "--size", "2"},
                                        "orbul-patterns: \"generat\" is not a command (commands: generate, pack)"});
}

TEST(PatternTool, ASizeOutOfRangeIsRefusedInWords) {
  const ScratchFolder folder;
  // Everything but the size is valid, so the refusal can come from nothing else; 4 is the first
  // size past the upper end.
  ExpectRefused(ORBUL_PATTERNS_BINARY,
                {{"generate", "--size", "4", "--format", "json", "--out", folder.Path().string()},
                 "--size: must be a whole number from 1 to 3"});
}

TEST(PatternTool, PacksAGeneratedListAndRefusesAnyOtherText) {
  const ScratchFolder folder;
  const std::string dir = folder.Path().string();
  ASSERT_EQ(0, RunTool(ORBUL_PATTERNS_BINARY, {"generate", "--size", "2", "--format", "json", "--out", dir, "--quiet"})
                   .exitCode);
  // Generating with size 2 and the json format leaves a file named 2x2json in the output folder,
  // which is the input here.
  const ToolRun packed = RunTool(ORBUL_PATTERNS_BINARY, {"pack", "--in", dir + "/2x2json", "--out", dir + "/packed"});
  EXPECT_EQ(0, packed.exitCode) << packed.err;
  ASSERT_TRUE(std::filesystem::exists(folder.Path() / "packed"));
  // The packed file must be smaller than a tenth of the text: a list of 1000 bytes may pack to 99
  // bytes (990 < 1000) but not to 100.
  EXPECT_LT(std::filesystem::file_size(folder.Path() / "packed") * 10,
            std::filesystem::file_size(folder.Path() / "2x2json"));

  // This is valid JSON, yet not the text that packs. The refusal has exit code 1 and no help hint,
  // unlike a wrong command line, and must leave no output file behind.
  const std::string spaced = folder.Write("spaced", "{\"datas\": []}").string();
  const ToolRun refused = RunTool(ORBUL_PATTERNS_BINARY, {"pack", "--in", spaced, "--out", dir + "/refused"});
  EXPECT_EQ(1, refused.exitCode);
  EXPECT_EQ("orbul-patterns: " + spaced + " is not a pattern list in the JSON form that packs\n", refused.err);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "refused"));
}

}  // namespace
}  // namespace Marrowen::testing

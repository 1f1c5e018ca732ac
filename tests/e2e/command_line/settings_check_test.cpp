// orbul-settings-check, which the build runs on assets/game.json: a wrong file fails with the file and the
// field named, a file that is not JSON with its line and column.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ToolRun.hpp"
#include "support/AuthoredSettings.hpp"

namespace Marrowen::testing {
namespace {

using test_support::AuthoredText;

// The authored file with one value set (or, with a null value, one member removed).
std::string AuthoredWith(const std::string& pointer, const nlohmann::json& value) {
  nlohmann::json document = nlohmann::json::parse(AuthoredText());
  const nlohmann::json::json_pointer at(pointer);
  if (value.is_null()) {
    // Removes the last name of the pointer from its parent: "/sound/maxSimultaneousSounds" erases
    // that member from "sound". The parent must be an object, as erasing by name throws on an
    // array. Null is taken as the sign to remove, so this helper cannot store a JSON null.
    document[at.parent_pointer()].erase(at.back());
  } else {
    // Writing through a pointer creates an object member that is not there yet, so a misspelt name
    // adds a field instead of failing.
    document[at] = value;
  }
  return document.dump(2);
}

TEST(SettingsCheck, TheAuthoredFileIsRightAndNothingIsPrinted) {
  const ToolRun run = RunTool(ORBUL_SETTINGS_CHECK_BINARY, {ORBUL_GAME_JSON});
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.out);
  EXPECT_EQ("", run.err);
}

TEST(SettingsCheck, AWrongFileFailsWithTheFileAndTheFieldNamed) {
  struct Case {
    std::string what;
    std::string content;
    std::string problem;  // printed after the file's path
  };
  const Case cases[] = {
      {"a frame rate beyond 64 bits", AuthoredWith("/targetFrameRate", 18446744073709551615ULL),
       "targetFrameRate must be -1 (the display's rate) or a whole number from 1 to 240"},
      {"a missing field", AuthoredWith("/sound/maxSimultaneousSounds", nullptr),
       "sound.maxSimultaneousSounds is missing"},
      {"a grid size of 4", AuthoredWith("/levels/0/gridSize", 4),
       "levels[0].gridSize must be a whole number from 2 to 3"},
      {"an unknown serializer", AuthoredWith("/patternForm", "yaml"),
       "patternForm must be one of \"json\", \"xml\", \"binary\""},
      {"a trailing comma", "{\n  \"levels\": [],\n}\n",
       "the document is not valid JSON at line 3, column 1: syntax error while parsing object key - unexpected '}'; "
       "expected string literal"},
      {"an empty file", "",
       "the document is not valid JSON at line 1, column 1: syntax error while parsing value - "
       "unexpected end of input; expected '[', '{', or a literal"},
  };
  for (const Case& c : cases) {
    const ScratchFolder folder;
    const std::string file = folder.Write("game.json", c.content).string();
    const ToolRun run = RunTool(ORBUL_SETTINGS_CHECK_BINARY, {file});
    EXPECT_EQ(1, run.exitCode) << c.what;
    // The whole error stream is compared, so a file with one wrong field must give exactly one
    // line.
    EXPECT_EQ(file + ": " + c.problem + "\n", run.err) << c.what;
    EXPECT_EQ("", run.out) << c.what;
  }
}

TEST(SettingsCheck, EveryFileIsCheckedAndOnlyTheWrongOnesAreNamed) {
  const ScratchFolder folder;
  const std::string right = folder.Write("right.json", AuthoredText()).string();
  const std::string wrong = folder.Write("wrong.json", AuthoredWith("/misc/coinSpawnRate", 2)).string();
  const std::string absent = (folder.Path() / "absent.json").string();
  // The right file stands between the two wrong ones: the check must go on after a failure, keep
  // the order of the arguments and print nothing for the right one. An absent file counts as wrong
  // too.
  const ToolRun run = RunTool(ORBUL_SETTINGS_CHECK_BINARY, {wrong, right, absent});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ(wrong + ": misc.coinSpawnRate must be a number from 0 to 1\n" + absent + ": cannot be read\n", run.err);

  // With no file named there is nothing to check, and that must count as a failure rather than a
  // pass.
  const ToolRun none = RunTool(ORBUL_SETTINGS_CHECK_BINARY, {});
  EXPECT_NE(0, none.exitCode);
  EXPECT_NE(std::string::npos, none.err.find("files is required")) << none.err;
}

}  // namespace
}  // namespace Marrowen::testing

// The character manager: the stored selection applied on creation, selecting, and what it does with a
// stored index that is not in the list.
#include <gmock/gmock.h>

#include "CharacterScene.hpp"
#include "game/board/Tile.hpp"

namespace Marrowen::testing {
namespace {

using ::testing::ElementsAre;
using CharacterManagerTest = CharacterSceneTest;

// Puts an index in the store or picks a character through SelectCharacter(), then follows it to
// the stored preference, the board's movableTileTemplate and the log. A stored index is applied
// while the scene loads, so the store is filled first; selecting needs a loaded scene. Unless a
// test sets its own list, the scene has five characters, with indexes 0 to 4.
TEST_F(CharacterManagerTest, WithoutAStoredSelectionTheBoardKeepsItsTemplateAndNothingIsStored) {
  Load();
  EXPECT_EQ(setting().movableTileTemplate, defaultTile);
  // Asked by key, because CurrentCharacterIndex() answers 0 even with nothing stored.
  EXPECT_FALSE(prefs->HasKey("ORBUL_CURRENT_CHARACTER"));
  EXPECT_EQ(CharacterManager::CurrentCharacterIndex(), 0);
  EXPECT_EQ(scroller().CurrentIndex(), 0);
}

TEST_F(CharacterManagerTest, AStoredSelectionIsAppliedOnCreation) {
  prefs->SetInt("ORBUL_CURRENT_CHARACTER", 2);
  Load();
  EXPECT_EQ(setting().movableTileTemplate, templates()[2]);
  EXPECT_EQ(prefs->GetInt("ORBUL_CURRENT_CHARACTER"), 2);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CharacterManagerTest, SelectingStoresAndFlushesTheIndexAndReplacesTheTemplate) {
  Load();
  const int flushes = prefs->FlushCount();
  manager().SelectCharacter(*templates()[3]->GetComponent<Character>());
  // The fallback of -1 is no valid index, so a missing key fails the check instead of passing for
  // a selection.
  EXPECT_EQ(prefs->GetInt("ORBUL_CURRENT_CHARACTER", -1), 3);
  EXPECT_EQ(prefs->FlushCount(), flushes + 1);
  EXPECT_EQ(setting().movableTileTemplate, templates()[3]);
}

TEST_F(CharacterManagerTest, ATemplateWithoutATileIsReportedTheIndexIsStoredAndTheBoardKeepsItsTemplate) {
  // The false that ends ghost's recipe is withTile; its Character record stays, so it can still be
  // selected.
  characters = {{"first", 0, true}, {"ghost", 0, true, false}};
  Load();
  manager().SelectCharacter(*templates()[1]->GetComponent<Character>());
  EXPECT_EQ(prefs->GetInt("ORBUL_CURRENT_CHARACTER", -1), 1);
  EXPECT_EQ(setting().movableTileTemplate, defaultTile);
  EXPECT_THAT(log.Lines(), ElementsAre(engine::LogLine{engine::LogLevel::Error,
                                                       "There is no Tile component in this gameObject: ghost"}));
}

struct StoredCase {
  const char* name;
  std::int32_t stored;
  std::int32_t used;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class OutOfRangeTest : public CharacterSceneTest, public ::testing::WithParamInterface<StoredCase> {};

// The list may have been shortened since the index was stored: the manager clamps it (as the carousel does)
// with one warning, applies that character and stores it, instead of reading past the list.
TEST_P(OutOfRangeTest, AStoredIndexOutsideTheListIsClampedWithOneWarning) {
  const StoredCase& c = GetParam();
  prefs->SetInt("ORBUL_CURRENT_CHARACTER", c.stored);
  Load();
  const std::string warning = "Stored character " + std::to_string(c.stored) +
                              " is outside the character list (0 to 4); character " + std::to_string(c.used) +
                              " is used";
  // ElementsAre matches the whole log, so a second line from the manager or the carousel would
  // fail here.
  EXPECT_THAT(log.Lines(), ElementsAre(engine::LogLine{engine::LogLevel::Warning, warning}));
  EXPECT_EQ(setting().movableTileTemplate, templates()[static_cast<std::size_t>(c.used)]);
  EXPECT_EQ(prefs->GetInt("ORBUL_CURRENT_CHARACTER", -1), c.used);
  EXPECT_EQ(scroller().CurrentIndex(), c.used);
}

// With five characters, 5 is the first index past the end and goes to 4, as 9 does; -2 goes to 0.
INSTANTIATE_TEST_SUITE_P(Cases, OutOfRangeTest,
                         ::testing::Values(StoredCase{"PastTheEnd", 5, 4}, StoredCase{"FarPastTheEnd", 9, 4},
                                           StoredCase{"Negative", -2, 0}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

TEST_F(CharacterManagerTest, AStoredSelectionWithAnEmptyListIsReportedOnce) {
  characters = {};
  prefs->SetInt("ORBUL_CURRENT_CHARACTER", 1);
  // Load() would put five characters in place of an empty list, so the scene is loaded by name and
  // its first frame run by hand.
  engine.Scenes().LoadScene("Game");
  platform.RunFrame();
  EXPECT_EQ(setting().movableTileTemplate, defaultTile);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Stored character 1 cannot be applied: the character list is empty"),
            1);
}

}  // namespace
}  // namespace Marrowen::testing

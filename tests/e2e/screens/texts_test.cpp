// The texts table (assets/texts.json): one entry per text the game shows, both languages in each; every key
// the screens ask for while they are built and used is in it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "ScreensSession.hpp"
#include "game/texts/GameTexts.hpp"

namespace Marrowen::e2e {
namespace {

TEST(Texts, ATableEntryNeedsBothLanguages) {
  struct Case {
    const char* json;
    const char* problem;  // empty: read
  };
  const Case cases[] = {
      {R"({"a.b": {"zh": "甲", "en": "A"}})", ""},
      {R"({"a.b": {"zh": "甲"}})", "texts.json: a.b must have a non-empty \"en\" text"},
      {R"({"a.b": {"zh": "", "en": "A"}})", "texts.json: a.b must have a non-empty \"zh\" text"},
      {R"({"a.b": {"zh": 3, "en": "A"}})", "texts.json: a.b must have a non-empty \"zh\" text"},
      {R"({"a.b": "A"})", "texts.json: a.b must have a non-empty \"zh\" text"},
      {R"(["a.b"])", "texts.json must be an object of keys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    if (*c.problem == '\0') {
      const auto table = GameTexts::Parse(c.json);
      ASSERT_EQ(1u, table.size());
      EXPECT_EQ("甲", table.at("a.b").chinese);
      EXPECT_EQ("A", table.at("a.b").english);
      continue;
    }
    try {
      GameTexts::Parse(c.json);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(c.problem), e.what());
    }
  }
  EXPECT_THROW(GameTexts::Parse("{"), std::runtime_error);
}

// The entries built in are the authored file's, read as the game would read the file itself.
TEST(Texts, TheBuiltInTableIsTheAuthoredFile) {
  std::ifstream file(ORBUL_TEXTS_JSON, std::ios::binary);
  ASSERT_TRUE(file) << ORBUL_TEXTS_JSON;
  const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto authored = GameTexts::Parse(json);
  ASSERT_EQ(authored.size(), GameTexts::Built().size());
  for (const GameTexts::Entry& entry : GameTexts::Built()) {
    SCOPED_TRACE(std::string(entry.key));
    const auto found = authored.find(entry.key);
    ASSERT_NE(authored.end(), found);
    EXPECT_EQ(found->second.chinese, entry.chinese);
    EXPECT_EQ(found->second.english, entry.english);
    EXPECT_EQ(found->second.english, Tr(entry.key).english);
  }
}

// The game's own table reads, and building the screens in either language, switching every layout and
// opening every panel asks for no key it lacks.
TEST(Texts, TheScreensAskOnlyForKeysOfTheTable) {
  ASSERT_GT(GameTexts::Keys().size(), 50u);
  for (const Language language : {Language::Chinese, Language::English}) {
    ScreensSession game(language);
    game.Load();
    UIManager& ui = game.Ui();
    ui.ShowGameUI();
    ui.ShowGameOverUI();
    ui.ShowStartJIXUUI();
    ui.ShowSettingsUI();
    ui.ShowStoreUI();
    ui.ShowShareUI();
    ui.ShowToast("store.unavailable");
    ui.ShowCharacterSelectionScene();
    for (int frame = 0; frame < 10; ++frame) game.platform.RunFrame();
  }
  EXPECT_TRUE(GameTexts::Missing().empty()) << GameTexts::Missing().front();
  // A key that is not there shows as its own name and is reported.
  EXPECT_EQ("no.such.text", GameTexts::Get("no.such.text").english);
  EXPECT_FALSE(GameTexts::Has("no.such.text"));
  EXPECT_TRUE(GameTexts::Has("gameOver.title"));
}

}  // namespace
}  // namespace Marrowen::e2e

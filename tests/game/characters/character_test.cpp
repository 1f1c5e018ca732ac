// The character record: its key, unlocking with coins, and the panel's price tag and buttons.
#include <gmock/gmock.h>

#include <algorithm>

#include "CharacterScene.hpp"

namespace Marrowen::testing {
namespace {

using CharacterTest = CharacterSceneTest;

// Fills a coin balance, stored keys and a short character list, loads the scene, and checks what
// an unlock does to the balance, the store and the panel. UnlockTest calls Unlock() on the record
// directly, PanelButtonsTest only reads what the panel shows for a given state, and the last two
// tests go through a finger's tap. The values must be set before Load(), which builds the scene
// from them; flush counts are taken after it, so that loading does not count.
struct UnlockCase {
  const char* name;
  std::int32_t price;
  bool isFree;
  std::int32_t balance;
  bool storedBefore;  // 1 stored under the name already
  bool unlocked;      // Unlock() answers
  std::int32_t balanceAfter;
  bool storedAfter;
  bool flushed;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const UnlockCase& c, std::ostream* out) { *out << c.name; }

class UnlockTest : public CharacterSceneTest, public ::testing::WithParamInterface<UnlockCase> {};

// Unlock() answers whether the character is usable, not whether coins were spent: a free or
// already bought one answers true with the balance, the key and the flush count left alone.
TEST_P(UnlockTest, SpendsThePriceOnlyWhenLockedAndAffordable) {
  const UnlockCase& c = GetParam();
  initialCoins = c.balance;
  characters = {{"first", 0, true}, {"pebble", c.price, c.isFree}};
  // The key must be upper-case here, because the loaded record looks itself up under its
  // upper-case name.
  if (c.storedBefore) prefs->SetInt("PEBBLE", 1);
  Load();
  Character& record = *model(1).GetComponent<Character>();
  ASSERT_EQ(record.characterName, "PEBBLE") << "the key is the upper-case name";
  const int flushes = prefs->FlushCount();

  EXPECT_EQ(record.Unlock(), c.unlocked);
  EXPECT_EQ(coins().Coins(), c.balanceAfter);
  // Falls back to the starting balance, so a case that spends nothing passes whether or not the
  // coin key was ever written.
  EXPECT_EQ(prefs->GetInt("ORBUL_COINS", c.balance), c.balanceAfter);
  EXPECT_EQ(prefs->HasKey("PEBBLE"), c.storedAfter);
  if (c.storedAfter) {
    EXPECT_EQ(prefs->GetInt("PEBBLE"), 1);
  }
  EXPECT_EQ(prefs->FlushCount() > flushes, c.flushed);
  EXPECT_EQ(record.IsUnlocked(), c.unlocked);
}

// 100 and 99 coins against a price of 100 hold the boundary: 100 - 100 leaves 0 and buys, 99 stays
// 99 and buys nothing.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockTest,
                         ::testing::Values(UnlockCase{"ExactBalance", 100, false, 100, false, true, 0, true, true},
                                           UnlockCase{"OneShort", 100, false, 99, false, false, 99, false, false},
                                           UnlockCase{"MoreThanEnough", 100, false, 250, false, true, 150, true, true},
                                           UnlockCase{"AlreadyUnlocked", 100, false, 100, true, true, 100, true, false},
                                           UnlockCase{"FreeSpendsNothing", 100, true, 100, false, true, 100, false,
                                                      false}),
                         [](const ::testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

TEST_F(CharacterTest, TheNameIsUpperCasedOnCreationAndATemplateKeepsItsOwn) {
  characters = {{"Mixed_case9", 0, true}};
  Load();
  EXPECT_EQ(model(0).GetComponent<Character>()->characterName, "MIXED_CASE9");
  EXPECT_EQ(templates()[0]->GetComponent<Character>()->characterName, "Mixed_case9");
}

// Exactly one of select, unlock and lock is true in each case; price_ is independent of them,
// since a bought character keeps its price tag.
struct ButtonCase {
  const char* name;
  std::int32_t price;
  bool isFree;
  std::int32_t balance;
  bool storedUnlock;
  bool select, unlock, lock, price_;
};

void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class PanelButtonsTest : public CharacterSceneTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PanelButtonsTest, FollowTheCentredCharacter) {
  const ButtonCase& c = GetParam();
  initialCoins = c.balance;
  characters = {{"first", 0, true}, {"second", c.price, c.isFree}};
  if (c.storedUnlock) prefs->SetInt("SECOND", 1);
  prefs->SetInt(CharacterManager::CURRENT_CHARACTER_KEY, 1);
  Load();
  platform.RunFrame();
  ASSERT_EQ(scroller().CurrentIndex(), 1);
  EXPECT_EQ(Shown(selectButton()), c.select);
  EXPECT_EQ(Shown(unlockButton()), c.unlock);
  EXPECT_EQ(Shown(lockButton()), c.lock);
  EXPECT_EQ(Shown(*scroller().priceText), c.price_);
  EXPECT_EQ(Shown(*scroller().priceImg), c.price_);
  if (c.price_) {
    EXPECT_EQ(scroller().priceText->text, std::to_string(c.price));
  }
  EXPECT_EQ(scroller().totalCoins->text, std::to_string(c.balance));
}

// A bought character with a balance of 0 still shows select, so ownership counts ahead of the
// balance.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelButtonsTest,
    ::testing::Values(ButtonCase{"FreeShowsNoPriceAndSelect", 100, true, 0, false, true, false, false, false},
                      ButtonCase{"ShortBalanceShowsLock", 100, false, 99, false, false, false, true, true},
                      ButtonCase{"ExactBalanceShowsUnlock", 100, false, 100, false, false, true, false, true},
                      ButtonCase{"BoughtShowsSelectAndItsPrice", 100, false, 0, true, true, false, false, true}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST_F(CharacterTest, TappingUnlockWithTheExactBalanceBuysItAndShowsSelect) {
  initialCoins = 100;
  characters = {{"first", 0, true}, {"pebble", 100, false}};
  prefs->SetInt(CharacterManager::CURRENT_CHARACTER_KEY, 1);
  Load();
  platform.RunFrame();
  ASSERT_TRUE(Shown(unlockButton()));
  const int flushes = prefs->FlushCount();
  Tap(unlockButton());
  EXPECT_EQ(coins().Coins(), 0);
  EXPECT_EQ(prefs->GetInt("PEBBLE", 0), 1);
  EXPECT_GT(prefs->FlushCount(), flushes);
  EXPECT_FALSE(Shown(unlockButton()));
  EXPECT_TRUE(Shown(selectButton()));
  EXPECT_FALSE(Shown(lockButton()));
  EXPECT_EQ(Playing(sound().unlock), 1);
  // The balance is spent at once; the label counts it down to what is left, and the unlock is celebrated.
  EXPECT_TRUE(Shown(*scroller().unlockCelebration->GetComponent<engine::Image>()));
  // Tap() has already run the frame that handles it, so this first sample is taken before any
  // further frame.
  std::vector<int> shown{std::stoi(scroller().totalCoins->text)};
  // 40 frames of 1/32 s are 1.25 s, within which both the count and the celebration must end.
  for (int frame = 0; frame < 40; ++frame) {
    platform.RunFrame();
    shown.push_back(std::stoi(scroller().totalCoins->text));
  }
  EXPECT_GT(shown.front(), 0);
  // Read from the back, the samples must never fall, which means that they never rise in time;
  // repeats are allowed.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "it only counts down";
  // More than five samples strictly between 0 and 100 rule out a label that jumps straight to the
  // end.
  EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 100; }), 5);
  EXPECT_EQ(shown.back(), 0);
  EXPECT_EQ(scroller().totalCoins->text, "0");
  EXPECT_FALSE(Shown(*scroller().unlockCelebration->GetComponent<engine::Image>())) << "a short celebration";
}

TEST_F(CharacterTest, TappingTheLockedButtonOneCoinShortChangesNothing) {
  initialCoins = 99;
  characters = {{"first", 0, true}, {"pebble", 100, false}};
  prefs->SetInt(CharacterManager::CURRENT_CHARACTER_KEY, 1);
  Load();
  platform.RunFrame();
  ASSERT_TRUE(Shown(lockButton()));
  const int flushes = prefs->FlushCount();
  Tap(lockButton());
  // One more frame gives a late reaction to the tap a chance to show before the checks.
  platform.RunFrame();
  EXPECT_EQ(coins().Coins(), 99);
  EXPECT_FALSE(prefs->HasKey("PEBBLE"));
  EXPECT_EQ(prefs->FlushCount(), flushes);
  EXPECT_TRUE(Shown(lockButton()));
  EXPECT_FALSE(Shown(unlockButton()));
  EXPECT_FALSE(Shown(selectButton()));
  EXPECT_EQ(Playing(sound().unlock), 0);
}

}  // namespace
}  // namespace Marrowen::testing

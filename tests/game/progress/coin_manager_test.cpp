/*
 * Checks where the coin balance comes from at start, and which changes to it are stored and
 * announced. AddCoins and RemoveCoins do both, while SetCoins does neither. The fixture listens to
 * the balance event before any scene is loaded, so announcements made during loading would be
 * recorded too.
 */
#include <gmock/gmock.h>

#include <limits>
#include <vector>

#include "ProgressScene.hpp"

namespace Marrowen {
namespace {

using ::testing::ElementsAre;

class CoinManagerTest : public testing::ProgressSceneTest {
 protected:
  // Declared before the subscription, whose handler writes to it, so that it is built first and
  // destroyed last.
  std::vector<std::int32_t> raised;
  engine::Subscription subscription =
      CoinManager::CoinsUpdated.Subscribe([this](std::int32_t balance) { raised.push_back(balance); });
};

TEST_F(CoinManagerTest, WithoutAStoredBalanceTheSceneSettingAppliesUntilTheFirstChangeStoresIt) {
  // Has to be set before LoadGame, as the scene builder copies it into the component.
  initialCoins = 25;
  LoadGame();
  EXPECT_EQ(25, coins().Coins());
  EXPECT_FALSE(prefs->HasKey(CoinManager::PPK_COINS));

  coins().AddCoins(5);
  EXPECT_EQ(30, coins().Coins());
  EXPECT_EQ(30, prefs->GetInt("ORBUL_COINS", -1));
  EXPECT_THAT(raised, ElementsAre(30));
  EXPECT_EQ(0, prefs->FlushCount());  // the balance is not flushed
}

TEST_F(CoinManagerTest, AStoredBalanceWinsOverTheSetting) {
  initialCoins = 25;
  prefs->SetInt("ORBUL_COINS", 7);
  LoadGame();
  EXPECT_EQ(7, coins().Coins());
  EXPECT_TRUE(raised.empty());  // loading raises nothing
}

TEST_F(CoinManagerTest, RemovingMoreThanTheBalanceStoresANegativeBalance) {
  prefs->SetInt("ORBUL_COINS", 10);
  LoadGame();
  // 10 - 15 = -5, and adding -3 then gives -8; nothing stops the balance at zero.
  coins().RemoveCoins(15);
  EXPECT_EQ(-5, coins().Coins());
  EXPECT_EQ(-5, prefs->GetInt("ORBUL_COINS", 0));
  coins().AddCoins(-3);  // the sign of the amount is not checked either
  EXPECT_EQ(-8, prefs->GetInt("ORBUL_COINS", 0));
  EXPECT_THAT(raised, ElementsAre(-5, -8));
}

TEST_F(CoinManagerTest, WritingTheBalanceDirectlyStoresAndRaisesNothing) {
  LoadGame();
  coins().SetCoins(40);
  EXPECT_EQ(40, coins().Coins());
  EXPECT_FALSE(prefs->HasKey("ORBUL_COINS"));
  EXPECT_TRUE(raised.empty());
  coins().Reset();
  EXPECT_EQ(0, coins().Coins());
}

TEST_F(CoinManagerTest, ChangesBeyondTheThirtyTwoBitRangeStopAtItsEnds) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  prefs->SetInt("ORBUL_COINS", kMax - 1);
  LoadGame();
  // The balance starts one below the maximum, so adding 10 would pass it and the result stays at
  // the maximum.
  coins().AddCoins(10);
  EXPECT_EQ(kMax, coins().Coins());
  coins().SetCoins(kMin + 1);
  coins().RemoveCoins(10);
  EXPECT_EQ(kMin, coins().Coins());
  coins().SetCoins(0);
  // 0 minus the minimum is 2147483648, one more than the type can hold, so the maximum is stored.
  coins().RemoveCoins(kMin);  // minus the most negative amount
  EXPECT_EQ(kMax, prefs->GetInt("ORBUL_COINS", 0));
}

}  // namespace
}  // namespace Marrowen

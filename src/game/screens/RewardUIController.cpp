/*
 * Plays the reward as one coroutine, CRReward, that pauses between timed steps. Two members tie it
 * to the other methods: isRewarding makes Reward and Close return early, and uncredited_ holds the
 * amount until Credit hands it to the CoinManager, after the count-up or from OnDisable, whichever
 * comes first.
 */
#include "game/screens/RewardUIController.hpp"

#include <algorithm>
#include <string>

#include "engine/runtime/Engine.hpp"
#include "engine/ui/Animator.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

namespace {

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}

// Takes a pointer to member, so the slot is read from the manager present at that moment; no
// manager or an unset slot means silence.
void Play(SoundSlot SoundManager::*slot) {
  if (SoundManager* sound = SoundManager::Instance(); sound && sound->*slot) sound->PlaySound(sound->*slot);
}

}  // namespace

void RewardUIController::Reward(int rewardValue) {
  if (isRewarding) return;
  StartTask(CRReward(rewardValue));
}

void RewardUIController::Close() {
  if (isRewarding) return;
  GetNode().SetActive(false);
}

void RewardUIController::OnDisable() {
  // The presentation's task ends with the panel: credit what it was counting up.
  Credit();
  // The stopped task cannot reach its own reset, and a flag left set would block later calls of
  // Reward and Close.
  isRewarding = false;
}

void RewardUIController::Credit() {
  if (!uncredited_) return;
  const std::int32_t amount = *uncredited_;
  // Emptied before the coins are added, so a later call, as from OnDisable after a full count-up,
  // adds nothing.
  uncredited_.reset();
  if (CoinManager* coins = CoinManager::Instance()) coins->AddCoins(amount);
}

engine::Task RewardUIController::CRReward(int rewardValue) {
  engine::Time& time = GetEngine().GetTime();
  engine::Random& random = GetEngine().GetRandom();
  isRewarding = true;
  // Set before the first wait, so OnDisable finds the amount however early it comes.
  uncredited_ = rewardValue;
  SetActive(congratsText, false);
  SetActive(reward, false);
  SetActive(sunburst, false);
  SetActive(animatedGiftBox, true);
  double start = time.GameTime();

  // Shaking.
  while (time.GameTime() - start < kShakeTime) {
    if (engine::Node* box = animatedGiftBox.Get()) {
      box->SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, random.Range(-10.0f, 10.0f)));
      const float a = random.Range(0.9f, 1.3f);
      const float b = random.Range(0.9f, 1.3f);
      const float c = random.Range(0.9f, 1.3f);
      box->SetLocalScale({a, b, c});
    }
    co_await engine::WaitForSeconds(kShakeStep);
  }

  // Growing: towards twenty times its size, cut off three quarters of the way.
  start = time.GameTime();
  // Starts from the scale the last shake left, so the swelling begins without a jump.
  const engine::Vec3 from = animatedGiftBox ? animatedGiftBox->LocalScale() : engine::Vec3{1, 1, 1};
  const engine::Vec3 to{kGrowScale, kGrowScale, kGrowScale};
  while (time.GameTime() - start < kGrowTime) {
    // The ramp takes 0.2 s but the loop ends at 0.15 s: from scale 1 the box stops near 1 + 19 *
    // 0.75 = 15.25.
    const auto t = static_cast<float>(std::clamp((time.GameTime() - start) / 0.2, 0.0, 1.0));
    if (engine::Node* box = animatedGiftBox.Get()) box->SetLocalScale(from + (to - from) * t);
    co_await engine::NextFrame();
  }
  SetActive(animatedGiftBox, false);
  SetActive(reward, true);

  // Count-up.
  for (int i = 1; i <= rewardValue; ++i) {
    if (engine::Label* label = rewardText.Get()) label->text = std::to_string(i);
    Play(&SoundManager::tick);
    // A reward of 100 counts for at least about 3 seconds; the length grows with the amount.
    co_await engine::WaitForSeconds(kCountStep);
  }
  Credit();
  co_await engine::WaitForSeconds(kCreditPause);

  Play(&SoundManager::rewarded);
  SetActive(congratsText, true);
  SetActive(sunburst, true);
  if (engine::Node* node = reward.Get()) {
    if (auto* animator = node->GetComponent<engine::Animator>()) animator->SetTrigger(kRewardTrigger);
  }
  co_await engine::WaitForSeconds(kCelebrationTime);
  isRewarding = false;
}

}  // namespace Marrowen

/*
 * Exercises the sound manager inside a real engine on the headless platform and measures what it
 * does by mixing audio and reading the samples. LoadGame has to come first in a test, because it
 * builds the scene and runs the frame in which the manager starts. Game time moves with the
 * platform's frames, while the tests advance playback by mixing, so a count that depends on time
 * and a volume can be checked apart from each other. The later tests add the components that
 * deliver music and effects after the first frame, and check that they fill the manager's slots
 * without disturbing what is there.
 */
#include <gmock/gmock.h>

#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioPlayer.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/sound/LateEffects.hpp"
#include "game/sound/LateMusic.hpp"
#include "game/sound/SoundManager.hpp"
#include "game/sound/SynthClips.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen {
namespace {

using ::testing::ElementsAre;

// The clips are made at this rate, and MixSeconds counts this many frames as one second.
constexpr int kMixRate = 48000;
constexpr float kLevel = 0.1f;  // every effect clip is this constant: a mixed frame sums the copies' scales

// Every sample has the same value, so the mixed level depends on the volume only and not on how
// far the clip has played.
engine::AudioClipPtr Constant(float seconds, float value = kLevel) {
  return std::make_shared<engine::AudioClip>("constant", kMixRate, 1,
                                             std::vector<float>(static_cast<std::size_t>(kMixRate * seconds), value));
}

// Each call makes a new Sound record with a count of its own, which keeps the cases of a table
// from affecting each other.
SoundSlot Slot(float seconds) { return std::make_shared<Sound>(Sound{Constant(seconds)}); }

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    // The engine takes ownership of the store; the raw pointer is kept first so that the tests can
    // read and change preferences behind the manager's back.
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    prefs = store.get();
    engine.SetPrefs(std::move(store));
    // Runs at every LoadScene and reads withSpecialSource at that moment, which is why LoadGame
    // sets the flag before loading.
    engine.Scenes().Register("Game", [this](engine::Scene& scene) {
      engine::Node& node = scene.CreateNode("Sound");
      SoundManager& sound = node.AddComponent<SoundManager>();
      sound.bgmSource = &node.AddChild("Music").AddComponent<engine::AudioPlayer>();
      sound.sfxSource = &node.AddChild("Effects").AddComponent<engine::AudioPlayer>();
      if (withSpecialSource) sound.specialSfxSource = &node.AddChild("Special").AddComponent<engine::AudioPlayer>();
      // Louder than the effects, 0.2 against 0.1, so that a mixed level tells music from an
      // effect.
      sound.background = std::make_shared<Sound>(Sound{Constant(4.0f, 0.2f)});
      sound.tick = Slot(1.0f);
      sound.clickSound = Slot(0.5f);
      sound.earnedCoin = Slot(1.0f);
    });
  }

  // Loads the scene with the sound manager and its sources, and runs the frame in which the manager starts.
  void LoadGame(bool specialSource = true) {
    withSpecialSource = specialSource;
    engine.Scenes().LoadScene("Game");
    platform.RunFrame();
  }

  // Dereferences the instance, so these helpers may only be used after LoadGame; special() also
  // needs the scene to have been built with that source.
  SoundManager& manager() { return *SoundManager::Instance(); }
  engine::AudioSource& music() { return manager().bgmSource->Source(); }
  engine::AudioSource& effects() { return manager().sfxSource->Source(); }
  engine::AudioSource& special() { return manager().specialSfxSource->Source(); }

  // The left channel of one mixed frame.
  float Level() {
    float frame[2] = {0, 0};
    engine.Audio()->Mix(frame, 1);
    return frame[0];
  }
  // The volume scale one play of a constant effect clip was mixed at.
  float ScaleOfPlay(const SoundSlot& slot, bool isSpecialSound = false) {
    const float before = Level();
    manager().PlaySound(slot, isSpecialSound);
    return (Level() - before) / kLevel;
  }
  void MixSeconds(double seconds) {
    // Two floats per frame, left and right; the mixed samples are thrown away, as only the passing
    // of playback time matters.
    std::vector<float> buffer(static_cast<std::size_t>(2 * kMixRate * seconds));
    engine.Audio()->Mix(buffer.data(), static_cast<int>(kMixRate * seconds));
  }

  // Members are destroyed in reverse order, so the two subscriptions at the end go before the
  // engine, and the event vectors their callbacks write to go after both.
  bool withSpecialSource = true;
  std::vector<bool> musicEvents, soundEvents;
  engine::Engine engine;
  // Each frame lasts 0.1 s of game time at normal time scale, so 50 frames make five seconds.
  platform::headless::HeadlessPlatform platform{engine, 0.1};
  engine::MemoryPreferenceStore* prefs = nullptr;  // owned by the engine
  engine::Subscription musicSubscription =
      SoundManager::MusicStatusChanged.Subscribe([this](bool on) { musicEvents.push_back(on); });
  engine::Subscription soundSubscription =
      SoundManager::SoundStatusChanged.Subscribe([this](bool on) { soundEvents.push_back(on); });
};

// The n-th copy of a slot plays at 1/n of full volume while the earlier ones are still counted. An
// eighth is refused outright: it is not mixed and the count stays at seven.
TEST_F(SoundManagerTest, EightPlaysInOneFrameSoundSevenCopiesEachQuieterAndDropTheEighth) {
  LoadGame();
  const long frame = engine.GetTime().FrameCount();
  std::vector<float> scales;
  // ScaleOfPlay mixes audio but runs no platform frame, so no game time passes and no copy is
  // released between the plays.
  for (int i = 0; i < 8; ++i) scales.push_back(ScaleOfPlay(manager().tick));
  ASSERT_EQ(frame, engine.GetTime().FrameCount());
  const float expected[] = {1.0f, 1 / 2.0f, 1 / 3.0f, 1 / 4.0f, 1 / 5.0f, 1 / 6.0f, 1 / 7.0f, 0.0f};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(expected[i], scales[static_cast<std::size_t>(i)], 1e-5f) << "play " << i;
  EXPECT_EQ(7, manager().tick->simultaneousPlayCount);
  EXPECT_EQ(7, effects().OneShotCount());

  // The limit is per slot: another slot starts again at full scale.
  EXPECT_NEAR(1.0f, ScaleOfPlay(manager().earnedCoin), 1e-5f);
  EXPECT_EQ(1, manager().earnedCoin->simultaneousPlayCount);
}

TEST_F(SoundManagerTest, ACopyIsReleasedAfterSeventyPercentOfItsClipInGameTime) {
  struct Case {
    float clipSeconds;
    double secondPlayAfter;
    int countBefore;
    float secondScale;
  };
  // A copy is released after 0.7 s for a 1 s clip and after 1.4 s for a 2 s clip. The second plays
  // at 0.6 and 1.3 fall one frame too early and get half the scale.
  const Case cases[] = {
      {1.0f, 0.6, 1, 1 / 2.0f}, {1.0f, 0.7, 0, 1.0f}, {1.0f, 0.8, 0, 1.0f},
      {2.0f, 1.3, 1, 1 / 2.0f}, {2.0f, 1.4, 0, 1.0f},
  };
  LoadGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.clipSeconds << " s clip, second play at " << c.secondPlayAfter << " s");
    effects().Stop();  // the copies of earlier cases fall silent; their counts are kept apart by the slot
    const SoundSlot slot = Slot(c.clipSeconds);
    EXPECT_NEAR(1.0f, ScaleOfPlay(slot), 1e-5f);
    platform.RunFor(c.secondPlayAfter);
    EXPECT_EQ(c.countBefore, slot->simultaneousPlayCount);
    EXPECT_NEAR(c.secondScale, ScaleOfPlay(slot), 1e-5f);
    // One clip length is more than the 70 percent the second copy needs, so by now the count must
    // be back at zero.
    platform.RunFor(c.clipSeconds);
    EXPECT_EQ(0, slot->simultaneousPlayCount);
  }
}

// The wait for the release runs on scaled time, so it stands still during a pause of the game.
// Afterwards the full 0.7 s are still due: 0.6 s is too short, and the next 0.1 s completes it.
TEST_F(SoundManagerTest, StoppedGameTimeHoldsTheCounts) {
  LoadGame();
  manager().PlaySound(manager().tick);
  engine.GetTime().SetTimeScale(0.0f);
  platform.RunFrames(50);  // five seconds of real time
  EXPECT_EQ(1, manager().tick->simultaneousPlayCount);
  engine.GetTime().SetTimeScale(1.0f);
  platform.RunFor(0.6);
  EXPECT_EQ(1, manager().tick->simultaneousPlayCount);
  platform.RunFor(0.1);
  EXPECT_EQ(0, manager().tick->simultaneousPlayCount);
}

TEST_F(SoundManagerTest, ACopyWhosePlayEndsEarlyIsGivenBack) {
  LoadGame();
  manager().PlaySound(manager().tick);
  manager().PlaySound(manager().tick);
  // Both waits are cut off before their 70 percent, and the count has to fall from 2 to 0 at that
  // moment. Were it left standing, the next play would get a third of the volume instead of all of
  // it.
  manager().GetNode().SetActive(false);  // ends the manager's tasks
  EXPECT_EQ(0, manager().tick->simultaneousPlayCount);
  manager().GetNode().SetActive(true);
  EXPECT_NEAR(1.0f, ScaleOfPlay(manager().tick), 1e-5f);
}

TEST_F(SoundManagerTest, SpecialEffectsPlayOnTheSpecialSourceWhenThereIsOne) {
  struct Case {
    bool withSpecialSource;
    bool isSpecialSound;
    int onEffects, onSpecial;
  };
  // The last row is the fallback: a special sound in a scene without a special source goes to the
  // ordinary effects source.
  const Case cases[] = {{true, false, 1, 0}, {true, true, 0, 1}, {false, true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.withSpecialSource << c.isSpecialSound);
    LoadGame(c.withSpecialSource);
    EXPECT_NEAR(1.0f, ScaleOfPlay(manager().earnedCoin, c.isSpecialSound), 1e-5f);
    EXPECT_EQ(c.onEffects, effects().OneShotCount());
    if (c.withSpecialSource) {
      EXPECT_EQ(c.onSpecial, special().OneShotCount());
    }
    // Removed, and a frame run, so that the next row's LoadGame starts without a manager from this
    // one.
    engine.GetScene().Destroy(manager().GetNode());
    platform.RunFrame();
  }
}

TEST_F(SoundManagerTest, AButtonClickPlaysTheClickSlotAtFullScale) {
  // The click is a static function that buttons may call in a scene without sound, so it has to
  // cope with there being no instance.
  SoundManager::ButtonClickSound();  // no sound manager yet: nothing happens
  EXPECT_EQ(0, engine.Audio()->ActiveVoiceCount());
  LoadGame();
  const float before = Level();
  SoundManager::ButtonClickSound();
  EXPECT_NEAR(kLevel, Level() - before, 1e-6f);
  EXPECT_EQ(1, manager().clickSound->simultaneousPlayCount);
  manager().clickSound.reset();  // an empty slot plays nothing
  SoundManager::ButtonClickSound();
  // Still the one shot of the first click; the click on the emptied slot added none.
  EXPECT_EQ(1, effects().OneShotCount());
}

TEST_F(SoundManagerTest, TheClickBeforeAnySoundManagerPlaysNothingAndAfterItTheClick) {
  SoundManager::ButtonClickSound();  // no sound manager yet: nothing happens
  EXPECT_EQ(0, engine.Audio()->ActiveVoiceCount());
  LoadGame();
  const float before = Level();
  SoundManager::ButtonClickSound();
  EXPECT_NEAR(kLevel, Level() - before, 1e-6f);
  EXPECT_EQ(1, manager().clickSound->simultaneousPlayCount);
  EXPECT_EQ(1, effects().OneShotCount());
  EXPECT_EQ(0, special().OneShotCount()) << "not a special sound";
}

TEST_F(SoundManagerTest, StartAppliesTheStoredChoicesAndWritesThemAsZeroOrOne) {
  struct Case {
    std::optional<int> stored;
    bool off;
    int rewritten;
    std::vector<bool> events;
  };
  // Without a stored value the choice counts as on, and any nonzero number does too. Storing 1 in
  // place of 5 changes the number and therefore raises an event, while the first three rows raise
  // none.
  const std::vector<Case> cases = {
      {std::nullopt, false, 1, {}}, {1, false, 1, {}}, {0, true, 0, {}}, {5, false, 1, {true}}};
  for (const Case& c : cases) {
    // The trace shows -1 for a row that has nothing stored.
    SCOPED_TRACE(c.stored.value_or(-1));
    if (c.stored) {
      prefs->SetInt("MusicPreference", *c.stored);
      prefs->SetInt("SoundPreference", *c.stored);
    } else {
      prefs->DeleteKey("MusicPreference");
      prefs->DeleteKey("SoundPreference");
    }
    // The listeners live as long as the fixture, so events of the previous row have to be dropped
    // before the manager starts again.
    musicEvents.clear();
    soundEvents.clear();
    LoadGame();
    EXPECT_EQ(c.off, manager().IsMusicOff());
    EXPECT_EQ(c.off, manager().IsSoundOff());
    // The default of -1 is a value the manager never writes here, so a key left unwritten would
    // show.
    EXPECT_EQ(c.rewritten, prefs->GetInt("MusicPreference", -1));
    EXPECT_EQ(c.rewritten, prefs->GetInt("SoundPreference", -1));
    EXPECT_EQ(c.off, music().Mute());
    EXPECT_EQ(c.off, effects().Mute());
    EXPECT_EQ(c.off, special().Mute());
    EXPECT_EQ(c.events, musicEvents);
    EXPECT_EQ(c.events, soundEvents);
    engine.GetScene().Destroy(manager().GetNode());
    platform.RunFrame();
  }
}

TEST_F(SoundManagerTest, TogglingMusicWhilePlayingMutesAndPausesThenResumesWhereItPaused) {
  LoadGame();
  manager().PlayMusic(*manager().background, true);
  MixSeconds(0.5);
  EXPECT_NEAR(0.5f, music().Time(), 1e-3f);

  // Turning music off while it plays both mutes and pauses. The second of mixing that follows must
  // not move the position from 0.5 s, or the music would resume a second further on.
  manager().ToggleMusic();
  EXPECT_EQ(0, prefs->GetInt("MusicPreference", -1));
  EXPECT_TRUE(music().Mute());
  EXPECT_TRUE(music().IsPaused());
  EXPECT_EQ(PlayingState::Paused, manager().MusicState());
  MixSeconds(1.0);
  EXPECT_NEAR(0.5f, music().Time(), 1e-3f);

  manager().ToggleMusic();
  EXPECT_EQ(1, prefs->GetInt("MusicPreference", -1));
  EXPECT_FALSE(music().Mute());
  EXPECT_TRUE(music().IsPlaying());
  EXPECT_EQ(PlayingState::Playing, manager().MusicState());
  EXPECT_NEAR(0.5f, music().Time(), 1e-3f);
  EXPECT_NEAR(0.2f, Level(), 1e-6f);  // audible again
  EXPECT_THAT(musicEvents, ElementsAre(false, true));
}

// With nothing playing there is nothing to pause, so the state stays Stopped and a later switch to
// on does not start any music by itself.
TEST_F(SoundManagerTest, TogglingMusicWhileStoppedOnlyChangesTheChoiceAndTheMute) {
  LoadGame();
  manager().ToggleMusic();
  EXPECT_EQ(0, prefs->GetInt("MusicPreference", -1));
  EXPECT_TRUE(music().Mute());
  EXPECT_FALSE(music().IsPlaying());
  EXPECT_FALSE(music().IsPaused());
  EXPECT_EQ(PlayingState::Stopped, manager().MusicState());

  // Music started while off plays muted; turning it on only unmutes it.
  manager().PlayMusic(*manager().background, true);
  EXPECT_EQ(PlayingState::Playing, manager().MusicState());
  // Exactly zero, since the muted source adds nothing and no effect is playing.
  EXPECT_EQ(0.0f, Level());
  manager().ToggleMusic();
  EXPECT_EQ(1, prefs->GetInt("MusicPreference", -1));
  EXPECT_FALSE(music().Mute());
  EXPECT_TRUE(music().IsPlaying());
  EXPECT_NEAR(0.2f, Level(), 1e-6f);
  EXPECT_THAT(musicEvents, ElementsAre(false, true));
}

// Resume acts only on paused music and pause only on playing music; in any other state the call
// changes nothing. Stop leaves the paused state as well.
TEST_F(SoundManagerTest, PauseAndResumeOnlyActInTheirStates) {
  LoadGame();
  manager().ResumeMusic();
  EXPECT_EQ(PlayingState::Stopped, manager().MusicState());
  manager().PauseMusic();
  EXPECT_EQ(PlayingState::Stopped, manager().MusicState());
  manager().PlayMusic(*manager().background, false);
  EXPECT_FALSE(music().Loop());
  manager().ResumeMusic();
  EXPECT_EQ(PlayingState::Playing, manager().MusicState());
  manager().PauseMusic();
  manager().PauseMusic();
  EXPECT_EQ(PlayingState::Paused, manager().MusicState());
  manager().StopMusic();
  EXPECT_EQ(PlayingState::Stopped, manager().MusicState());
  EXPECT_FALSE(music().IsPlaying());
  EXPECT_FALSE(music().IsPaused());
}

TEST_F(SoundManagerTest, SoundChoiceRaisesOnlyOnAChangeAndMutesBothEffectSources) {
  LoadGame();
  // Sound is on by default, so setting it on again is no change and raises no event.
  manager().SetSoundOn(true);
  EXPECT_TRUE(soundEvents.empty());

  manager().SetSoundOn(false);
  manager().SetSoundOn(false);
  EXPECT_THAT(soundEvents, ElementsAre(false));
  EXPECT_EQ(0, prefs->GetInt("SoundPreference", -1));
  EXPECT_TRUE(effects().Mute());
  EXPECT_TRUE(special().Mute());
  EXPECT_FALSE(music().Mute());
  // Muting does not stop the counting, so copies played in silence still use up the slot's limit
  // until they are released.
  EXPECT_EQ(0.0f, ScaleOfPlay(manager().tick));  // still counted, but silent
  EXPECT_EQ(1, manager().tick->simultaneousPlayCount);

  manager().ToggleSound();
  EXPECT_THAT(soundEvents, ElementsAre(false, true));
  EXPECT_FALSE(manager().IsSoundOff());
  EXPECT_FALSE(effects().Mute());
  EXPECT_TRUE(musicEvents.empty());
}

// The music made after the first frame, with music meant to be playing or not (a fresh scene each).
class LateMusicTest : public SoundManagerTest, public ::testing::WithParamInterface<bool> {
 public:
  void Run() {
    const bool playing = GetParam();
    LoadGame();
    manager().background->clip = nullptr;  // the music is still to be made
    // PlayMusic without a clip makes no sound, yet the wish to play is remembered, and the late
    // delivery acts on it.
    if (playing) manager().PlayMusic(*manager().background, true);
    EXPECT_FALSE(music().IsPlaying());
    LateMusic& late = engine.GetScene().CreateNode("LateMusic").AddComponent<LateMusic>();
    late.sampleRate = kMixRate;
    platform.RunFrame();
    // Asking for the result this early must not force the work, since it would delay the first
    // picture.
    late.FinishNow();
    EXPECT_FALSE(late.Delivered()) << "nothing is made in the frame before the first is shown";
    platform.RunFrame();  // the synthesis starts
    // Finishes the synthesis here instead of leaving the test to depend on how fast it runs.
    late.FinishNow();
    ASSERT_TRUE(late.Delivered());
    ASSERT_NE(manager().background->clip, nullptr);
    EXPECT_EQ(manager().background->clip->Name(), SynthSoundName(SynthSound::Music));
    EXPECT_EQ(music().IsPlaying(), playing);
    EXPECT_EQ(music().Clip() == manager().background->clip, playing) << "stopped music is not loaded early";
    EXPECT_EQ(manager().MusicState(), playing ? PlayingState::Playing : PlayingState::Stopped);
  }
};

TEST_P(LateMusicTest, StartsWhereMusicWasMeantToPlayAndIsOnlyKeptWhereNot) { Run(); }
INSTANTIATE_TEST_SUITE_P(MusicMeantToPlay, LateMusicTest, ::testing::Bool());

// Without a thread the music is made over several updates, no frame making it all, and it is the same clip.
TEST_F(SoundManagerTest, LateMusicInStepsIsMadeOverSeveralUpdates) {
  LoadGame();
  manager().background->clip = nullptr;
  manager().PlayMusic(*manager().background, true);
  LateMusic& late = engine.GetScene().CreateNode("LateMusic").AddComponent<LateMusic>();
  late.sampleRate = kMixRate;
  late.inSteps = true;
  // About 124 s of tones at 30 s per update need five updates for the tones; the bounds of 4 and 6
  // below leave some room on either side.
  late.toneSecondsPerUpdate = 30.0;  // the music's tones make about 124 s
  platform.RunFrame();
  int updates = 0;
  // The limit of 100 ends the loop with a failed assertion if the music is never delivered.
  while (!late.Delivered() && updates < 100) {
    platform.RunFrame();
    ++updates;
  }
  ASSERT_TRUE(late.Delivered());
  EXPECT_GE(updates, 4);
  EXPECT_LE(updates, 6);
  ASSERT_NE(manager().background->clip, nullptr);
  // Compared sample for sample with the music rendered in one go, so the division into steps must
  // not change a single value.
  EXPECT_EQ(manager().background->clip->Samples(),
            Synthesizer(kMixRate).Render(MakeRecipe(SynthSound::Music))->Samples());
  EXPECT_TRUE(music().IsPlaying());

  // Asked for at once, the rest is made then.
  LateMusic& another = engine.GetScene().CreateNode("LateMusic2").AddComponent<LateMusic>();
  another.sampleRate = kMixRate;
  another.inSteps = true;
  another.toneSecondsPerUpdate = 1.0;
  // Lets the work begin in the very first update. At 1 s of tones per update it is far from done
  // after one frame, and FinishNow has to make the rest.
  another.startUpdate = 1;
  platform.RunFrame();
  EXPECT_FALSE(another.Delivered());
  another.FinishNow();
  EXPECT_TRUE(another.Delivered());
}

// The effects made after the first frame (where no thread could make them at start): an effect asked for
// before then plays nothing; afterwards every effect slot, the same record as before, holds its clip, and so do
// the clips a reloaded scene is built from, whose music is left as it was.
TEST_F(SoundManagerTest, LateEffectsFillEveryEffectSlotAfterTheFirstFrame) {
  LoadGame();
  const SoundSlot click = manager().clickSound;
  // The manager's slot points to the same record, so this empties the slot itself; the delivery
  // has to put the clip into this record and not replace it.
  click->clip = nullptr;  // still to be made
  auto clips = std::make_shared<SynthClips>();
  // Within this test the name hides the fixture's music(). It marks the clip set as already having
  // music, which the effects must leave alone.
  const engine::AudioClipPtr music = Constant(1.0f);
  clips->music = music;
  LateEffects& late = engine.GetScene().CreateNode("LateEffects").AddComponent<LateEffects>();
  // Deferred means that no thread is started: the clips are made on the thread that first asks the
  // future for its result.
  late.Take(std::async(std::launch::deferred, [] { return MakeDefaultClips(kMixRate, false); }), clips);

  manager().PlaySound(click);
  EXPECT_EQ(0, effects().OneShotCount()) << "an effect without its clip plays nothing";
  platform.RunFrame();
  EXPECT_FALSE(late.Delivered()) << "nothing is made in the frame before the first is shown";
  platform.RunFrame();
  ASSERT_TRUE(late.Delivered());

  // Pointers to members let one loop visit all eight effect slots. The fixture fills only three of
  // them, so the loop also covers slots it leaves alone.
  const struct {
    SoundSlot SoundManager::*slot;
    SynthSound sound;
  } slots[] = {
      {&SoundManager::clickSound, SynthSound::Click},         {&SoundManager::tick, SynthSound::Tick},
      {&SoundManager::earnedCoin, SynthSound::CoinChime},     {&SoundManager::oneMoveSuccess, SynthSound::PushThock},
      {&SoundManager::oneBoardClear, SynthSound::BoardClear}, {&SoundManager::unlock, SynthSound::UnlockFanfare},
      {&SoundManager::rewarded, SynthSound::RewardSparkle},   {&SoundManager::gameOver, SynthSound::GameOverFall}};
  for (const auto& [slot, sound] : slots) {
    const SoundSlot& filled = manager().*slot;
    ASSERT_TRUE(filled && filled->clip) << SynthSoundName(sound);
    EXPECT_EQ(filled->clip->Name(), SynthSoundName(sound));
    // The same clip object and not just an equal one: the manager and a scene built later from
    // these clips share it.
    EXPECT_EQ(filled->clip, clips->Get(sound)) << SynthSoundName(sound);
  }
  EXPECT_EQ(manager().clickSound, click) << "the slot stays the same record";
  EXPECT_EQ(clips->music, music);
  EXPECT_EQ(manager().background->clip->Length(), 4.0f) << "the music's slot is not touched";

  manager().PlaySound(click);
  EXPECT_EQ(1, effects().OneShotCount());
  // A second request after the delivery must change nothing, so the click still has the clip it
  // was given.
  late.FinishNow();  // nothing more to hand over
  EXPECT_EQ(manager().clickSound->clip, clips->click);
}

}  // namespace
}  // namespace Marrowen

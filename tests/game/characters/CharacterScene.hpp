#pragma once
// A scene with the character selection on its own: the sound manager (long clips, so every play is still
// counted), the coin balance, the board's settings holder, the character manager with small character
// templates and the panel's carousel, camera, labels and buttons, on the headless platform with an
// in-memory store. A fixed step of 1/32 s keeps game times exact in binary. The test drives the pointer as
// a finger does, through the engine's input.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/CharacterManager.hpp"
#include "game/characters/CharacterScroller.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen::testing {

inline constexpr double kCharacterStep = 1.0 / 32.0;
inline constexpr float kTwoPi = 6.28318530717958647692f;

struct CharacterRecipe {
  std::string name;
  std::int32_t price = 0;
  bool isFree = false;
  bool withTile = true;       // a template without a Tile cannot be dealt
  bool withCharacter = true;  // nor one without a Character record be selected
};

class CharacterSceneTest : public ::testing::Test {
 protected:
  CharacterSceneTest();

  // --- authored values; a test changes them before Load()
  std::vector<CharacterRecipe> characters;  // five when left empty: "char0" free, the others at 100, 200, ...
  ScrollerStyle style = ScrollerStyle::Circle;
  float radius = 2;
  float space = 2;
  float forward = 0.5f;
  float speedFactor = 0.1f;
  float rotateSpeed = 30;
  float resetRotateSpeed = 180;
  float snapTime = 0.3f;
  engine::Vec3 originalRotation{};
  std::int32_t initialCoins = 0;
  bool panelActive = true;

  // Builds and loads the scene and runs its first frame (the starts).
  void Load();

  // --- the scene
  CharacterScroller& scroller() const { return *scroller_; }
  CharacterManager& manager() const { return *manager_; }
  BoardSetting& setting() const { return *setting_; }
  CoinManager& coins() const { return *CoinManager::Instance(); }
  SoundManager& sound() const { return *SoundManager::Instance(); }
  engine::Node& panel() const { return *panel_; }
  engine::Button& selectButton() const { return *scroller().selectButon; }
  engine::Button& unlockButton() const { return *scroller().unlockButton; }
  engine::Button& lockButton() const { return *scroller().lockButton; }
  static bool Shown(const engine::Component& component) { return component.GetNode().ActiveInHierarchy(); }
  engine::Node& model(std::size_t i) const { return *scroller().listCharacter.at(i).Get(); }
  const std::vector<NodeTemplate>& templates() const { return manager().characters; }

  // --- the pointer, one frame per event
  void Press(float x, float y = 900);
  void MoveTo(float x, float y = 900);
  void Release(float x, float y = 900);
  // A press, moves of `stepPixels` until `toX`, and a release, one frame each.
  void Drag(float fromX, float toX, float stepPixels = 30);
  // Taps a button's centre as a finger would, and runs the frame that handles it.
  void Tap(const engine::Button& button);
  void RunUntilSnapped(int maxFrames = 200);

  // How many copies of a sound slot are sounding now.
  static int Playing(const SoundSlot& slot) { return slot->simultaneousPlayCount; }

  engine::LogCapture log;
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, kCharacterStep};
  engine::MemoryPreferenceStore* prefs = nullptr;  // owned by the engine
  NodeTemplate defaultTile;                        // the board's template before any selection

 private:
  void Build(engine::Scene& scene);

  engine::Handle<CharacterScroller> scroller_;
  engine::Handle<CharacterManager> manager_;
  engine::Handle<BoardSetting> setting_;
  engine::Handle<engine::Node> panel_;
};

// A character template as the game makes one, cut down: a Tile, a collider and tap receiver, a Character
// record and a body with a mesh.
NodeTemplate MakeTemplate(const CharacterRecipe& recipe, std::int32_t sequence);

}  // namespace Marrowen::testing

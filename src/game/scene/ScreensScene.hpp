#pragma once
// The screens of the game scene: the app's pages and the coin packs (AppInfo, InAppPurchaser), and the
// "Screens" root with the UIManager, the main canvas of the three layouts and the overlays.
//
//   Screens                      UIManager
//     MainCanvas                 mainCanvas: everything but the overlays
//       Header                   best score and coin balance
//       Score                    the score, 160 px, in play and after it
//       NewBestScore, Title, DailyRewardButton, Continue (JIXU), MenuButtons, PlayButton, RestartButton
//       TimeBarTrack             the countdown bar, taken from the canvas (AdoptCountDownSlider)
//     SettingsUI, StoreUI, SharePanel, RewardUI, CharacterSelectionUI   the overlays, closed
//
// The tutorial panel of the canvas, built after the screens, lies over all of it. Nothing that takes a tap
// lies in the bottom 150 reference pixels, which the banner keeps.
#include "engine/scene/Scene.hpp"
#include "game/config/GameConfig.hpp"
#include "game/scene/CharacterSelectionScene.hpp"
#include "game/screens/ScreenKit.hpp"
#include "game/screens/UIManager.hpp"

namespace Marrowen {

struct ScreensHandles {
  engine::Handle<engine::Node> root;  // "Screens"
  engine::Handle<UIManager> manager;
};

// The colours of the screens' kit, from the authored look.
Kit::Palette ScreenColours(const GameConfig::Look& look);

// Builds the holders and the screens, with every button wired to its operation.
ScreensHandles BuildScreens(engine::Scene& scene, const GameConfig& config);

// Moves the countdown bar (the canvas's time bar track) into the main canvas, under the overlays, and makes
// it the screens' countDownSlider.
void AdoptCountDownSlider(const ScreensHandles& screens, engine::Node& track);

// Dresses the canvas's tutorial panel as a how-to-play card: a heading, a small board whose four side tiles
// point at the middle, and the panel's hint under it.
void DressTutorial(engine::Node& tutorialPanel, const GameConfig& config);

// Hands the character panel to the screens: its node is characterSelectionUI and its close button closes it.
void ConnectCharacterSelection(const ScreensHandles& screens, const CharacterSelectionHandles& panel);

}  // namespace Marrowen

#pragma once
// The pause button of the HUD and the pause panel, with their controller:
//
//   Screens/MainCanvas/PauseButton   a round button at the top left, under the best score (in play only)
//   Screens/MainCanvas/PausePanel    a dim backdrop over the board and a card: "Paused", Resume (primary),
//                                    Restart, Settings and How to play
//   PauseController                  its own node: pauses on the button, on Esc or P, and when the app
//                                    leaves the player's sight
//
// The panel is the main canvas's last child, so it lies over the HUD and the board but under the overlays
// (settings, store, share, reward) and the how-to-play card, which open over it and close back onto it. The
// settings card also gets a "How to play" row. Everything that can be opened from the panel animates in real
// time, since game time stands still while paused.
#include "engine/scene/Scene.hpp"
#include "game/config/GameConfig.hpp"
#include "game/scene/ScreensScene.hpp"
#include "game/screens/PauseController.hpp"

namespace Marrowen {

PauseController& BuildPausePanel(engine::Scene& scene, const ScreensHandles& screens, engine::Node& howToPlay,
                                 const GameConfig& config);

}  // namespace Marrowen

#pragma once
// Puts the built screens into the zones of ScreenShapes.hpp: the HUD, the middle, the thumb zone, and every
// card of a panel, with the landscape placements of what the side columns arrange anew. One table, applied
// once the game scene is built; nothing is moved in the node tree, so the layouts switch the same nodes.
#include <optional>
#include <string_view>

#include "engine/scene/Scene.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Marrowen {

// ShareCard: a card arranged anew in landscape, in a box of kShareCardBox (see SharePanelScene).
enum class ScreenZone { Hud, Middle, Thumb, Card, ShareCard };
inline constexpr engine::Vec2 kShareCardBox{1760, 880};

struct ScreenShapeEntry {
  std::string_view path;                          // from the scene's roots
  ScreenZone zone;                                // Card: its own rectangle, centred and shrunk to fit
  std::optional<engine::RectSettings> landscape;  // its placement in the side column's box, when it is arranged anew
};

// The table the game applies.
extern const ScreenShapeEntry kScreenShapes[];
extern const std::size_t kScreenShapeCount;

// Applies the table to `scene`; a path that names no node is skipped (a panel a platform does not build).
void ApplyScreenShapes(engine::Scene& scene);

// Every panel fades in as it opens and fades out (its card sliding down a little) as it closes; its node is
// switched on and off exactly when the screens say, the fade-out only drawn (see engine::UiGroup).
inline constexpr float kPanelFade = 0.18f;
inline constexpr engine::Vec2 kPanelSlideOut{0, 48};
inline constexpr std::string_view kPanelPaths[] = {"Screens/SettingsUI",
                                                   "Screens/StoreUI",
                                                   "Screens/RewardUI",
                                                   "Screens/ShareUI",
                                                   "Canvas/TutorialPanel",
                                                   "Screens/CharacterSelectionUI",
                                                   "Screens/MainCanvas/PausePanel"};
void ApplyPanelTransitions(engine::Scene& scene);

}  // namespace Marrowen

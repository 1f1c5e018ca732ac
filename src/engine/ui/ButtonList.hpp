#pragma once
// The buttons a player can see now: every enabled Button whose node is active in the hierarchy and has a
// rectangle on screen, in node-tree order (the screen's, then the open panels' over it), each with its node's
// name, its path from the scene root, where it is drawn, and whether a press at its centre reaches it (nothing
// lies on top of it). Tools and tests press any of them by name; the random-tap runs pick from them.
#include <string>
#include <vector>

#include "engine/ui/RectTransform.hpp"

namespace engine {

class Scene;

struct ShownButton {
  std::string name;  // the node's name, e.g. "CloseButton"
  std::string path;  // from the scene root, e.g. "Screens/SettingsUI/Card/CloseButton"
  Rect rect;         // as drawn, screen pixels
  bool onTop = false;
  bool interactable = true;
};

std::vector<ShownButton> ShownButtons(const Scene& scene);

}  // namespace engine

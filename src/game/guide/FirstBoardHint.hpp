#pragma once
// Points a new player at a side to push on the first board of their first game: once that deal is complete,
// a pulsing ring lies around every tile of the first side of an order that clears the board, with an arrow
// beside the side showing the way it slides. The hint goes with the first push, the next board or the end of
// the game.
//
// It shows once per installation, on its own stored mark (written when the hint shows): the tutorial's
// first-play key is written as soon as the scene is made, so it cannot tell a first board. The marks are
// child nodes of this component's node (at the world origin, unscaled); what the hint shows is kept here
// too, so it is the same on every platform, the headless one included.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"
#include "game/puzzle/LayoutPosition.hpp"
#include "game/records/PreferenceKeys.hpp"

namespace Marrowen {

class BoardSetting;

class FirstBoardHint : public engine::ComponentOf<FirstBoardHint> {
 public:
  static constexpr const char* kDefaultShownKey = PreferenceKeys::kFirstBoardHint;

  engine::Handle<BoardSetting> boardSetting;
  std::string shownKey = kDefaultShownKey;           // preference key; only its presence matters
  engine::Color colour{1.0f, 0.478f, 0.271f, 1.0f};  // the primary action's orange
  float markHeight = 0.2f;                           // world y of the board's top
  float ringSize = 1.24f;                            // ring side in slot pitches
  float pulseTime = 1.1f;                            // seconds of one pulse of the rings and the arrow

  // The hint is on screen.
  bool Shown() const { return side_.has_value(); }
  // The side it points at (none while hidden).
  std::optional<LayoutPosition> Side() const { return side_; }
  // Where its rings lie (over the pointed side's tiles, level with their tops); empty while hidden.
  const std::vector<engine::Vec3>& RingsAt() const { return rings_; }
  // The arrow's place now (it moves to and fro along the push) and its direction of travel.
  engine::Vec3 ArrowAt() const { return arrowAt_; }
  engine::Vec3 ArrowHeading() const { return heading_; }
  // Still to be shown in this run (the stored mark was absent and no first board has come yet).
  bool Pending() const { return pending_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void Show();
  void Hide();
  engine::Node& AddMark(const char* name, const char* texture, engine::Vec3 at, float size, float turn);

  bool pending_ = false;
  std::optional<LayoutPosition> side_;
  std::vector<engine::Vec3> rings_;
  engine::Vec3 arrowHome_{};
  engine::Vec3 arrowAt_{};
  engine::Vec3 heading_{};
  float pitch_ = 1.0f;
  double shownAt_ = 0;
  std::vector<engine::Handle<engine::Node>> nodes_;
  engine::Handle<engine::Node> arrow_;
  engine::Subscription dealt_;
  engine::Subscription pushed_;
  engine::Subscription boardRequested_;
  engine::Subscription stateChanged_;
};

}  // namespace Marrowen

#pragma once
// The carousel of the character panel: a clone of every character template, in a straight row (Line, seen
// through an orthographic camera) or around a circle (Circle, perspective). Dragging the pointer sideways
// moves the carousel once the pointer has travelled swipeThresholdX pixels; releasing snaps the nearest
// character to the centre with a tick. The centred character is shown larger and turns slowly; when a drag
// begins it turns back to its resting rotation. Below the carousel the panel shows the coin balance, the
// centred character's name, price and colours, and one of three buttons: select (unlocked), unlock
// (affordable) or locked (not affordable).
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/puzzle/LayoutPosition.hpp"
#include "game/records/ScrollerSettings.hpp"
#include "game/records/ScrollerStyle.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

class Character;
class CharacterManager;

class CharacterScroller : public engine::ComponentOf<CharacterScroller>, public CharacterScrollerSettings {
 public:
  // The render layer of the carousel's models; only the carousel camera shows it.
  static constexpr const char* kLayerName = "CharacterSelectionUI";

  // --- settings
  engine::Handle<engine::Node> characterScrollerCamera;
  // (the authored values: CharacterScrollerSettings)
  engine::Vec3 centerPoint{};  // local to the scroller's node until start, world afterwards
  engine::Handle<Marrowen::CharacterManager> characterManager;
  engine::Handle<engine::Label> totalCoins;
  engine::Handle<engine::Label> priceText;
  engine::Handle<engine::Image> priceImg;
  engine::Handle<engine::Button> selectButon;
  engine::Handle<engine::Button> unlockButton;
  engine::Handle<engine::Button> lockButton;

  // --- presentation (each optional)
  engine::Handle<engine::Label> characterTitle;  // the centred character's name in the game's language
  engine::Handle<engine::Label> selectCaption;   // selectText, or inUseText for the character in use
  LocalText selectText;
  LocalText inUseText;
  // While the centred character is the one in use, the select button is drawn as a state, not as a button to
  // press: a flat face of inUseFace (no lower edge, no shadow), its caption in inUseCaption, and it takes no
  // press. Without a face colour (alpha 0) it keeps its look.
  engine::Color inUseFace = engine::Color::Clear();
  engine::Color inUseCaption = engine::Color::Clear();
  // Shown for celebrationTime seconds after an unlock (it plays its own animation each time it is switched
  // on), while the balance counts down from what it was to what is left over coinCountTime seconds.
  engine::Handle<engine::Node> unlockCelebration;
  float celebrationTime = 1.2f;
  float coinCountTime = 0.6f;
  // The side a model is dressed as on the carousel (its colour and the way its arrow points).
  LayoutPosition showcaseSide = LayoutPosition::Bottom;
  // Cloned under every model (a soft shadow, say), on the carousel's layer.
  std::shared_ptr<const engine::Node> modelDecoration;

  // --- working state
  std::vector<engine::Handle<engine::Node>> listCharacter;
  engine::Handle<engine::Node> currentCharacter;
  engine::Handle<engine::Node> lastCurrentCharacter;
  engine::TaskHandle rotateTask;
  engine::Vec2 startPos{}, endPos{};
  double startTime = 0, endTime = 0;
  bool isCurrentCharacterRotating = false;
  bool hasMoved = false;
  float characterAngleSpace = 0;
  float currentAngle = 0;

  // Invoked by the unlock and select buttons.
  void UnlockCharacter();
  void SelectCharacter();

  // Brings the neighbour `by` places on (+1 the next, −1 the one before) to the centre with a snap and a tick,
  // as the → and ← keys do: round the circle, or along the row up to its ends.
  void Step(int by);

  void StartRotateCurrentCharacter();
  void StopRotateCurrentCharacter(bool resetRotation);
  void MoveAndScale(engine::Node& model, engine::Vec3 move);
  void MoveAndScaleCircleVer(engine::Node& model, int index);

  // The carousel's centre in the scroller's own space.
  engine::Vec3 LocalCenter() const { return localCenter_; }
  // The index of the model nearest to the centre on release (both styles), -1 before start.
  int CurrentIndex() const;
  // Whether a snap is under way.
  bool Snapping() const { return snapTask_.Running(); }
  // The balance as the panel shows it now (it counts down after an unlock).
  std::int32_t ShownBalance() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Task RotateCurrentCharacter(engine::Handle<engine::Node> model);
  engine::Task ResetRotation(engine::Handle<engine::Node> model);
  engine::Task SnapRow(float distance, bool tick);
  engine::Task SnapCircle(bool tick, float target);
  // The circle snaps to `circleTarget` (an angle), or without one to the step nearest to where it stands.
  void StartSnap(bool tick);
  void StartSnap(bool tick, float circleTarget);
  void FinishSnap();
  void Drag(float dx);
  void Release();
  void ShowCurrent();
  void RefreshButtons(const Character& record);
  float WrapAngle(float angle) const;
  Character* RecordOf(const engine::Handle<engine::Node>& model) const;

  engine::Vec3 localCenter_{};
  engine::TaskHandle snapTask_;
  bool snapPending_ = false;    // a snap began and has not finished (it may have ended with the panel)
  std::int32_t countFrom_ = 0;  // the balance before the last unlock, while it counts down
  float countElapsed_ = 0;
  bool counting_ = false;
  float celebrationLeft_ = 0;
  // The select button's own look, kept while it shows the in-use state.
  struct ButtonLook {
    engine::Color face, edge, shadow, caption;
    float edgeHeight = 0;
  };
  std::optional<ButtonLook> selectLook_;
  void ShowInUse(bool inUse);
  std::vector<std::pair<engine::Handle<engine::Node>, engine::TaskHandle>> resetTasks_;
  engine::Subscription selectPressed_, unlockPressed_;
};

}  // namespace Marrowen

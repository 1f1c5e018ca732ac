/*
 * Shows the character models as a row or a circle that swipes and arrow keys move, with buttons to
 * unlock or select the current one. OnStart clones the models, and OnUpdate turns input into Drag,
 * Release or Step and then refreshes the labels. Release and Step choose currentCharacter and
 * start a snap task, which brings it to the centre and hands over to the turning task. The circle
 * is laid out from currentAngle, the row from the models' own local positions.
 * lastCurrentCharacter keeps the previous choice, which decides whether buttons are refreshed and
 * the turn restarts.
 */
#include "game/characters/CharacterScroller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileInputReceiver.hpp"
#include "game/board/TileMovement.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/CharacterManager.hpp"
#include "game/characters/EulerAngles.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;
// The circle snap ends this close to its target, radians.
constexpr float kSnapTolerance = 0.01f;

// Rounds to the nearest integer, a half going to the even neighbour.
long RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  auto result = static_cast<long>(below);
  // A tie goes up only from an odd floor: 2.5 stays 2, 3.5 becomes 4, and -0.5, floored to -1,
  // becomes 0. The test is against zero because -1 % 2 is -1.
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return result;
}

void SetActive(const engine::Handle<engine::Button>& button, bool active) {
  if (engine::Button* b = button.Get()) b->GetNode().SetActive(active);
}

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get(); n && n->ActiveSelf() != active) n->SetActive(active);
}

void SetLayerRecursive(engine::Node& node, int layer) {
  node.SetLayer(layer);
  for (const auto& child : node.Children()) SetLayerRecursive(*child, layer);
}

// A model on the carousel is only looked at: it takes no taps, has no body in the physics world and never
// slides, so nothing it does can reach the board.
void MakeShowcase(engine::Node& node) {
  for (const auto& component : node.Components()) {
    engine::Component* c = component.get();
    if (dynamic_cast<engine::Collider*>(c) || dynamic_cast<engine::KinematicBody*>(c) ||
        dynamic_cast<TileInputReceiver*>(c) || dynamic_cast<TileMovement*>(c)) {
      // Disabled rather than removed, so the component list stays intact while it is walked.
      c->SetEnabled(false);
    }
  }
  for (const auto& child : node.Children()) MakeShowcase(*child);
}

void PlayTick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(sound->tick);
}

}  // namespace

float CharacterScroller::WrapAngle(float angle) const {
  float wrapped = std::fmod(angle, kTwoPi);
  // fmod keeps the sign of its input: -0.5 stays -0.5 and becomes about 5.78 here.
  if (wrapped < 0) wrapped += kTwoPi;
  // A tiny negative angle plus 2π can round to 2π itself, which would break the range 0 ≤ angle <
  // 2π.
  return wrapped >= kTwoPi ? 0.0f : wrapped;
}

Character* CharacterScroller::RecordOf(const engine::Handle<engine::Node>& model) const {
  const engine::Node* node = model.Get();
  return node ? node->GetComponent<Character>() : nullptr;
}

int CharacterScroller::CurrentIndex() const {
  for (std::size_t i = 0; i < listCharacter.size(); ++i) {
    // The null test keeps an empty current handle from matching an entry whose model is gone. The
    // -1 below makes Step do nothing.
    if (listCharacter[i].Get() != nullptr && listCharacter[i] == currentCharacter) return static_cast<int>(i);
  }
  return -1;
}

void CharacterScroller::OnEnable() {
  if (engine::Button* button = selectButon.Get())
    selectPressed_ = button->onClick.Subscribe([this] { SelectCharacter(); });
  if (engine::Button* button = unlockButton.Get()) {
    unlockPressed_ = button->onClick.Subscribe([this] { UnlockCharacter(); });
  }
  // Until OnStart has chosen a character there is nothing to resume; OnStart starts the turn
  // itself.
  if (!currentCharacter) return;
  StartRotateCurrentCharacter();
  // A snap cut short when the panel closed finishes now, so no character is left off the centre.
  if (snapPending_) StartSnap(false);
}

void CharacterScroller::OnDisable() {
  selectPressed_.Reset();
  unlockPressed_.Reset();
  // The panel's tasks end with it: characters on their way back to rest get there at once.
  const engine::Quat rest = engine::Quat::Euler(originalRotation.x, originalRotation.y, originalRotation.z);
  // A reset that has finished already left its model at rest, so only the running ones need the
  // jump.
  for (auto& [model, task] : resetTasks_) {
    if (engine::Node* node = model.Get(); node && task.Running()) node->SetRotation(rest);
  }
  resetTasks_.clear();
}

void CharacterScroller::OnStart() {
  CharacterManager* manager = characterManager.Get();
  const std::size_t count = manager ? manager->characters.size() : 0;
  if (count == 0) {
    engine::Log::Warning("The character scroller has no characters to show");
    return;
  }
  // Checked before the first clone is made: a bad list leaves listCharacter empty, which OnUpdate
  // skips, instead of a half-built carousel.
  for (const auto& entry : manager->characters) {
    if (!entry) {
      engine::Log::Error("The character list has an empty entry: the carousel is not built");
      return;
    }
  }
  const auto last = static_cast<std::int32_t>(count) - 1;
  // The stored index may not fit the present list: with 5 characters a stored 7 becomes 4.
  const std::int32_t index = std::clamp(CharacterManager::CurrentCharacterIndex(), 0, last);

  engine::Node& self = GetNode();
  // The local centre must be saved before the next line turns centerPoint into world space.
  // Placing the models uses the local one; cloning them and the distance test in Release use the
  // world one.
  localCenter_ = centerPoint;
  centerPoint = self.TransformPoint(centerPoint);
  if (engine::Node* cameraNode = characterScrollerCamera.Get()) {
    if (auto* camera = cameraNode->GetComponent<engine::Camera>()) {
      camera->SetOrthographic(scrollerStyle == ScrollerStyle::Line);
    }
  }
  characterAngleSpace = kTwoPi / static_cast<float>(count);
  // With 6 characters a slot is about 1.047 radians, so index 2 starts at about 2.094. That gives
  // model 2 an angle of 0 in MoveAndScaleCircleVer, which is the front.
  currentAngle = characterAngleSpace * static_cast<float>(index);

  const int layer = GetEngine().Layers().Define(kLayerName);
  engine::Scene& scene = *self.GetScene();
  const engine::Quat rest = engine::Quat::Euler(originalRotation.x, originalRotation.y, originalRotation.z);
  for (std::size_t i = 0; i < count; ++i) {
    engine::Node& clone = scene.Instantiate(*manager->characters[i], centerPoint);
    clone.SetRotation(rest);
    // The number is the place in this list, whatever the template carried, since ShowCurrent
    // compares it with the stored index.
    if (auto* record = clone.GetComponent<Character>()) record->characterSequenceNumber = static_cast<std::int32_t>(i);
    if (auto* tile = clone.GetComponent<Tile>()) tile->LayoutPosition = showcaseSide;
    MakeShowcase(clone);
    // Attached after MakeShowcase, so components of the decoration stay enabled.
    if (modelDecoration) scene.Instantiate(*modelDecoration, &clone);
    listCharacter.emplace_back(&clone);
    clone.SetLocalScale(originalScale);
    clone.SetParent(&self, true);
    if (scrollerStyle == ScrollerStyle::Circle) {
      MoveAndScaleCircleVer(clone, static_cast<int>(i));
    } else {
      engine::Vec3 p = clone.LocalPosition();
      // The signed cast comes before the subtraction, as an unsigned one would wrap for models
      // left of the chosen one. With index 2, model 0 lies two spaces to the left.
      p.x += characterSpace * static_cast<float>(static_cast<std::int32_t>(i) - index);
      clone.SetLocalPosition(p);
      // A zero move only sets the scale and depth that belong to the place.
      MoveAndScale(clone, {});
    }
    // Runs after the decoration is attached, so its nodes get the layer too.
    SetLayerRecursive(clone, layer);
  }

  currentCharacter = listCharacter[static_cast<std::size_t>(index)];
  engine::Node& current = *currentCharacter.Get();
  current.SetLocalScale(originalScale * maxScale);
  if (scrollerStyle == ScrollerStyle::Line) {
    engine::Vec3 p = current.LocalPosition();
    p.z = localCenter_.z + moveForwardAmount;
    current.SetLocalPosition(p);
  }
  // Empty, so the first ShowCurrent sees a change of character and sets up the buttons.
  lastCurrentCharacter.Reset();
  StartRotateCurrentCharacter();
}

void CharacterScroller::OnUpdate() {
  if (listCharacter.empty()) return;
  const engine::Input& input = GetEngine().GetInput();
  const double now = GetEngine().GetTime().GameTime();
  if (input.PressedThisFrame()) {
    startPos = input.PointerPosition();
    startTime = now;
    hasMoved = false;
  } else if (input.Held()) {
    endPos = input.PointerPosition();
    endTime = now;
    const float dx = std::fabs(startPos.x - endPos.x);
    // Below the threshold startPos stays where it is, so small moves add up until they count as a
    // drag.
    if (dx >= swipeThresholdX) Drag(dx);
  }
  // hasMoved is cleared by the next press, so a tap without a drag starts no snap.
  if (input.ReleasedThisFrame() && hasMoved) Release();
  // The arrow keys step to the neighbour, as a short swipe would.
  if (input.KeyPressedThisFrame(engine::Key::Right)) Step(1);
  if (input.KeyPressedThisFrame(engine::Key::Left)) Step(-1);
  // Comes after the input, so the labels show a choice made in this same frame.
  ShowCurrent();
}

void CharacterScroller::Drag(float dx) {
  hasMoved = true;
  // The stop clears the flag, so later moves of the same drag do not start another reset.
  if (isCurrentCharacterRotating) StopRotateCurrentCharacter(true);
  // The release snaps again from wherever the drag leaves the carousel.
  if (snapTask_.Running()) StopTask(snapTask_);
  snapPending_ = false;
  const float direction = startPos.x < endPos.x ? 1.0f : -1.0f;
  // Each move carries the carousel by the pointer's travel since the last one: speed × frame time with the
  // speed taken over the time since that move, so with one move per frame it is the same, and a phone that
  // delivers touch moves less often than frames loses none of the finger's travel.
  const engine::Vec3 move{direction * dx / 10.0f * scrollSpeedFactor, 0, 0};
  // A move.x of 5 turns the circle back by one slot. The falling angle raises every model's theta,
  // which carries the front ones to the right, along with the pointer.
  currentAngle = WrapAngle(currentAngle + move.x * characterAngleSpace / -5.0f);
  for (std::size_t i = 0; i < listCharacter.size(); ++i) {
    engine::Node* model = listCharacter[i].Get();
    if (!model) continue;
    if (scrollerStyle == ScrollerStyle::Line) {
      MoveAndScale(*model, move);
    } else {
      MoveAndScaleCircleVer(*model, static_cast<int>(i));
    }
  }
  // The next move is measured from here, so travel already applied is not counted twice.
  startPos = endPos;
  startTime = endTime;
}

void CharacterScroller::Release() {
  lastCurrentCharacter = currentCharacter;
  if (scrollerStyle == ScrollerStyle::Line) {
    engine::Node* nearest = nullptr;
    float best = 0;
    for (const auto& handle : listCharacter) {
      engine::Node* model = handle.Get();
      if (!model) continue;
      // Both points are in world space; centerPoint was converted in OnStart.
      const float distance = engine::Distance(model->Position(), centerPoint);
      if (!nearest || distance < best) nearest = model, best = distance;
    }
    if (nearest) currentCharacter = nearest;
  } else {
    const auto count = static_cast<long>(listCharacter.size());
    long k = RoundHalfToEven(currentAngle / characterAngleSpace);
    if (k < 0) k = count - 1;
    // An angle just short of a full turn rounds up to count, which is the first model again: with
    // 6 models, 6.0 / 1.047 is about 5.73, rounds to 6 and becomes 0.
    if (k > count - 1) k = 0;
    currentCharacter = listCharacter[static_cast<std::size_t>(k)];
  }
  StartSnap(true);
}

void CharacterScroller::Step(int by) {
  const int count = static_cast<int>(listCharacter.size());
  const int index = CurrentIndex();
  if (count == 0 || index < 0 || by == 0) return;
  if (isCurrentCharacterRotating) StopRotateCurrentCharacter(true);
  lastCurrentCharacter = currentCharacter;
  if (scrollerStyle == ScrollerStyle::Line) {
    // The row has two ends: a step past one stays there.
    const int next = std::clamp(index + by, 0, count - 1);
    currentCharacter = listCharacter[static_cast<std::size_t>(next)];
    StartSnap(true);
  } else {
    // A negative remainder stays negative in C++, so count is added: a step left from 0 with 6
    // models gives (-1 + 6) % 6 = 5.
    const int next = ((index + by) % count + count) % count;
    currentCharacter = listCharacter[static_cast<std::size_t>(next)];
    // From where the carousel stands now, one step round (the short way to the next model).
    const float steps = std::round(currentAngle / characterAngleSpace) + static_cast<float>(by > 0 ? 1 : -1);
    StartSnap(true, characterAngleSpace * steps);
  }
}

void CharacterScroller::StartSnap(bool tick) {
  StartSnap(tick, characterAngleSpace * static_cast<float>(RoundHalfToEven(currentAngle / characterAngleSpace)));
}

void CharacterScroller::StartSnap(bool tick, float circleTarget) {
  // Two snaps at once would both move the models.
  if (snapTask_.Running()) StopTask(snapTask_);
  // Stays set until FinishSnap or a drag clears it, so a snap cut off by closing the panel is
  // known to OnEnable. It is set before the task starts, because a snap with no way to go may
  // finish at once.
  snapPending_ = true;
  if (scrollerStyle == ScrollerStyle::Line) {
    const engine::Node* current = currentCharacter.Get();
    // Measured in local space, where SnapRow moves the models; positive means the row has to go
    // right.
    const float distance = current ? localCenter_.x - current->LocalPosition().x : 0.0f;
    snapTask_ = StartTask(SnapRow(distance, tick));
  } else {
    snapTask_ = StartTask(SnapCircle(tick, circleTarget));
  }
}

engine::Task CharacterScroller::SnapRow(float distance, bool tick) {
  if (tick) PlayTick();
  const float total = std::fabs(distance);
  // Constant speed, so any distance takes about snapTime: 3 units in 0.5 seconds go at 6 units per
  // second.
  const float speed = total / snapTime;
  // A row already in place has no direction and would divide by zero. The loop is then skipped,
  // and FinishSnap still restarts the turn that the input stopped.
  const float sign = total > 0 ? distance / total : 0.0f;
  float moved = 0;
  while (total > std::fabs(moved)) {
    const float left = total - std::fabs(moved);
    float step = sign * speed * GetEngine().GetTime().DeltaTime();
    const bool last = std::fabs(step) >= left;
    // The last step is cut to what is left, so a long frame cannot carry the row past the centre.
    if (last) step = sign * left;
    for (const auto& handle : listCharacter) {
      if (engine::Node* model = handle.Get()) MoveAndScale(*model, {step, 0, 0});
    }
    // After the last step the exact total is stored rather than a sum, so rounding cannot keep the
    // loop alive.
    moved = last ? sign * total : moved + step;
    co_await engine::NextFrame();
  }
  FinishSnap();
}

engine::Task CharacterScroller::SnapCircle(bool tick, float target) {
  if (tick) PlayTick();
  // The way to the target is measured round the circle (2π and 0 are one place), and a step never goes
  // past it: a long frame would otherwise swing the carousel past the target and on round.
  const auto remaining = [&] {
    // From angle 0.1 to a target of 2π the plain difference is about 6.18, more than half a
    // circle, so it becomes -0.1 and the carousel goes back a little instead of nearly all the way
    // round.
    float diff = std::fmod(target - currentAngle, kTwoPi);
    if (diff > kPi) diff -= kTwoPi;
    if (diff < -kPi) diff += kTwoPi;
    return diff;
  };
  while (std::fabs(remaining()) > kSnapTolerance) {
    const float diff = remaining();
    // The step is a share of what remains, so the motion starts fast and slows down. With 6
    // models, a snapTime of 0.5 and a 0.016 second frame the share is 0.016 × 20 × 1.047, about a
    // third. Such a share never quite reaches the target, hence the tolerance.
    float step = GetEngine().GetTime().DeltaTime() * (diff / snapTime * 10.0f) * characterAngleSpace;
    if (std::fabs(step) > std::fabs(diff)) step = diff;
    currentAngle = WrapAngle(currentAngle + step);
    for (std::size_t i = 0; i < listCharacter.size(); ++i) {
      if (engine::Node* model = listCharacter[i].Get()) MoveAndScaleCircleVer(*model, static_cast<int>(i));
    }
    co_await engine::NextFrame();
  }
  FinishSnap();
}

void CharacterScroller::FinishSnap() {
  snapPending_ = false;
  // A turn that is already running on the same model goes on without a break. After a drag or a
  // step the turn was stopped, so it restarts even when the choice is unchanged.
  if (currentCharacter == lastCurrentCharacter && isCurrentCharacterRotating) return;
  if (rotateTask.Running()) StopTask(rotateTask);
  isCurrentCharacterRotating = false;
  StartRotateCurrentCharacter();
}

void CharacterScroller::StartRotateCurrentCharacter() {
  if (rotateTask.Running()) StopTask(rotateTask);
  isCurrentCharacterRotating = false;
  if (!currentCharacter) return;
  // A turn back to rest of this very model would fight the turning.
  for (auto it = resetTasks_.begin(); it != resetTasks_.end();) {
    // Finished resets of other models are dropped as well, which keeps the list from growing.
    if (it->first == currentCharacter || !it->second.Running()) {
      if (it->second.Running()) StopTask(it->second);
      it = resetTasks_.erase(it);
    } else {
      ++it;
    }
  }
  // The task gets its own handle, so it goes on turning this model even if currentCharacter
  // changes before it is stopped.
  rotateTask = StartTask(RotateCurrentCharacter(currentCharacter));
  isCurrentCharacterRotating = true;
}

void CharacterScroller::StopRotateCurrentCharacter(bool resetRotation) {
  if (rotateTask.Running()) StopTask(rotateTask);
  isCurrentCharacterRotating = false;
  if (resetRotation && currentCharacter) {
    // Kept with its model, so StartRotateCurrentCharacter can cancel it and OnDisable can complete
    // it.
    resetTasks_.emplace_back(currentCharacter, StartTask(ResetRotation(currentCharacter)));
  }
}

engine::Task CharacterScroller::RotateCurrentCharacter(engine::Handle<engine::Node> model) {
  while (true) {
    co_await engine::NextFrame();
    engine::Node* node = model.Get();
    // The model may have been destroyed during the wait; the turn then simply ends.
    if (!node) co_return;
    const float degrees = rotateSpeed * GetEngine().GetTime().DeltaTime();
    // Multiplied on the right, the turn is about the model's own y axis, so a tilt from
    // originalRotation is kept.
    node->SetRotation(node->Rotation() * engine::Quat::AxisAngle({0, 1, 0}, degrees));
  }
}

engine::Task CharacterScroller::ResetRotation(engine::Handle<engine::Node> model) {
  engine::Node* node = model.Get();
  if (!node) co_return;
  const engine::Vec3 start = EulerDegrees(node->Rotation());
  const engine::Vec3 end = originalRotation;
  // The time follows from the y angle alone: 90 degrees at a resetRotateSpeed of 180 take 0.5
  // seconds, and x and z are blended over the same time.
  const float duration = std::fabs(end.y - start.y) / resetRotateSpeed;
  // Written as a negation so that NaN, the result of 0 / 0, also takes the direct way.
  if (!(duration > 0)) {
    node->SetRotation(engine::Quat::Euler(end.x, end.y, end.z));
    co_return;
  }
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += GetEngine().GetTime().DeltaTime();
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    const engine::Vec3 now = start + (end - start) * t;
    // Looked up again after every wait, since the model may be gone by then.
    if (!(node = model.Get())) co_return;
    node->SetRotation(engine::Quat::Euler(now.x, now.y, now.z));
    // At this point t was 1 and the model stands exactly at rest, so no further frame is needed.
    if (elapsed >= duration) break;
    co_await engine::NextFrame();
  }
}

void CharacterScroller::MoveAndScale(engine::Node& model, engine::Vec3 move) {
  engine::Vec3 p = model.LocalPosition() + move;
  const float d = std::fabs(p.x - localCenter_.x);
  const float half = characterSpace / 2.0f;
  if (d < half) {
    // t is 1 at the centre and 0 half a space away. With a space of 2, scales from 1 to 1.5 and d
    // = 0.25, t is 0.75: the scale factor is 1.375 and the model comes forward by three quarters
    // of moveForwardAmount.
    const float t = std::clamp(1.0f - d / half, 0.0f, 1.0f);
    model.SetLocalScale(originalScale * (minScale + t * (maxScale - minScale)));
    p.z = localCenter_.z + t * moveForwardAmount;
  } else {
    model.SetLocalScale(originalScale * minScale);
    p.z = localCenter_.z;
  }
  model.SetLocalPosition(p);
}

void CharacterScroller::MoveAndScaleCircleVer(engine::Node& model, int index) {
  // Theta 0 is the front, at -z from the centre. Places are worked out afresh from currentAngle,
  // so repeated moves add no drift between the models.
  const float theta = characterAngleSpace * static_cast<float>(index) - currentAngle;
  const float radius = characterScrollerRadius;
  model.SetLocalPosition(localCenter_ + engine::Vec3{radius * std::sin(theta), 0, -radius * std::cos(theta)});
  // The angle between the backward axis and the way from the centre to the model: the same as theta
  // brought into 0 … π.
  const engine::Vec3 way = engine::Normalized(engine::Vec3{std::sin(theta), 0, -std::cos(theta)});
  // Rounding can push the dot product slightly past 1, where acos gives NaN. A theta of 5.9 comes
  // out as about 0.38.
  const float e = std::acos(std::clamp(engine::Dot(way, engine::Vec3{0, 0, -1}), -1.0f, 1.0f));
  const float half = characterAngleSpace / 2.0f;
  if (e < half) {
    const float t = std::clamp(1.0f - e / half, 0.0f, 1.0f);
    model.SetLocalScale(originalScale * (minScale + t * (maxScale - minScale)));
  } else {
    model.SetLocalScale(originalScale * minScale);
  }
}

std::int32_t CharacterScroller::ShownBalance() const {
  const CoinManager* coins = CoinManager::Instance();
  const std::int32_t balance = coins ? coins->Coins() : 0;
  // If the balance has risen to the old amount or above during the count, the true balance shows
  // at once.
  if (!counting_ || coinCountTime <= 0 || countFrom_ <= balance) return balance;
  // Halfway through a count from 500 to 300 the label reads 400.
  const float t = std::clamp(countElapsed_ / coinCountTime, 0.0f, 1.0f);
  const float shown =
      static_cast<float>(countFrom_) + (static_cast<float>(balance) - static_cast<float>(countFrom_)) * t;
  return static_cast<std::int32_t>(std::lround(shown));
}

void CharacterScroller::ShowCurrent() {
  const float frameTime = GetEngine().GetTime().DeltaTime();
  if (counting_) {
    countElapsed_ += frameTime;
    // Switched off before the label is written below, so the final frame shows the exact balance.
    if (countElapsed_ >= coinCountTime) counting_ = false;
  }
  if (celebrationLeft_ > 0) {
    celebrationLeft_ -= frameTime;
    if (celebrationLeft_ <= 0) SetActive(unlockCelebration, false);
  }
  if (engine::Label* label = totalCoins.Get()) label->text = std::to_string(ShownBalance());
  Character* record = RecordOf(currentCharacter);
  if (!record) return;
  engine::Label* price = priceText.Get();
  engine::Image* tag = priceImg.Get();
  if (price) price->GetNode().SetActive(!record->isFree);
  if (tag) tag->GetNode().SetActive(!record->isFree);
  if (price && !record->isFree) price->text = std::to_string(record->price);
  // Runs only while the choice differs from the previous one; UnlockCharacter therefore switches
  // its buttons itself.
  if (currentCharacter != lastCurrentCharacter) RefreshButtons(*record);

  if (engine::Label* title = characterTitle.Get()) title->text = record->title.Now();
  const bool inUse = CharacterManager::CurrentCharacterIndex() == record->characterSequenceNumber;
  if (engine::Label* caption = selectCaption.Get()) caption->text = (inUse ? inUseText : selectText).Now();
  ShowInUse(inUse);
}

void CharacterScroller::ShowInUse(bool inUse) {
  engine::Button* button = selectButon.Get();
  auto* face = button ? button->GetComponent<engine::Image>() : nullptr;
  // A fully transparent inUseFace turns this whole look off and leaves the button as authored.
  if (!face || inUseFace.a <= 0) return;
  engine::Label* caption = selectCaption.Get();
  // Saved once, before the first change. This runs every frame, and a later capture could take the
  // in-use colours for the button's own.
  if (!selectLook_) {
    selectLook_ = ButtonLook{face->color, face->edgeColor, face->shadowColor,
                             caption ? caption->color : engine::Color::White(), face->edgeHeight};
  }
  const ButtonLook& own = *selectLook_;
  face->color = inUse ? inUseFace : own.face;
  face->edgeColor = inUse ? engine::Color::Clear() : own.edge;
  face->edgeHeight = inUse ? 0.0f : own.edgeHeight;
  face->shadowColor = inUse ? engine::Color::Clear() : own.shadow;
  if (caption) caption->color = inUse ? inUseCaption : own.caption;
  button->interactable = !inUse;
}

void CharacterScroller::RefreshButtons(const Character& record) {
  if (record.IsUnlocked()) {
    SetActive(unlockButton, false);
    SetActive(lockButton, false);
    SetActive(selectButon, true);
    return;
  }
  SetActive(selectButon, false);
  const CoinManager* coins = CoinManager::Instance();
  // A balance equal to the price is enough. Without a coin manager the lock is shown.
  const bool affordable = coins && coins->Coins() >= record.price;
  SetActive(unlockButton, affordable);
  SetActive(lockButton, !affordable);
}

void CharacterScroller::UnlockCharacter() {
  Character* record = RecordOf(currentCharacter);
  const CoinManager* coins = CoinManager::Instance();
  // Read before Unlock, which spends the coins.
  const std::int32_t before = coins ? coins->Coins() : 0;
  if (!record || !record->Unlock()) return;
  SetActive(unlockButton, false);
  SetActive(selectButon, true);
  // A short celebration, and the coins spent count away from the balance.
  if (coins && coins->Coins() < before) {
    countFrom_ = before;
    countElapsed_ = 0;
    counting_ = true;
  }
  if (unlockCelebration) {
    // Off and on again, because SetActive skips a node that is already active: a celebration still
    // showing would otherwise not restart.
    SetActive(unlockCelebration, false);
    SetActive(unlockCelebration, true);
    celebrationLeft_ = celebrationTime;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(sound->unlock);
}

void CharacterScroller::SelectCharacter() {
  engine::Node* model = currentCharacter.Get();
  if (!model) return;
  Character* record = model->GetComponent<Character>();
  if (!record) {
    engine::Log::Error("There is no Character component in this GameObject: {0}", model->Name());
    return;
  }
  // Comes after the checks, so a press that selects nothing makes no click.
  SoundManager::ButtonClickSound();
  if (CharacterManager* manager = characterManager.Get()) manager->SelectCharacter(*record);
}

}  // namespace Marrowen

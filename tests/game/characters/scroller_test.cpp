// The carousel: its layout on start, the drag threshold, the snaps of both styles, turning and turning back,
// selection through the select button, and the models as mere pictures.
#include <gmock/gmock.h>

#include <cmath>

#include "CharacterScene.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "game/board/TileInputReceiver.hpp"
#include "game/characters/EulerAngles.hpp"

namespace Marrowen {
// Read by the test framework when it names a case.
static void PrintTo(ScrollerStyle style, std::ostream* out) {
  *out << (style == ScrollerStyle::Line ? "Line" : "Circle");
}
}  // namespace Marrowen

namespace Marrowen::testing {
namespace {

using ::testing::ElementsAre;
using ScrollerTest = CharacterSceneTest;

constexpr float kPi = 3.14159265358979f;

// The shortest way round the circle between two angles.
float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), kTwoPi);
  return std::min(d, kTwoPi - d);
}

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(ScrollerTest, FiveCharactersWithStoredIndexThreePutTheFourthInFrontOfTheCircle) {
  prefs->SetInt("ORBUL_CURRENT_CHARACTER", 3);
  Load();
  EXPECT_NEAR(scroller().characterAngleSpace, 2 * kPi / 5, 1e-6);
  EXPECT_NEAR(scroller().currentAngle, 6 * kPi / 5, 1e-5);
  ASSERT_EQ(scroller().listCharacter.size(), 5u);
  EXPECT_EQ(scroller().CurrentIndex(), 3);
  const engine::Vec3 c = scroller().LocalCenter();
  for (int i = 0; i < 5; ++i) {
    const float theta = 2 * kPi / 5 * static_cast<float>(i) - 6 * kPi / 5;
    ExpectNear(model(i).LocalPosition(), c + engine::Vec3{radius * std::sin(theta), 0, -radius * std::cos(theta)},
               1e-4f, "model " + std::to_string(i));
    EXPECT_EQ(model(i).GetComponent<Character>()->characterSequenceNumber, i);
  }
  ExpectNear(model(3).LocalPosition(), c + engine::Vec3{0, 0, -radius}, 1e-4f, "the centred model");
  ExpectNear(model(3).LocalScale(), {1.5f, 1.5f, 1.5f}, 1e-5f, "the centred model's scale");
  ExpectNear(model(1).LocalScale(), {1, 1, 1}, 1e-5f, "a model away from the centre");
  // The circle is seen in perspective, the row orthographically.
  EXPECT_FALSE(scroller().characterScrollerCamera->GetComponent<engine::Camera>()->Orthographic());
}

TEST_F(ScrollerTest, TheRowLaysTheModelsOutFromTheStoredOneWhichComesForwardAndIsSeenOrthographically) {
  style = ScrollerStyle::Line;
  prefs->SetInt("ORBUL_CURRENT_CHARACTER", 1);
  Load();
  const engine::Vec3 c = scroller().LocalCenter();
  ExpectNear(model(0).LocalPosition(), c + engine::Vec3{-space, 0, 0}, 1e-5f, "model 0");
  ExpectNear(model(1).LocalPosition(), c + engine::Vec3{0, 0, forward}, 1e-5f, "model 1");
  ExpectNear(model(4).LocalPosition(), c + engine::Vec3{3 * space, 0, 0}, 1e-5f, "model 4");
  ExpectNear(model(1).LocalScale(), {1.5f, 1.5f, 1.5f}, 1e-5f, "the centred model");
  EXPECT_TRUE(scroller().characterScrollerCamera->GetComponent<engine::Camera>()->Orthographic());
}

class ThresholdTest : public CharacterSceneTest, public ::testing::WithParamInterface<ScrollerStyle> {};

TEST_P(ThresholdTest, FourPixelsDoNotMoveTheCarouselTwoMoreDo) {
  style = GetParam();
  Load();
  const engine::Vec3 before = model(1).LocalPosition();
  const float angle = scroller().currentAngle;
  Press(500);
  MoveTo(504);
  EXPECT_FALSE(scroller().hasMoved);
  ExpectNear(model(1).LocalPosition(), before, 0, "after 4 pixels");
  EXPECT_EQ(scroller().currentAngle, angle);

  // The start stayed where the press was: 6 pixels from it pass the threshold, and the carousel moves by all
  // six (a tenth of the factor per pixel), however many frames they took.
  MoveTo(506);
  EXPECT_TRUE(scroller().hasMoved);
  const float move = 6.0f / 10.0f * speedFactor;
  if (style == ScrollerStyle::Line) {
    EXPECT_NEAR(model(1).LocalPosition().x, before.x + move, 1e-6) << "dragged right, the row moves right";
  } else {
    EXPECT_LT(AngleGap(scroller().currentAngle, angle - move * scroller().characterAngleSpace / 5), 1e-6);
    EXPECT_GT(model(1).LocalPosition().x, before.x) << "dragged right, the circle turns right";
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, ThresholdTest, ::testing::Values(ScrollerStyle::Line, ScrollerStyle::Circle),
                         [](const ::testing::TestParamInfo<ScrollerStyle>& info) {
                           return info.param == ScrollerStyle::Line ? "Line" : "Circle";
                         });

struct CircleSnapCase {
  const char* name;
  float steps;  // currentAngle / characterAngleSpace at the release, of six characters
  int index;    // the model snapped to the centre
};

void PrintTo(const CircleSnapCase& c, std::ostream* out) { *out << c.name; }

class CircleSnapTest : public CharacterSceneTest, public ::testing::WithParamInterface<CircleSnapCase> {};

TEST_P(CircleSnapTest, SnapsToTheNearestStepAHalfGoingToTheEvenOne) {
  const CircleSnapCase& c = GetParam();
  for (int i = 0; i < 6; ++i) characters.push_back({"char" + std::to_string(i), 0, true});
  Load();
  // A drag that passes the threshold but moves nothing: the release snaps from the angle set here.
  scroller().scrollSpeedFactor = 0;
  const float space = scroller().characterAngleSpace;
  scroller().currentAngle = c.steps * space;
  ASSERT_EQ(scroller().currentAngle / space, c.steps) << "the case needs an exact ratio";
  Press(500);
  MoveTo(540);
  Release(540);
  EXPECT_EQ(scroller().CurrentIndex(), c.index);
  EXPECT_EQ(Playing(sound().tick), 1);
  RunUntilSnapped();
  EXPECT_LE(AngleGap(scroller().currentAngle, static_cast<float>(c.index) * space), 0.01f);
  EXPECT_TRUE(scroller().isCurrentCharacterRotating);
  EXPECT_TRUE(scroller().rotateTask.Running());
  ExpectNear(model(c.index).LocalPosition(), scroller().LocalCenter() + engine::Vec3{0, 0, -radius}, 0.03f,
             "the snapped model");
}

INSTANTIATE_TEST_SUITE_P(Cases, CircleSnapTest,
                         ::testing::Values(CircleSnapCase{"TwoAndAHalfToTwo", 2.5f, 2},
                                           CircleSnapCase{"ThreeAndAHalfToFour", 3.5f, 4},
                                           CircleSnapCase{"RoundingToTheCountToTheFirst", 5.75f, 0},
                                           CircleSnapCase{"JustAboveAStep", 1.2f, 1}),
                         [](const ::testing::TestParamInfo<CircleSnapCase>& info) { return info.param.name; });

// At 30 frames a second a step of the snap's formula is longer than the way left (its factor is above 1):
// each step is cut at the target, and the way is measured round the circle, so a snap to 2π never swings
// past it into a turn the other way round.
TEST_F(ScrollerTest, ACircleSnapOnLongFramesNeverSwingsPastItsTarget) {
  platform.SetStep(1.0 / 30.0);
  Load();
  scroller().scrollSpeedFactor = 0;
  const float space = scroller().characterAngleSpace;
  scroller().currentAngle = 4.6f * space;
  Press(500);
  MoveTo(540);
  Release(540);
  ASSERT_EQ(scroller().CurrentIndex(), 0);
  float gap = AngleGap(scroller().currentAngle, 0);
  int frames = 0;
  while (scroller().Snapping() && frames < 100) {
    platform.RunFrame();
    const float now = AngleGap(scroller().currentAngle, 0);
    EXPECT_LE(now, gap) << "frame " << frames;
    gap = now;
    ++frames;
  }
  EXPECT_LT(frames, 5);
  EXPECT_LE(gap, 0.01f);
}

TEST_F(ScrollerTest, ADragOfOneCharacterOnTheRowSnapsTheNextToTheCentreWithATick) {
  style = ScrollerStyle::Line;
  Load();
  // 150 pixels to the left move the row by 150 × 0.1 / 10 = 1.5: the next model is nearest the centre.
  Drag(600, 450);
  EXPECT_EQ(scroller().CurrentIndex(), 1);
  EXPECT_EQ(scroller().lastCurrentCharacter.Get(), &model(0));
  EXPECT_EQ(Playing(sound().tick), 1);
  RunUntilSnapped();
  const engine::Vec3 c = scroller().LocalCenter();
  ExpectNear(model(1).LocalPosition(), c + engine::Vec3{0, 0, forward}, 1e-5f, "the centred model");
  ExpectNear(model(1).LocalScale(), {1.5f, 1.5f, 1.5f}, 1e-5f, "the centred model's scale");
  ExpectNear(model(0).LocalPosition(), c + engine::Vec3{-space, 0, 0}, 1e-5f, "the one before");
  ExpectNear(model(0).LocalScale(), {1, 1, 1}, 1e-5f, "the one before");
  EXPECT_TRUE(scroller().isCurrentCharacterRotating);
}

TEST_F(ScrollerTest, ReleasingWithTheNearestAlreadyCentredTicksAndOnlyRestartsTurning) {
  style = ScrollerStyle::Line;
  prefs->SetInt("ORBUL_CURRENT_CHARACTER", 1);
  Load();
  const engine::Vec3 at = model(1).LocalPosition();
  // There and back again by the same amount: the row ends where it was.
  Press(500);
  MoveTo(506);
  EXPECT_FALSE(scroller().isCurrentCharacterRotating) << "a drag stops the turning";
  MoveTo(500);
  Release(500);
  EXPECT_EQ(scroller().CurrentIndex(), 1);
  EXPECT_EQ(Playing(sound().tick), 1);
  EXPECT_TRUE(scroller().isCurrentCharacterRotating);
  EXPECT_TRUE(scroller().rotateTask.Running());
  ExpectNear(model(1).LocalPosition(), at, 1e-6f, "the centred model");
}

TEST_F(ScrollerTest, ANewDragDuringASnapTakesOverSoTheRowEndsCentred) {
  style = ScrollerStyle::Line;
  Load();
  Drag(600, 450);
  platform.RunFrame();
  ASSERT_TRUE(scroller().Snapping());
  Drag(600, 420);
  RunUntilSnapped();
  const int centred = scroller().CurrentIndex();
  // 1.5 characters to the left, three steps of the snap back, then 0.9 more: the third model is nearest.
  EXPECT_EQ(centred, 2);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(model(i).LocalPosition().x, scroller().LocalCenter().x + space * static_cast<float>(i - centred), 1e-4)
        << "model " << i;
  }
}

TEST_F(ScrollerTest, ASnapCutShortByClosingThePanelFinishesWhenItOpensAgain) {
  style = ScrollerStyle::Line;
  Load();
  Drag(600, 450);
  platform.RunFrame();
  ASSERT_TRUE(scroller().Snapping());
  panel().SetActive(false);
  platform.RunFrames(3);
  panel().SetActive(true);
  RunUntilSnapped();
  EXPECT_NEAR(model(1).LocalPosition().x, scroller().LocalCenter().x, 1e-4);
  EXPECT_EQ(Playing(sound().tick), 1) << "the finished snap does not tick again";
  EXPECT_TRUE(scroller().isCurrentCharacterRotating);
}

TEST_F(ScrollerTest, TheCentredCharacterTurnsAndADragTurnsItBackToRestAtTheTurnBackSpeed) {
  rotateSpeed = 90;
  resetRotateSpeed = 180;
  originalRotation = {0, 30, 0};
  Load();
  engine::Node& centred = model(0);
  EXPECT_NEAR(EulerDegrees(centred.Rotation()).y, 30, 1e-3);
  platform.RunFrames(32);  // one second of turning
  EXPECT_NEAR(EulerDegrees(centred.Rotation()).y, 120, 1e-2);
  EXPECT_NEAR(EulerDegrees(model(1).Rotation()).y, 30, 1e-3) << "only the centred one turns";

  // The drag stops it; it turns back over |30 − start| / 180 seconds, evenly.
  Press(500);
  const float start = EulerDegrees(centred.Rotation()).y;
  MoveTo(540);
  EXPECT_FALSE(scroller().isCurrentCharacterRotating);
  const float duration = std::fabs(30 - start) / 180;
  const float first = EulerDegrees(centred.Rotation()).y;
  EXPECT_NEAR(first, start + (30 - start) * (static_cast<float>(kCharacterStep) / duration), 1e-2);
  platform.RunFor(duration);
  EXPECT_NEAR(EulerDegrees(centred.Rotation()).y, 30, 1e-3);
}

TEST_F(ScrollerTest, TheSelectButtonSelectsTheCentredCharacterAndShowsItInUse) {
  style = ScrollerStyle::Line;
  prefs->SetInt("PEBBLE", 1);
  characters = {{"first", 0, true}, {"pebble", 100, false}};
  Load();
  platform.RunFrame();
  EXPECT_EQ(scroller().selectCaption->text, "In use") << "with nothing stored the first one is in use";
  // In use is drawn as a state: a flat face with nothing to press.
  EXPECT_FALSE(selectButton().interactable);
  EXPECT_EQ(selectButton().GetComponent<engine::Image>()->color, scroller().inUseFace);
  EXPECT_EQ(selectButton().GetComponent<engine::Image>()->edgeHeight, 0.0f);
  Drag(600, 450);
  RunUntilSnapped();
  ASSERT_EQ(scroller().CurrentIndex(), 1);
  ASSERT_TRUE(Shown(selectButton()));
  EXPECT_EQ(scroller().selectCaption->text, "Select");
  EXPECT_TRUE(selectButton().interactable) << "a character not in use has a button to press";
  EXPECT_NE(selectButton().GetComponent<engine::Image>()->color, scroller().inUseFace);
  const int flushes = prefs->FlushCount();
  Tap(selectButton());
  EXPECT_EQ(prefs->GetInt("ORBUL_CURRENT_CHARACTER", -1), 1);
  EXPECT_GT(prefs->FlushCount(), flushes);
  EXPECT_EQ(setting().movableTileTemplate, templates()[1]);
  EXPECT_EQ(scroller().selectCaption->text, "In use");
  platform.RunFrame();
  EXPECT_FALSE(selectButton().interactable);
  EXPECT_EQ(selectButton().GetComponent<engine::Image>()->color, scroller().inUseFace);
  EXPECT_EQ(Playing(sound().clickSound), 1);
}

TEST_F(ScrollerTest, SelectingAModelWithoutACharacterRecordIsReported) {
  characters = {{"first", 0, true}, {"plain", 0, true, true, false}};
  prefs->SetInt("ORBUL_CURRENT_CHARACTER", 0);
  Load();
  scroller().currentCharacter = scroller().listCharacter[1];
  log.Clear();
  scroller().SelectCharacter();
  EXPECT_THAT(log.Lines(), ElementsAre(engine::LogLine{engine::LogLevel::Error,
                                                       "There is no Character component in this GameObject: plain"}));
  EXPECT_EQ(prefs->GetInt("ORBUL_CURRENT_CHARACTER", -1), 0);
}

// The finger's whole travel carries the carousel, however seldom its moves arrive: a move every third frame
// (touch events at a third of the frame rate) moves it as far as a move every frame.
TEST_P(ThresholdTest, TouchMovesAtAThirdOfTheFrameRateCarryTheWholeTravel) {
  style = GetParam();
  Load();
  const auto travel = [&](int framesPerMove) {
    const engine::Vec3 before = model(1).LocalPosition();
    const float angle = scroller().currentAngle;
    Press(600);
    for (float x = 588; x >= 480; x -= 12) {
      engine.GetInput().InjectPointerMove({x, 900});
      platform.RunFrames(framesPerMove);
    }
    const float moved =
        style == ScrollerStyle::Line ? model(1).LocalPosition().x - before.x : AngleGap(scroller().currentAngle, angle);
    Release(480);
    RunUntilSnapped();
    return moved;
  };
  const float everyFrame = travel(1);
  const float everyThird = travel(3);
  EXPECT_NEAR(everyThird, everyFrame, 1e-4);
  if (style == ScrollerStyle::Line) {
    EXPECT_NEAR(everyFrame, -120.0f / 10.0f * speedFactor, 1e-4);
  }
}

// Between two rest positions of the row: a model d from the centre is scaled and brought forward in
// proportion to how near it is, within half a space; beyond that it rests at the small scale.
struct BetweenCase {
  const char* name;
  float dragPixels;  // leftwards, one move per frame
  float t;           // how near the second model is to the centre: 1 at it, 0 half a space away or more
};

void PrintTo(const BetweenCase& c, std::ostream* out) { *out << c.name; }

class BetweenRestsTest : public CharacterSceneTest, public ::testing::WithParamInterface<BetweenCase> {};

TEST_P(BetweenRestsTest, ScaleAndDepthFollowTheDistanceFromTheCentre) {
  style = ScrollerStyle::Line;
  Load();
  // The row moves by a hundredth of a pixel at the factor 0.1: 50 pixels are half a space of 2 = 1.
  const BetweenCase& c = GetParam();
  Press(600);
  MoveTo(600 - c.dragPixels);
  const engine::Vec3 centre = scroller().LocalCenter();
  const float x = model(1).LocalPosition().x;
  EXPECT_NEAR(x, centre.x + space - c.dragPixels * speedFactor / 10, 1e-5);
  const float scale = 1.0f + c.t * (1.5f - 1.0f);
  ExpectNear(model(1).LocalScale(), {scale, scale, scale}, 1e-5f, "the second model's scale");
  EXPECT_NEAR(model(1).LocalPosition().z, centre.z + c.t * forward, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Offsets, BetweenRestsTest,
                         ::testing::Values(BetweenCase{"FarOff", 60, 0.0f}, BetweenCase{"HalfASpaceAway", 100, 0.0f},
                                           BetweenCase{"AQuarterSpaceAway", 150, 0.5f},
                                           BetweenCase{"AtTheCentre", 200, 1.0f}, BetweenCase{"ATenthPast", 220, 0.8f}),
                         [](const ::testing::TestParamInfo<BetweenCase>& info) { return info.param.name; });

// The row snap moves at its distance over snapTime, the same step every frame, and ends exactly centred.
TEST_F(ScrollerTest, TheRowSnapRunsAtItsDistanceOverTheSnapTime) {
  style = ScrollerStyle::Line;
  Load();
  Press(600);
  MoveTo(530);  // 0.7 to the left: the first model stays nearest, 0.7 off the centre
  const engine::Vec3 centre = scroller().LocalCenter();
  const float step = 0.7f / snapTime * static_cast<float>(kCharacterStep);
  std::vector<float> positions{model(0).LocalPosition().x};
  Release(530);
  positions.push_back(model(0).LocalPosition().x);
  for (int frame = 0; frame < 40 && scroller().Snapping(); ++frame) {
    platform.RunFrame();
    positions.push_back(model(0).LocalPosition().x);
  }
  ASSERT_FALSE(scroller().Snapping());
  // 0.7 at 0.7 / 0.3 s, 1/32 s a frame: nine whole steps, one short one to end exactly centred.
  int whole = 0, short_ = 0;
  for (std::size_t i = 1; i < positions.size(); ++i) {
    const float moved = positions[i] - positions[i - 1];
    if (std::fabs(moved - step) < 1e-5f) {
      ++whole;
    } else if (moved > 1e-6f) {
      ++short_;
      EXPECT_LT(moved, step) << "frame " << i;
    }
  }
  EXPECT_EQ(9, whole);
  EXPECT_EQ(1, short_);
  EXPECT_NEAR(positions.back(), centre.x, 1e-6);
}

// The arrow keys step to the neighbour with a snap: along the row up to its end, round the circle.
TEST_P(ThresholdTest, ArrowKeysStepToTheNeighbour) {
  style = GetParam();
  Load();
  const auto press = [&](engine::Key key) {
    engine.GetInput().InjectKeyDown(key);
    engine.GetInput().InjectKeyUp(key);
    platform.RunFrame();
    RunUntilSnapped();
  };
  press(engine::Key::Right);
  EXPECT_EQ(1, scroller().CurrentIndex());
  EXPECT_EQ(Playing(sound().tick), 1);
  press(engine::Key::Left);
  press(engine::Key::Left);
  if (style == ScrollerStyle::Line) {
    EXPECT_EQ(0, scroller().CurrentIndex()) << "the row ends at its first model";
    EXPECT_NEAR(model(0).LocalPosition().x, scroller().LocalCenter().x, 1e-4);
  } else {
    EXPECT_EQ(4, scroller().CurrentIndex()) << "round the circle to the last model";
    EXPECT_LT(AngleGap(scroller().currentAngle, 4 * scroller().characterAngleSpace), 0.02f);
  }
}

TEST_F(ScrollerTest, TheModelsAreOnTheCarouselLayerAndCanNeitherBeTappedNorCollide) {
  Load();
  const int layer = engine.Layers().NameToLayer("CharacterSelectionUI");
  ASSERT_GE(layer, 0);
  int tapped = 0;
  engine::Subscription watch = TileInputReceiver::OnATileClicked.Subscribe([&](Tile&) { ++tapped; });
  for (const auto& handle : scroller().listCharacter) {
    engine::Node& node = *handle.Get();
    EXPECT_EQ(node.Layer(), layer);
    EXPECT_EQ(node.Find("Body")->Layer(), layer);
    EXPECT_FALSE(node.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(node.GetComponent<TileInputReceiver>()->Enabled());
  }
  // Straight at the centred model through the carousel's camera.
  const auto* camera = scroller().characterScrollerCamera->GetComponent<engine::Camera>();
  const engine::Vec3 p = camera->WorldToScreenPoint(model(0).Position());
  ASSERT_GT(p.z, 0);
  platform.Tap({p.x, p.y});
  platform.RunFrame();
  EXPECT_EQ(tapped, 0);
}

}  // namespace
}  // namespace Marrowen::testing

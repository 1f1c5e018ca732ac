// The clip recorder at a fixed frame step on the headless platform, with a camera reader that hands each read
// back two frames after it started (as a pixel buffer and a fence would): the ring keeps exactly the last four
// seconds at the set rate and ends on the death's frame, a short game leaves no clip, and the encoding runs in
// slices (or on a thread) until the GIF is ready; the ring's size stays within its limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <string>

#include "ShareScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "game/board/PlayerController.hpp"
#include "game/flow/GameManager.hpp"
#include "game/share/ClipRecorder.hpp"
#include "game/share/PremiumFeaturesManager.hpp"

namespace Marrowen::testing {
namespace {

// Reads that finish two frames after they start; each frame's first pixel carries its number. With a batch,
// reads are held back until that many wait or the recorder flushes them, as a device reading several at once.
// With `honoursHold`, a recorder's hold keeps the latest reads back (the older dropped) until flushed, and a
// flush sends at most `perFlush` of them, as a device reading them where it made them.
class FakeReader {
 public:
  explicit FakeReader(engine::Engine& engine) : engine_(engine) {
    engine::CameraReader reader;
    reader.start = [this](const engine::Camera&, int width, int height) {
      engine::Bitmap frame;
      frame.width = width;
      frame.height = height;
      frame.pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
      // The number in 5 bits of red and 6 of green, as RGB565 keeps them.
      const Rgb number = FromRgb565(static_cast<std::uint16_t>(((started_ % 32) << 11) | ((started_ / 32 % 64) << 5)));
      frame.pixels[0] = number.r;
      frame.pixels[1] = number.g;
      frame.pixels[2] = number.b;
      held_.push_back({0, std::move(frame)});
      ++started_;
      if (keep_ > 0) {
        while (static_cast<int>(held_.size()) > keep_) held_.pop_front();
      } else if (static_cast<int>(held_.size()) >= batch) {
        Send(held_.size());
      }
      return true;
    };
    reader.flush = [this] { Send(keep_ > 0 ? static_cast<std::size_t>(perFlush) : held_.size()); };
    reader.hold = [this](int pictures) {
      if (!honoursHold) return;
      keep_ = pictures;
      held_.clear();
    };
    reader.take = [this](std::vector<engine::Bitmap>& out) {
      while (!pending_.empty() && pending_.front().readyAt <= frames_) {
        out.push_back(std::move(pending_.front().frame));
        pending_.pop_front();
      }
    };
    reader.inFlight = [this] { return static_cast<int>(pending_.size() + held_.size()); };
    engine.Device().SetCameraReader(std::move(reader));
  }
  ~FakeReader() { engine_.Device().SetCameraReader({}); }
  void Tick() { ++frames_; }
  int Started() const { return started_; }
  int batch = 1;
  bool honoursHold = false;
  int perFlush = 8;

 private:
  struct Pending {
    long readyAt;
    engine::Bitmap frame;
  };
  void Send(std::size_t count) {
    for (; count > 0 && !held_.empty(); --count) {
      pending_.push_back({frames_ + 2, std::move(held_.front().frame)});
      held_.pop_front();
    }
  }

  engine::Engine& engine_;
  std::deque<Pending> pending_;
  std::deque<Pending> held_;
  long frames_ = 0;
  int started_ = 0;
  int keep_ = 0;
};

// The number a frame of the ring carries.
int NumberOf(const std::uint16_t* frame) {
  const Rgb c = FromRgb565(frame[0]);
  return (c.r >> 3) + 32 * (c.g >> 2);
}

class ClipRecorderTest : public ShareSceneTest {
 public:
  void SetUp() override {
    Load();
    engine.GetScene().CreateNode("Camera").AddComponent<engine::Camera>().isMain = true;
    recorder = ClipRecorder::Instance();
    ASSERT_NE(nullptr, recorder);
    recorder->useThread = false;
    recorder->sliceMilliseconds = 0;  // one step a frame
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      reader.Tick();
      platform.RunFrame();
    }
  }
  void Play(double seconds) {
    GameManager::GameStateChanged.Raise(GameState::Playing, GameState::Prepare);
    Frames(static_cast<int>(seconds * 30));
  }

  FakeReader reader{engine};
  ClipRecorder* recorder = nullptr;
};

TEST_F(ClipRecorderTest, TheRingKeepsExactlyTheLastFourSecondsEndingOnTheDeath) {
  Play(10);
  EXPECT_EQ(ClipState::Recording, recorder->State());
  // 12.5 reads a second (the first at once).
  EXPECT_NEAR(126, reader.Started(), 1);
  const ClipRing& ring = recorder->Ring();
  EXPECT_EQ(50u, ring.Capacity());
  EXPECT_LE(ring.Bytes(), ClipRing::kMaxBytes);

  PlayerController::PlayerDied.Raise();
  const int deathRead = reader.Started() - 1;
  EXPECT_EQ(ClipState::Finishing, recorder->State());
  Frames(3);  // the last reads arrive, then the encoding starts
  ASSERT_EQ(ClipState::Encoding, recorder->State());
  const std::shared_ptr<const ClipFrames> clip = recorder->Clip();
  ASSERT_NE(nullptr, clip);
  ASSERT_EQ(50u, clip->frames.size());
  EXPECT_EQ(8, clip->delayCentiseconds);
  for (std::size_t i = 0; i < clip->frames.size(); ++i) {
    EXPECT_EQ(deathRead - 49 + static_cast<int>(i), NumberOf(clip->frames[i].data())) << "frame " << i;
  }
  // Nothing is read once the game is over.
  const int reads = reader.Started();
  int frames = 0;
  while (recorder->State() == ClipState::Encoding && frames < 2000) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(ClipState::Ready, recorder->State());
  EXPECT_GT(frames, 1) << "the encoding is spread over frames";
  EXPECT_EQ(reads, reader.Started());
  EXPECT_FALSE(recorder->Gif().empty());
  EXPECT_FLOAT_EQ(1.0f, recorder->Progress());

  // The next game drops the old clip and records anew.
  Play(0.5);
  EXPECT_EQ(ClipState::Recording, recorder->State());
  EXPECT_EQ(nullptr, recorder->Clip());
}

TEST_F(ClipRecorderTest, ReadsHeldBackInBatchesStillEndTheClipOnTheDeath) {
  reader.batch = 4;
  Play(1);
  // A batch arrives at once but goes into the ring a frame at a time.
  std::size_t held = recorder->Ring().Count();
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    EXPECT_LE(recorder->Ring().Count(), held + 1) << "frame " << frame;
    held = recorder->Ring().Count();
  }
  EXPECT_GT(held, 12u);
  Frames(7 * 30);
  PlayerController::PlayerDied.Raise();
  const int deathRead = reader.Started() - 1;
  Frames(4);  // the held reads are flushed, arrive, and the encoding starts
  ASSERT_EQ(ClipState::Encoding, recorder->State());
  const std::shared_ptr<const ClipFrames> clip = recorder->Clip();
  ASSERT_NE(nullptr, clip);
  ASSERT_EQ(50u, clip->frames.size());
  for (std::size_t i = 0; i < clip->frames.size(); ++i) {
    EXPECT_EQ(deathRead - 49 + static_cast<int>(i), NumberOf(clip->frames[i].data())) << "frame " << i;
  }
}

TEST_F(ClipRecorderTest, ReadsKeptWhereTheyWereMadeArriveAfterTheDeathAndEndTheClipThere) {
  reader.honoursHold = true;
  Play(10);
  EXPECT_EQ(0u, recorder->Ring().Count()) << "nothing is read back in play";
  EXPECT_EQ(50, engine.Device().CameraReadsInFlight()) << "the last four seconds are kept";
  PlayerController::PlayerDied.Raise();
  const int deathRead = reader.Started() - 1;
  // Eight a frame arrive, two frames after they are asked for: more frames than a wait for the last reads
  // would allow if it did not count from the last arrival.
  int frames = 0;
  while (recorder->State() == ClipState::Finishing && frames < 30) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(ClipState::Encoding, recorder->State());
  EXPECT_GT(frames, 7);
  const std::shared_ptr<const ClipFrames> clip = recorder->Clip();
  ASSERT_NE(nullptr, clip);
  ASSERT_EQ(50u, clip->frames.size());
  for (std::size_t i = 0; i < clip->frames.size(); ++i) {
    EXPECT_EQ(deathRead - 49 + static_cast<int>(i), NumberOf(clip->frames[i].data())) << "frame " << i;
  }
  EXPECT_EQ(0, engine.Device().CameraReadsInFlight());
}

TEST_F(ClipRecorderTest, ThePanelsPlayerShowsTheClipInsideItsFrameOnScreensOfEveryShape) {
  for (const engine::Vec2 screen : {engine::Vec2{390, 844}, engine::Vec2{844, 390}, engine::Vec2{600, 600}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    platform.SetScreenSize(screen);
    Play(1.5);
    PlayerController::PlayerDied.Raise();
    Frames(3);
    Open(nullptr);
    Frames(3);
    const auto* picture = panel.controller->clipImage->GetComponent<engine::RectTransform>();
    const engine::Vec2 frame = panel.controller->ContainerRT()->Size();
    const engine::Vec2 size = picture->Size();
    ASSERT_TRUE(panel.controller->clipImage->GetNode().ActiveInHierarchy());
    EXPECT_LE(size.x, frame.x + 0.01f);
    EXPECT_LE(size.y, frame.y + 0.01f);
    // As large as the frame holds it, at the clip's own shape.
    EXPECT_TRUE(std::abs(size.x - frame.x) < 0.01f || std::abs(size.y - frame.y) < 0.01f);
    const ClipFrames& clip = *recorder->Clip();
    EXPECT_NEAR(static_cast<float>(clip.width) / static_cast<float>(clip.height), size.x / size.y, 0.01f);
    Close();
    Frames(1);
  }
}

TEST_F(ClipRecorderTest, AGameShorterThanASecondLeavesNoClip) {
  Play(0.6);
  PlayerController::PlayerDied.Raise();
  Frames(4);
  EXPECT_EQ(ClipState::None, recorder->State());
  EXPECT_EQ(nullptr, recorder->Clip());
}

TEST_F(ClipRecorderTest, OnAThreadTheClipIsMadeToo) {
  recorder->useThread = true;
  Play(2);
  PlayerController::PlayerDied.Raise();
  Frames(3);
  for (int frames = 0; recorder->State() == ClipState::Encoding && frames < 100000; ++frames) Frames(1);
  EXPECT_EQ(ClipState::Ready, recorder->State());
  // Every read of the two seconds, the death's included.
  EXPECT_EQ(static_cast<std::size_t>(reader.Started()), recorder->Clip()->frames.size());
}

TEST_F(ClipRecorderTest, WithThePremiumFeaturesOffNothingIsRecorded) {
  PremiumFeaturesManager::Instance()->enablePremiumFeatures = false;
  Play(2);
  EXPECT_EQ(ClipState::None, recorder->State());
  EXPECT_EQ(0, reader.Started());
}

TEST(ClipRing, KeepsWithinItsMemoryForEveryScreenShape) {
  const struct {
    int width, height;
  } screens[] = {{1080, 1920}, {390, 844}, {1170, 2532}, {1280, 720}, {1920, 1080}, {600, 600}, {100, 4000}};
  for (const auto& screen : screens) {
    int w = 0, h = 0;
    ClipRing::ClipSize(screen.width, screen.height, 288, 50, w, h);
    EXPECT_LE(static_cast<std::size_t>(w) * h * 2 * 50, ClipRing::kMaxBytes) << screen.width << "x" << screen.height;
    EXPECT_LE(w, 288);
    EXPECT_NEAR(static_cast<double>(h) / w, static_cast<double>(screen.height) / screen.width, 0.02);
    if (screen.height <= 2 * screen.width) {
      EXPECT_GE(w, 270) << screen.width << "x" << screen.height;
    }
  }
  ClipRing ring;
  ring.Reset(4, 2, 3);
  engine::Bitmap wrong;
  wrong.width = 2;
  wrong.height = 2;
  wrong.pixels.assign(16, 0);
  EXPECT_FALSE(ring.Push(wrong));
  EXPECT_EQ(0u, ring.Count());
}

TEST(ClipRing, TakesFramesAsRgba8AndAsTheRgb565ItKeeps) {
  ClipRing ring;
  ring.Reset(2, 1, 3);
  engine::Bitmap rgba;
  rgba.width = 2;
  rgba.height = 1;
  rgba.pixels = {255, 0, 0, 255, 16, 130, 200, 255};
  ASSERT_TRUE(ring.Push(rgba));
  const std::uint16_t converted[2] = {ToRgb565(255, 0, 0), ToRgb565(16, 130, 200)};
  EXPECT_EQ(converted[0], ring.Frame(0)[0]);
  EXPECT_EQ(converted[1], ring.Frame(0)[1]);
  // Made by the GPU already: kept as it comes.
  engine::Bitmap packed;
  packed.width = 2;
  packed.height = 1;
  packed.format = engine::PixelFormat::RGB565;
  const std::uint16_t values[2] = {0xF81F, 0x07E0};
  packed.pixels.resize(sizeof values);
  std::memcpy(packed.pixels.data(), values, sizeof values);
  ASSERT_TRUE(ring.Push(packed));
  EXPECT_EQ(values[0], ring.Frame(1)[0]);
  EXPECT_EQ(values[1], ring.Frame(1)[1]);
  // Of another size in bytes, or single-channel: refused.
  packed.pixels.pop_back();
  EXPECT_FALSE(ring.Push(packed));
  engine::Bitmap single;
  single.width = 2;
  single.height = 1;
  single.format = engine::PixelFormat::R8;
  single.pixels = {1, 2};
  EXPECT_FALSE(ring.Push(single));
  EXPECT_EQ(2u, ring.Count());
}

}  // namespace
}  // namespace Marrowen::testing

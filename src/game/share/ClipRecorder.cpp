#include "game/share/ClipRecorder.hpp"

#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/board/PlayerController.hpp"
#include "game/flow/GameManager.hpp"
#include "game/instances/SharedInstance.hpp"
#include "game/share/PremiumFeaturesManager.hpp"
#include "game/share/ScreenshotSharer.hpp"

namespace Marrowen {

namespace {
constexpr int kMaxFinishingFrames = 10;  // frames without a read arriving before encoding without the rest
constexpr std::size_t kMaxWaiting = 4;   // arrived frames not yet in the ring, at most
}  // namespace

// The encoder and what the frame loop reads of it. On a thread the worker alone steps the encoder until done
// (or cancelled) and publishes `done` last; the frame loop reads the bytes only after seeing it.
struct ClipRecorder::Job {
  explicit Job(std::shared_ptr<const ClipFrames> frames) : encoder(std::move(frames)) {}
  GifClipEncoder encoder;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::atomic<float> progress{0};

  void StepOnce() {
    if (encoder.Step()) done.store(true, std::memory_order_release);
    progress.store(encoder.Progress(), std::memory_order_relaxed);
  }
};

ClipRecorder* ClipRecorder::Instance() { return SharedInstance<ClipRecorder>::Get(); }

void ClipRecorder::OnCreate() { SharedInstance<ClipRecorder>::Register(*this, DuplicateRemoval::AtEndOfFrame); }

void ClipRecorder::OnEnable() {
  playerDied_ = PlayerController::PlayerDied.Subscribe([this] { PlayerController_PlayerDied(); });
  gameStateChanged_ = GameManager::GameStateChanged.Subscribe(
      [this](GameState newState, GameState oldState) { GameManager_GameStateChanged(newState, oldState); });
}

void ClipRecorder::OnDisable() {
  playerDied_.Reset();
  gameStateChanged_.Reset();
}

void ClipRecorder::OnDestroy() { StopEncoding(); }

std::size_t ClipRecorder::Capacity() const {
  return static_cast<std::size_t>(std::max(1L, std::lround(framesPerSecond * seconds)));
}

float ClipRecorder::Progress() const {
  if (state_ == ClipState::Ready) return 1;
  return job_ ? job_->progress.load(std::memory_order_relaxed) : 0;
}

const std::vector<std::uint8_t>& ClipRecorder::Gif() const {
  static const std::vector<std::uint8_t> kNone;
  return state_ == ClipState::Ready && job_ ? job_->encoder.Bytes() : kNone;
}

bool ClipRecorder::Allowed() const {
  const PremiumFeaturesManager* premium = PremiumFeaturesManager::Instance();
  const ScreenshotSharer* sharer = ScreenshotSharer::Instance();
  return premium && premium->enablePremiumFeatures && !(sharer && sharer->disableSharing) &&
         GetEngine().Device().CanReadCameras();
}

void ClipRecorder::GameManager_GameStateChanged(GameState newState, GameState) {
  if (newState == GameState::Playing && state_ != ClipState::Recording) StartRecording();
}

void ClipRecorder::StartRecording() {
  StopEncoding();
  clip_.reset();
  job_.reset();
  arrived_.clear();
  waiting_.clear();
  state_ = ClipState::None;
  if (!Allowed()) return;
  const engine::Vec2 screen = GetEngine().ScreenSize();
  int w = 0, h = 0;
  ClipRing::ClipSize(static_cast<int>(screen.x), static_cast<int>(screen.y), width, Capacity(), w, h);
  // A device that can keeps the copies where it made them until the game ends: nothing is read back in play.
  GetEngine().Device().HoldCameraReads(static_cast<int>(Capacity()));
  if (ring_.Width() != w || ring_.Height() != h || ring_.Capacity() != Capacity()) {
    ring_.Reset(w, h, Capacity());
  } else {
    ring_.Clear();
  }
  // The first frame is read at once.
  sinceCapture_ = 1.0f / framesPerSecond;
  state_ = ClipState::Recording;
}

void ClipRecorder::PlayerController_PlayerDied() {
  if (state_ != ClipState::Recording) return;
  // The frame of the death is the clip's last.
  Record();
  finishingFrames_ = 0;
  state_ = ClipState::Finishing;
}

void ClipRecorder::Record() {
  engine::Engine& engine = GetEngine();
  // The main camera found before, while it stays so: finding it walks the whole scene.
  const engine::Camera* camera = camera_.Get();
  if (!camera || !camera->isMain || !camera->IsActiveAndEnabled()) {
    camera_ = engine::Camera::Main(engine.GetScene());
    camera = camera_.Get();
  }
  if (!camera) return;
  engine.Device().StartCameraRead(*camera, ring_.Width(), ring_.Height());
}

std::size_t ClipRecorder::Collect(bool all) {
  arrived_.clear();
  GetEngine().Device().TakeCameraReads(arrived_);
  const std::size_t arrived = arrived_.size();
  for (engine::Bitmap& frame : arrived_) waiting_.push_back(std::move(frame));
  arrived_.clear();
  // Reads may arrive several at once (a device that reads them together): one a frame goes into the ring, so
  // that no frame converts them all, unless more wait than one such batch; all of them once the game is over.
  for (int pushed = 0; !waiting_.empty() && (all || pushed < 1 || waiting_.size() > kMaxWaiting); ++pushed) {
    ring_.Push(waiting_.front());
    waiting_.pop_front();
  }
  return arrived;
}

void ClipRecorder::OnUpdate() {
  switch (state_) {
    case ClipState::Recording: {
      Collect(false);
      if (!Allowed()) {
        state_ = ClipState::None;
        waiting_.clear();
        ring_.Clear();
        GetEngine().Device().HoldCameraReads(0);
        break;
      }
      const float interval = 1.0f / framesPerSecond;
      sinceCapture_ += GetEngine().GetTime().UnscaledDeltaTime();
      if (sinceCapture_ >= interval) {
        // A long frame reads once, not many times over.
        sinceCapture_ = std::fmod(sinceCapture_, interval);
        Record();
      }
      break;
    }
    case ClipState::Finishing:
      // Nothing more is recorded: the reads a device holds back to take several at once go now (each frame,
      // as the frame of the death is copied when the window draws it, and a device reads only so many at once).
      // The wait ends once none is under way, or after so many frames without one arriving.
      GetEngine().Device().FlushCameraReads();
      if (Collect(true) > 0) finishingFrames_ = 0;
      if (GetEngine().Device().CameraReadsInFlight() == 0 || ++finishingFrames_ >= kMaxFinishingFrames) {
        GetEngine().Device().HoldCameraReads(0);
        StartEncoding();
      }
      break;
    case ClipState::Encoding:
      if (!useThread && job_) {
        const auto start = std::chrono::steady_clock::now();
        do {
          job_->StepOnce();
        } while (!job_->done.load(std::memory_order_relaxed) &&
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() <
                     sliceMilliseconds);
      }
      if (job_ && job_->done.load(std::memory_order_acquire)) {
        if (worker_.joinable()) worker_.join();
        state_ = job_->encoder.Bytes().empty() ? ClipState::Failed : ClipState::Ready;
        if (state_ == ClipState::Failed) engine::Log::Warning("The animated clip could not be made.");
      }
      break;
    default:
      break;
  }
}

void ClipRecorder::StartEncoding() {
  const auto needed = static_cast<std::size_t>(std::ceil(minimumSeconds * framesPerSecond));
  if (ring_.Count() < std::max<std::size_t>(needed, 1)) {
    state_ = ClipState::None;
    ring_.Clear();
    return;
  }
  clip_ = std::make_shared<const ClipFrames>(ring_.Copy(static_cast<int>(std::lround(100.0f / framesPerSecond))));
  ring_.Clear();
  job_ = std::make_shared<Job>(clip_);
  state_ = ClipState::Encoding;
  if (useThread) {
    try {
      worker_ = std::thread([job = job_] {
        while (!job->cancel.load(std::memory_order_relaxed) && !job->done.load(std::memory_order_relaxed)) {
          job->StepOnce();
        }
        job->done.store(true, std::memory_order_release);
      });
    } catch (const std::system_error& e) {
      // No thread to be had (none on this platform, or the system refused one): the frames encode it in slices.
      engine::Log::Warning("ClipRecorder: no thread for the encoding ({0}); encoding between frames", e.what());
      useThread = false;
    }
  }
}

void ClipRecorder::StopEncoding() {
  if (job_) job_->cancel.store(true, std::memory_order_relaxed);
  if (worker_.joinable()) worker_.join();
}

}  // namespace Marrowen

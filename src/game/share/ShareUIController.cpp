/*
 * Runs the share panel: it shows either a still picture or a looping clip and hands the chosen one
 * to the device as a file. ImageType decides which path is taken in loading, updating and sharing.
 * The still picture is fitted once per load, whereas the clip is polled from ClipRecorder each
 * update, since it may still be in the making. Both share paths build a file and end in Hand,
 * which adds the message, calls the device, logs the result and raises Shared.
 */
#include "game/share/ShareUIController.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/PngFile.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/share/ClipRecorder.hpp"
#include "game/share/ScreenshotSharer.hpp"
#include "game/share/ShareCard.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

namespace {

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}

// Gives a rectangle a layout size, whatever its anchors.
void SetSize(engine::RectTransform& rect, engine::Vec2 size) {
  // Size() minus sizeDelta is what the anchors contribute, and only the difference to the wanted
  // size is added. With a sizeDelta of -20 and a size of 300, asking for 500 gives 180, and the
  // anchors' 320 makes up the rest.
  const engine::Vec2 now = rect.Size();
  rect.sizeDelta = {rect.sizeDelta.x + size.x - now.x, rect.sizeDelta.y + size.y - now.y};
}

// Also keeps zero out of the divisions by width and height in LoadStaticImage.
bool Showable(const std::shared_ptr<const CapturedImage>& image) {
  return image && image->Width() > 0 && image->Height() > 0;
}

// Whether the recorder is making a clip that is not there yet.
bool ClipBeingMade(const ClipRecorder* recorder) {
  return recorder && (recorder->State() == ClipState::Finishing || recorder->State() == ClipState::Encoding);
}

}  // namespace

void ShareUIController::OnCreate() {
  if (engine::Button* button = gifButton.Get()) gifButtonImage_ = button->GetComponent<engine::Image>();
  if (engine::Button* button = pngButton.Get()) pngButtonImage_ = button->GetComponent<engine::Image>();
  if (engine::Node* frame = container.Get()) containerRT_ = frame->GetComponent<engine::RectTransform>();
  // The picture and the clip player start at the frame's size, which LoadStaticImage then takes as
  // the size to fit a first picture into.
  if (engine::RectTransform* frame = containerRT_.Get()) {
    const engine::Vec2 size = frame->Size();
    if (engine::Image* image = staticImage.Get()) {
      if (auto* rect = image->GetComponent<engine::RectTransform>()) SetSize(*rect, size);
    }
    if (engine::Node* player = clipPlayer.Get()) {
      if (auto* rect = player->GetComponent<engine::RectTransform>()) SetSize(*rect, size);
    }
  }
  SetActive(modal, false);
  SetActive(noImageMsg, false);
  SetActive(noClipMsg, false);
  SetActive(statusbar, false);
  SetActive(giphyLogo, false);
  SetActive(toolbar, true);
}

void ShareUIController::OnEnable() {
  // Keeps UpdateClip idle until the clip task has run its one-frame wait. A still picture is read
  // from ImgTex right here, so one assigned later appears only when LoadStaticImage runs again.
  clipShowing_ = false;
  if (ImageType == ImageFormat::GIF) {
    LoadAnimatedClip(clipStartDelay);
  } else {
    LoadStaticImage();
  }
}

void ShareUIController::OnUpdate() {
  if (engine::Image* image = gifButtonImage_.Get()) {
    image->color = ImageType == ImageFormat::GIF ? buttonEnableColor : buttonDisableColor;
  }
  if (engine::Image* image = pngButtonImage_.Get()) {
    image->color = ImageType == ImageFormat::PNG ? buttonEnableColor : buttonDisableColor;
  }
  // Runs before the button is set, and the button is set anew each update, so Share follows the
  // recorder's state without any event.
  if (ImageType == ImageFormat::GIF) UpdateClip();
  // Without a sharing service Share only logs the notice, whatever is ready.
  if (engine::Button* button = shareButton.Get()) {
    button->interactable = !GetEngine().Device().CanShareFiles() || ReadyToShare();
  }
}

bool ShareUIController::ReadyToShare() const {
  if (ImageType == ImageFormat::PNG) return Showable(ImgTex);
  const ClipRecorder* recorder = ClipRecorder::Instance();
  return recorder && recorder->State() == ClipState::Ready;
}

void ShareUIController::LoadStaticImage() {
  engine::Image* image = staticImage.Get();
  if (!Showable(ImgTex)) {
    SetActive(noImageMsg, true);
  } else {
    SetActive(noImageMsg, false);
    if (engine::RectTransform* rect = image ? image->GetComponent<engine::RectTransform>() : nullptr) {
      const auto width = static_cast<float>(ImgTex->Width());
      const auto height = static_cast<float>(ImgTex->Height());
      const engine::Vec2 size = rect->Size();
      // The factor must be taken before SetSize changes the widget. For a 1080 × 1350 picture in a
      // widget 400 wide at scale 1, AutoHeight gives 0.37, so it is drawn 400 × 500. Loading it
      // again finds a size of 1080, gives a factor of 1 and leaves the scale alone; a 540 wide
      // picture then gives 2, and is again drawn 400 wide.
      const float factor = scaleMode == ScaleMode::AutoWidth ? size.y / height : size.x / width;
      image->sprite = ImgTex->TextureName();
      SetSize(*rect, {width, height});
      engine::Node& node = image->GetNode();
      const engine::Vec3 scale = node.LocalScale();
      node.SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
      const float drawnScale = scale.x * factor;
      // The radius is scaled along with the widget, so it is divided by the scale first: 20 at a
      // scale of 0.37 is set as 54. A scale of 0 would divide by zero.
      image->cornerRadius = drawnScale > 0 ? pictureCornerRadius / drawnScale : 0;
      ScaleContainer(width / height);
    }
  }
  // Stops UpdateClip, which would otherwise switch the bars and messages for the clip.
  clipShowing_ = false;
  SetActive(clipPlayer, false);
  SetActive(statusbar, false);
  SetActive(toolbar, true);
  if (image) image->GetNode().SetActive(true);
}

void ShareUIController::ScaleContainer(float aspect) {
  engine::RectTransform* frame = containerRT_.Get();
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!frame || !(aspect > 0)) return;
  const engine::Vec2 size = frame->Size();
  if (scaleMode == ScaleMode::AutoHeight) {
    // A frame 400 wide with an aspect of 0.8 becomes 500 high.
    SetSize(*frame, {size.x, size.x / aspect});
  } else {
    SetSize(*frame, {size.y * aspect, size.y});
  }
}

void ShareUIController::LoadAnimatedClip(float) { StartTask(CRLoadAnimatedClip()); }

engine::Task ShareUIController::CRLoadAnimatedClip() {
  if (engine::Image* image = staticImage.Get()) image->GetNode().SetActive(false);
  SetActive(clipPlayer, true);
  if (engine::Image* image = clipImage.Get()) image->GetNode().SetActive(false);
  // Forgetting the clip makes UpdateClip treat even the same one as new, so it plays from its
  // first frame.
  clip_.reset();
  clipFrame_ = -1;
  co_await engine::NextFrame();
  if (ImageType != ImageFormat::GIF) co_return;  // switched back meanwhile
  clipShowing_ = true;
  UpdateClip();
}

// Brings the player in line with the recorder: a message when there is no clip, progress while one
// is being made, and the running frames once it is there. Called from the clip task and then on
// each update in GIF mode.
void ShareUIController::UpdateClip() {
  if (!clipShowing_) return;
  const ClipRecorder* recorder = ClipRecorder::Instance();
  const std::shared_ptr<const ClipFrames> clip = recorder ? recorder->Clip() : nullptr;
  const bool making = ClipBeingMade(recorder);
  // The no-clip message only when there is none, not while one is being made.
  SetActive(noClipMsg, !clip && !making);
  SetActive(statusbar, making);
  SetActive(toolbar, !making);
  if (making) {
    // The recorder cannot be null here, because ClipBeingMade answers false for null.
    const float progress = recorder->Progress();
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(progress);
    if (engine::Label* text = statusText.Get()) {
      // Truncated, so 0.999 shows as 99% and 100% appears only when the progress is full.
      const int percent = static_cast<int>(progress * 100.0f);
      const bool chinese = GameLanguage::Current() == Language::Chinese;
      text->text = (chinese ? "正在制作动图… " : "Making the clip… ") + std::to_string(percent) + "%";
    }
  }
  // A clip without frames is treated as none, which also keeps the modulo below from dividing by
  // zero.
  if (!clip || clip->frames.empty()) {
    if (engine::Image* image = clipImage.Get()) image->GetNode().SetActive(false);
    clip_.reset();
    clipFrame_ = -1;
    return;
  }
  // Clips are told apart by pointer: another object means another clip, so the time and frame
  // start over and the picture is fitted again.
  if (clip != clip_) {
    clip_ = clip;
    clipTime_ = 0;
    clipFrame_ = -1;
    if (engine::Image* image = clipImage.Get()) {
      image->GetNode().SetActive(true);
      if (auto* rect = image->GetComponent<engine::RectTransform>()) {
        // The clip as large as the frame holds it at its own shape: a tall phone's clip is narrower than the
        // frame, rather than running out of it over the panel's title.
        const engine::Vec2 frame = containerRT_ ? containerRT_->Size() : rect->Size();
        // The smaller ratio wins. A 270 × 480 clip in a 400 × 500 frame has ratios of 1.48 and
        // 1.04, so it is shown at about 281 × 500.
        const float fit =
            std::min(frame.x / static_cast<float>(clip->width), frame.y / static_cast<float>(clip->height));
        SetSize(*rect, {fit * static_cast<float>(clip->width), fit * static_cast<float>(clip->height)});
      }
    }
  } else {
    // Unscaled time keeps the clip at its own rate when the game's time is slowed or stopped.
    clipTime_ += GetEngine().GetTime().UnscaledDeltaTime();
  }
  // A delay of 0 counts as one hundredth of a second, since the time is divided by it.
  const float delay = static_cast<float>(std::max(clip->delayCentiseconds, 1)) / 100.0f;
  const int frames = static_cast<int>(clip->frames.size());
  // With 8 frames of 10 hundredths each, 1.05 seconds gives 10 whole steps, and 10 % 8 shows frame
  // 2.
  const int index = static_cast<int>(clipTime_ / delay) % frames;
  // The pixels are converted and uploaded only when the frame changes; -1 matches no index, so a
  // new clip's first frame is drawn at once.
  if (index != clipFrame_) ShowClipFrame(index);
}

// Expands one frame from 16-bit colour to opaque RGBA and puts it into the clip's texture. clip_
// must be set and `index` must lie within its frames. A 270 × 480 frame holds 129,600 values and
// becomes 518,400 bytes.
void ShareUIController::ShowClipFrame(int index) {
  const std::vector<std::uint16_t>& frame = clip_->frames[static_cast<std::size_t>(index)];
  engine::Bitmap pixels;
  pixels.width = clip_->width;
  pixels.height = clip_->height;
  pixels.format = engine::PixelFormat::RGBA8;
  pixels.pixels.resize(frame.size() * 4);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const Rgb c = FromRgb565(frame[i]);
    pixels.pixels[i * 4] = c.r;
    pixels.pixels[i * 4 + 1] = c.g;
    pixels.pixels[i * 4 + 2] = c.b;
    pixels.pixels[i * 4 + 3] = 255;
  }
  if (!clipPicture_) clipPicture_ = std::make_shared<CapturedImage>(kClipTexture);
  clipPicture_->CopyFrom(pixels, GetEngine().Textures());
  if (engine::Image* image = clipImage.Get()) image->sprite = kClipTexture;
  clipFrame_ = index;
}

void ShareUIController::SwitchFormat() {
  if (ImageType == ImageFormat::GIF) {
    ImageType = ImageFormat::PNG;
    LoadStaticImage();
  } else {
    // Set before loading, because the clip task checks ImageType after its wait and gives up when
    // it is not GIF.
    ImageType = ImageFormat::GIF;
    LoadAnimatedClip(clipStartDelay);
  }
}

void ShareUIController::Share() {
  if (ImageType == ImageFormat::PNG) {
    SharePNG();
  } else {
    ShareGIF();
  }
}

// The fields are padded with zeros, so names of the same extension sort by time. With a
// three-letter extension the name has 25 characters, well within the buffer; snprintf would cut a
// longer one.
std::string ShareUIController::ShareFileName(const char* extension) const {
  const engine::CivilTime now = GetEngine().GetClock().Now().ToCivil();
  char name[64];
  std::snprintf(name, sizeof name, "Orbul-%04d%02d%02d-%02d%02d%02d.%s", now.year, now.month, now.day, now.hour,
                now.minute, now.second, extension);
  return name;
}

// Takes the file by value, as it still has to add the text. Without a sharer the message is empty
// and the score 0. Shared is raised for failures too, so listeners have to look at the outcome.
void ShareUIController::Hand(engine::SharedFile file) {
  const ScreenshotSharer* sharer = ScreenshotSharer::Instance();
  const std::string message = sharer ? sharer->shareMessage : std::string();
  const ScoreOfGame score = sharer ? sharer->LastGame() : ScoreOfGame{};
  file.text = ShareMessageFor(GameLanguage::Current(), message, score.score);
  const engine::ShareResult result = GetEngine().Device().ShareFile(file);
  LogShareResult(file.name, result);
  Shared.Raise(result.outcome, result.where);
}

void ShareUIController::SharePNG() {
  if (!Showable(ImgTex)) {
    engine::Log::Info("SharePNG failed: no captured screenshot.");
    return;
  }
  engine::Engine& engine = GetEngine();
  if (!engine.Device().CanShareFiles()) {
    engine::Log::Info("Sharing feature requires Quillet plugin.");
    return;
  }
  engine::SharedFile file;
  file.name = ShareFileName("png");
  file.mimeType = "image/png";
  const ScreenshotSharer* sharer = ScreenshotSharer::Instance();
  // The card's PNG is made when the card is; any other picture now.
  if (sharer && ImgTex == sharer->ShareCardImage && !sharer->ShareCardPng.empty()) {
    file.bytes = sharer->ShareCardPng;
  } else {
    file.bytes = engine::EncodePng(ImgTex->Pixels());
  }
  Hand(std::move(file));
}

void ShareUIController::ShareGIF() {
  const ClipRecorder* recorder = ClipRecorder::Instance();
  if (!GetEngine().Device().CanShareFiles()) {
    engine::Log::Info("Sharing feature requires Quillet plugin.");
    return;
  }
  // The same test as ReadyToShare, repeated because this method can be called without the button.
  if (!recorder || recorder->State() != ClipState::Ready) {
    engine::Log::Info("ShareGIF failed: no animated clip.");
    return;
  }
  engine::SharedFile file;
  file.name = ShareFileName("gif");
  file.mimeType = "image/gif";
  file.bytes = recorder->Gif();
  Hand(std::move(file));
}

// `where` is used for two outcomes only: the path of a saved file and the reason of a failure.
// Failure is the one outcome logged as a warning.
void ShareUIController::LogShareResult(const std::string& name, const engine::ShareResult& result) {
  switch (result.outcome) {
    case engine::ShareOutcome::Unavailable:
      engine::Log::Info("Sharing feature requires Quillet plugin.");
      break;
    case engine::ShareOutcome::SheetOpened:
      engine::Log::Info("Handed {0} to the device's share sheet.", name);
      break;
    case engine::ShareOutcome::Downloaded:
      engine::Log::Info("Downloaded {0}.", name);
      break;
    case engine::ShareOutcome::Saved:
      engine::Log::Info("Saved {0} as {1}", name, result.where);
      break;
    case engine::ShareOutcome::Failed:
      engine::Log::Warning("Could not share {0}: {1}", name, result.where);
      break;
  }
}

// While a clip is being made in GIF mode, the next UpdateClip puts the status bar back.
void ShareUIController::ShowToolbar() {
  SetActive(toolbar, true);
  SetActive(statusbar, false);
}

}  // namespace Marrowen

#include "game/share/ShareUIController.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/PngFile.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/storage/Files.hpp"
#include "game/share/ScreenshotFile.hpp"
#include "game/share/ScreenshotSharer.hpp"

namespace Marrowen {

namespace {

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}

// Gives a rectangle a layout size, whatever its anchors.
void SetSize(engine::RectTransform& rect, engine::Vec2 size) {
  const engine::Vec2 now = rect.Size();
  rect.sizeDelta = {rect.sizeDelta.x + size.x - now.x, rect.sizeDelta.y + size.y - now.y};
}

bool Showable(const std::shared_ptr<const CapturedImage>& image) {
  return image && image->Width() > 0 && image->Height() > 0;
}

}  // namespace

void ShareUIController::OnCreate() {
  if (engine::Button* button = gifButton.Get()) gifButtonImage_ = button->GetComponent<engine::Image>();
  if (engine::Button* button = pngButton.Get()) pngButtonImage_ = button->GetComponent<engine::Image>();
  if (engine::Node* frame = container.Get()) containerRT_ = frame->GetComponent<engine::RectTransform>();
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
      const float factor = scaleMode == ScaleMode::AutoWidth ? size.y / height : size.x / width;
      image->sprite = ImgTex->TextureName();
      SetSize(*rect, {width, height});
      engine::Node& node = image->GetNode();
      const engine::Vec3 scale = node.LocalScale();
      node.SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
      const float drawnScale = scale.x * factor;
      image->cornerRadius = drawnScale > 0 ? pictureCornerRadius / drawnScale : 0;
      ScaleContainer(width / height);
    }
  }
  SetActive(clipPlayer, false);
  if (image) image->GetNode().SetActive(true);
}

void ShareUIController::ScaleContainer(float aspect) {
  engine::RectTransform* frame = containerRT_.Get();
  if (!frame || !(aspect > 0)) return;
  const engine::Vec2 size = frame->Size();
  if (scaleMode == ScaleMode::AutoHeight) {
    SetSize(*frame, {size.x, size.x / aspect});
  } else {
    SetSize(*frame, {size.y * aspect, size.y});
  }
}

void ShareUIController::LoadAnimatedClip(float) { StartTask(CRLoadAnimatedClip()); }

engine::Task ShareUIController::CRLoadAnimatedClip() {
  if (engine::Image* image = staticImage.Get()) image->GetNode().SetActive(false);
  SetActive(clipPlayer, true);
  co_await engine::NextFrame();
  SetActive(noClipMsg, true);
}

void ShareUIController::SwitchFormat() {
  if (ImageType == ImageFormat::GIF) {
    ImageType = ImageFormat::PNG;
    LoadStaticImage();
  } else {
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

void ShareUIController::SharePNG() {
  if (!Showable(ImgTex)) {
    engine::Log::Info("SharePNG failed: no captured screenshot.");
    return;
  }
  const ScreenshotSharer* sharer = ScreenshotSharer::Instance();
  const std::string name = sharer ? sharer->pngFilename : std::string("screenshot");
  engine::Engine& engine = GetEngine();
  if (engine.Device().CanShareFiles()) {
    engine::SharedFile file;
    file.name = ScreenshotFileName(name);
    file.mimeType = "image/png";
    file.bytes = engine::EncodePng(ImgTex->Pixels());
    LogShareResult(file.name, engine.Device().ShareFile(file));
    return;
  }
  const std::string folder = engine::files::PersistentDataPath();
  if (const std::optional<std::string> path = SaveScreenshotPng(ImgTex->Pixels(), folder, name)) {
    engine::Log::Info("Screenshot saved as {0}", *path);
  } else {
    engine::Log::Warning("Could not save the screenshot as {0}", engine::files::Join(folder, ScreenshotFileName(name)));
  }
  engine::Log::Info("Sharing feature requires Quillet plugin.");
}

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

void ShareUIController::ShareGIF() { engine::Log::Info("Sharing feature requires Quillet plugin."); }

void ShareUIController::ShowToolbar() {
  SetActive(toolbar, true);
  SetActive(statusbar, false);
}

}  // namespace Marrowen

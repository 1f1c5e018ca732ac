#pragma once
// The share panel: shows the share card (or, without one, the captured picture) fitted into its frame, or
// plays the last game's animated clip, and shares the picked one (a PNG card or a GIF clip) through the
// platform's service (Engine::Device().ShareFile: a phone's share sheet or a download on the web, the
// pictures folder on the desktop); the log says what was done and Shared tells the screens (which show a
// toast). A platform without a service (headless) logs the notice "Sharing feature requires Quillet plugin.".
//
// Share is enabled only once the file is ready (the card drawn, or the clip encoded): while the clip is
// being made the status bar takes the toolbar's place and shows how far it is. The clip player shows the
// clip's frames at their rate, looping; the no-clip message shows only when there is no clip at all.
//
// Fitting: in AutoHeight mode the picture takes the width of its widget and the frame takes the picture's
// shape at the frame's width; in AutoWidth mode the same by height. The picture's widget is given its
// native size and scaled by the fit factor, which is measured against the widget's current size, so a
// picture loaded again (or a new one of another size) keeps the drawn size the frame had at the start.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/render/Color.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/share/CapturedImage.hpp"
#include "game/share/GifClip.hpp"

namespace Marrowen {

enum class ScaleMode { AutoHeight = 0, AutoWidth = 1 };
enum class ImageFormat { GIF = 0, PNG = 1 };

class ShareUIController : public engine::ComponentOf<ShareUIController> {
 public:
  static constexpr const char* kClipTexture = "share.clip";

  // After every share through a service: what was done, and where (a saved file's path, a failure's reason).
  static inline engine::Event<engine::ShareOutcome, std::string> Shared;

  engine::Handle<engine::Node> container;  // the frame
  engine::Handle<engine::Node> modal;
  engine::Handle<engine::Node> mask;
  engine::Handle<engine::Image> staticImage;
  engine::Handle<engine::Node> noImageMsg;
  engine::Handle<engine::Node> clipPlayer;
  engine::Handle<engine::Node> noClipMsg;
  engine::Handle<engine::Node> toolbar;
  engine::Handle<engine::Node> statusbar;
  engine::Handle<engine::Label> statusText;
  engine::Handle<engine::Image> progressBar;
  engine::Handle<engine::Button> gifButton;
  engine::Handle<engine::Button> pngButton;
  engine::Handle<engine::Node> giphyLogo;
  // The share button (enabled once the picked file is ready) and the clip player's picture.
  engine::Handle<engine::Button> shareButton;
  engine::Handle<engine::Image> clipImage;
  ScaleMode scaleMode = ScaleMode::AutoHeight;
  engine::Color buttonEnableColor = engine::Color::White();
  engine::Color buttonDisableColor{0.8f, 0.8f, 0.8f, 1.0f};
  float clipStartDelay = 0;
  // The rounding of the picture's corners as drawn, in reference pixels (whatever its fit factor).
  float pictureCornerRadius = 0;

  // The picture to show (the sharer's share card, else its CapturedScreenshot), or null.
  std::shared_ptr<const CapturedImage> ImgTex;
  ImageFormat ImageType = ImageFormat::GIF;

  void SwitchFormat();
  void Share();
  void SharePNG();
  void ShareGIF();
  void ShowToolbar();
  void LoadStaticImage();
  void LoadAnimatedClip(float playStartDelay);
  // Gives the frame the shape `aspect` (width / height) in the scale mode.
  void ScaleContainer(float aspect);

  // Whether the picked format's file is ready to share.
  bool ReadyToShare() const;
  // The frame of the clip the player shows (from 0), -1 when it shows none.
  int ClipFrameShown() const { return clipFrame_; }

  // Looked up on creation.
  const engine::Handle<engine::RectTransform>& ContainerRT() const { return containerRT_; }

  // "Orbul-YYYYMMDD-HHMMSS.<extension>" at the engine clock's local time.
  std::string ShareFileName(const char* extension) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  engine::Task CRLoadAnimatedClip();
  void UpdateClip();
  void ShowClipFrame(int index);
  void Hand(engine::SharedFile file);
  // Logs what the platform's service did with the file.
  static void LogShareResult(const std::string& name, const engine::ShareResult& result);

  engine::Handle<engine::RectTransform> containerRT_;
  engine::Handle<engine::Image> gifButtonImage_;
  engine::Handle<engine::Image> pngButtonImage_;
  bool clipShowing_ = false;  // the clip task has run: the player shows the clip or its message
  std::shared_ptr<const ClipFrames> clip_;
  std::shared_ptr<CapturedImage> clipPicture_;
  int clipFrame_ = -1;
  float clipTime_ = 0;
};

}  // namespace Marrowen

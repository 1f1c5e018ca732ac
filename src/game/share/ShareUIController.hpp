#pragma once
// The share panel: shows the captured picture fitted into its frame, offers the two formats (a still PNG
// and an animated GIF clip, which this game never has) and logs a notice when sharing is asked for, since
// no sharing service is attached. Where the platform has a service (Engine::ShareFile: a browser's share
// sheet or download) the picture goes to it as a PNG and the log says what was done; otherwise pressing share
// on a picture keeps it as <data folder>/<pngFilename>.png (the sharer's pngFilename; the last one is
// replaced) and logs where.
//
// Fitting: in AutoHeight mode the picture takes the width of its widget and the frame takes the picture's
// shape at the frame's width; in AutoWidth mode the same by height. The picture's widget is given its
// native size and scaled by the fit factor, which is measured against the widget's current size, so a
// picture loaded again (or a new one of another size) keeps the drawn size the frame had at the start.
#include <memory>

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

namespace Marrowen {

enum class ScaleMode { AutoHeight = 0, AutoWidth = 1 };
enum class ImageFormat { GIF = 0, PNG = 1 };

class ShareUIController : public engine::ComponentOf<ShareUIController> {
 public:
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
  ScaleMode scaleMode = ScaleMode::AutoHeight;
  engine::Color buttonEnableColor = engine::Color::White();
  engine::Color buttonDisableColor{0.8f, 0.8f, 0.8f, 1.0f};
  float clipStartDelay = 0;
  // The rounding of the picture's corners as drawn, in reference pixels (whatever its fit factor).
  float pictureCornerRadius = 0;

  // The picture to show (the sharer's CapturedScreenshot), or null.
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

  // Looked up on creation.
  const engine::Handle<engine::RectTransform>& ContainerRT() const { return containerRT_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  engine::Task CRLoadAnimatedClip();
  // Logs what the platform's service did with the file.
  static void LogShareResult(const std::string& name, const engine::ShareResult& result);

  engine::Handle<engine::RectTransform> containerRT_;
  engine::Handle<engine::Image> gifButtonImage_;
  engine::Handle<engine::Image> pngButtonImage_;
};

}  // namespace Marrowen

/*
 * Installs two services in the engine's device: one draws a UI tree to a bitmap at once, the other
 * starts camera reads and hands over their pictures later. Each callback asks device_ again when
 * it runs, so a device lost or replaced in between needs no new installation, and without one it
 * fails or does nothing. The callbacks capture this, so the destructor swaps them for empty ones
 * before the members they use are gone.
 */
#include "engine/render/OffscreenCaptures.hpp"

#include "engine/runtime/DeviceServices.hpp"
#include "engine/runtime/Engine.hpp"

namespace engine {

OffscreenCaptures::OffscreenCaptures(Engine& engine, std::function<RenderDevice*()> device)
    : engine_(engine), device_(std::move(device)) {
  DeviceServices& services = engine.Device();
  services.SetUiCapturer([this](const Node& root, Vec2 reference, int width, int height) -> std::optional<Bitmap> {
    RenderDevice* device = device_();
    if (!device || width <= 0 || height <= 0) return std::nullopt;
    cardRenderer_.BuildUiView(root, reference, width, height, frame_);
    return device->DrawToBitmap(frame_);
  });
  CameraReader reader;
  reader.start = [this](const Camera& camera, int width, int height) {
    RenderDevice* device = device_();
    // Tested before any view is built, so a refused read costs no walk through the scene.
    if (!device || width <= 0 || height <= 0 || !device->CanStartAsyncRead()) return false;
    if (device->CopiesCameraFromWindow(&camera)) {
      // Copied from the window's next frame: the camera named is all the device needs.
      namedFrame_.width = width;
      namedFrame_.height = height;
      // Set on a separate frame, so the flag is not left behind in frame_, which UI captures and
      // drawn reads share.
      namedFrame_.copyFromWindowOnly = true;
      namedFrame_.views.resize(1);
      namedFrame_.views.front().camera = &camera;
      return device->StartAsyncRead(namedFrame_);
    }
    clipRenderer_.BuildCameraView(engine_.GetScene(), camera, width, height, frame_);
    return device->StartAsyncRead(frame_);
  };
  reader.take = [this](std::vector<Bitmap>& out) {
    if (RenderDevice* device = device_()) device->TakeFinishedReads(out);
  };
  reader.inFlight = [this] {
    RenderDevice* device = device_();
    return device ? device->AsyncReadsInFlight() : 0;
  };
  reader.flush = [this] {
    if (RenderDevice* device = device_()) device->FlushAsyncReads();
  };
  reader.hold = [this](int pictures) {
    if (RenderDevice* device = device_()) device->HoldAsyncReads(pictures);
  };
  services.SetCameraReader(std::move(reader));
}

OffscreenCaptures::~OffscreenCaptures() {
  engine_.Device().SetUiCapturer({});
  engine_.Device().SetCameraReader({});
}

}  // namespace engine

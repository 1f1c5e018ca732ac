#pragma once
// What the platform's device does for the game beyond drawing, sound and input (Engine::Device()). Each
// service is set by the platform that has it and cleared when the platform goes; without one (the headless
// platform) the call answers that nothing was done.
//
// Sharing a file the game made (a picture, a clip): the device's share sheet, a download, or a folder of the
// player's.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.hpp"
#include "engine/render/Bitmap.hpp"

namespace engine {

class Camera;
class Node;

struct SharedFile {
  std::string name;      // a plain file name ("Orbul-20270101-120000.png"), no folder
  std::string mimeType;  // "image/png", "image/gif"
  std::vector<std::uint8_t> bytes;
  std::string text;  // a line to go with it where the service takes one
  std::string url;   // an address to go with it (the game's page), may be empty
};

enum class ShareOutcome {
  Unavailable,  // no service on this platform
  SheetOpened,  // handed to the device's share sheet (the player may still cancel it: that is no error)
  Downloaded,   // the browser downloads it (it cannot share files)
  Saved,        // written into a folder: ShareResult::where
  Failed,       // the service could not take it: ShareResult::where says why
};

struct ShareResult {
  ShareOutcome outcome = ShareOutcome::Unavailable;
  std::string where;  // the file's path once saved, or the reason of a failure
};

// Called in the frame that asks (a tap's), so that a browser still sees the player's gesture.
using FileSharer = std::function<ShareResult(const SharedFile& file)>;

// Opens a local folder (one the game wrote into) in the desktop's file manager; false when it cannot.
using FolderOpener = std::function<bool(const std::string& folder)>;

// Draws the UI under a node (its parents may be inactive) alone, in a canvas of `reference` size, into an
// offscreen target of width × height and reads it back (RGBA8, top row first).
using UiCapturer = std::function<std::optional<Bitmap>(const Node& root, Vec2 reference, int width, int height)>;

// Reads a camera's view back without waiting for the GPU (a pixel buffer and a fence): Start draws what the
// camera alone sees into a small offscreen target and starts the copy; Take hands over, oldest first, the
// pictures whose copy has finished (a later frame's); InFlight counts the copies under way.
struct CameraReader {
  std::function<bool(const Camera& camera, int width, int height)> start;
  std::function<void(std::vector<Bitmap>& out)> take;
  std::function<int()> inFlight;
  std::function<void()> flush;  // reads held back to be read several at once start now
  // Up to this many of the latest reads may be kept (the older dropped) and read back only when flushed.
  std::function<void(int pictures)> hold;
};

class DeviceServices {
 public:
  void SetFileSharer(FileSharer sharer) { fileSharer_ = std::move(sharer); }
  bool CanShareFiles() const { return static_cast<bool>(fileSharer_); }
  // Shares a file through the platform's service; Unavailable without one.
  ShareResult ShareFile(const SharedFile& file) const { return fileSharer_ ? fileSharer_(file) : ShareResult{}; }

  void SetFolderOpener(FolderOpener opener) { folderOpener_ = std::move(opener); }
  bool CanOpenFolders() const { return static_cast<bool>(folderOpener_); }
  bool OpenFolder(const std::string& folder) const { return folderOpener_ && folderOpener_(folder); }

  void SetUiCapturer(UiCapturer capturer) { uiCapturer_ = std::move(capturer); }
  std::optional<Bitmap> CaptureUi(const Node& root, Vec2 reference, int width, int height) const {
    return uiCapturer_ ? uiCapturer_(root, reference, width, height) : std::nullopt;
  }

  void SetCameraReader(CameraReader reader) { cameraReader_ = std::move(reader); }
  bool CanReadCameras() const { return static_cast<bool>(cameraReader_.start); }
  bool StartCameraRead(const Camera& camera, int width, int height) const {
    return cameraReader_.start && cameraReader_.start(camera, width, height);
  }
  void TakeCameraReads(std::vector<Bitmap>& out) const {
    if (cameraReader_.take) cameraReader_.take(out);
  }
  int CameraReadsInFlight() const { return cameraReader_.inFlight ? cameraReader_.inFlight() : 0; }
  void FlushCameraReads() const {
    if (cameraReader_.flush) cameraReader_.flush();
  }
  void HoldCameraReads(int pictures) const {
    if (cameraReader_.hold) cameraReader_.hold(pictures);
  }

 private:
  FileSharer fileSharer_;
  FolderOpener folderOpener_;
  UiCapturer uiCapturer_;
  CameraReader cameraReader_;
};

}  // namespace engine

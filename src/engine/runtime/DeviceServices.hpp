#pragma once
// What the platform's device does for the game beyond drawing, sound and input (Engine::Device()). Each
// service is set by the platform that has it and cleared when the platform goes; without one (the headless
// platform) the call answers that nothing was done.
//
// Sharing a file the game made (a picture, a clip): the device's share sheet, a download, or a folder of the
// player's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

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

class DeviceServices {
 public:
  void SetFileSharer(FileSharer sharer) { fileSharer_ = std::move(sharer); }
  bool CanShareFiles() const { return static_cast<bool>(fileSharer_); }
  // Shares a file through the platform's service; Unavailable without one.
  ShareResult ShareFile(const SharedFile& file) const { return fileSharer_ ? fileSharer_(file) : ShareResult{}; }

 private:
  FileSharer fileSharer_;
};

}  // namespace engine

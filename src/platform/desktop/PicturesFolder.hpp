#pragma once
// Where the desktop keeps what the player shares: the user's pictures folder as the XDG user-dirs rules
// name it — XDG_PICTURES_DIR from the environment, else from user-dirs.dirs in the XDG config folder
// ($XDG_CONFIG_HOME, else ~/.config); a value of the home folder itself means "not set" (it is what
// xdg-user-dir answers when nothing is) — else ~/Pictures where it exists, else the game's data folder.
#include <functional>
#include <string>
#include <string_view>

namespace platform::desktop {

// Reads an environment variable (null when unset); tests hand in their own.
using EnvironmentReader = std::function<const char*(const char* name)>;

struct PicturesFolderChoice {
  std::string folder;
  bool fromXdg = false;  // named by XDG_PICTURES_DIR (created when missing)
};

PicturesFolderChoice ChoosePicturesFolder(const EnvironmentReader& environment, const std::string& dataFolder);

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, with $HOME expanded: empty when the
// file does not set it, sets it to something other than "$HOME/…" or an absolute path, or to home itself.
std::string PicturesDirFromUserDirs(std::string_view text, const std::string& home);

}  // namespace platform::desktop

// Which folder the desktop saves a shared picture in, as the XDG user-dirs rules say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/desktop/PicturesFolder.hpp"
#include "support/TempFolder.hpp"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

using test_support::TempFolder;

EnvironmentReader Environment(const std::map<std::string, std::string>& values) {
  return [values](const char* name) -> const char* {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

TEST(PicturesFolder, ReadsXdgPicturesDirFromUserDirsAsTheRulesSay) {
  const std::string home = "/home/ada";
  const struct {
    const char* text;
    const char* folder;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ada/Pictures"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ada/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/shots\"", "/srv/shots"},
      {"  XDG_PICTURES_DIR = \"$HOME/My\\ Pictures\"  \n", "/home/ada/My Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/图片\"\n", "/home/ada/图片"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // home itself: not set
      {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
      {"XDG_PICTURES_DIR=\"relative/pictures\"\n", ""},
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},  // the value must be quoted
      {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.folder, PicturesDirFromUserDirs(c.text, home)) << c.text;
}

TEST(PicturesFolder, TakesTheEnvironmentThenUserDirsThenPicturesThenTheDataFolder) {
  TempFolder home;
  const std::string data = home.File("data");
  // Nothing set, no ~/Pictures: the data folder.
  EXPECT_EQ(data, ChoosePicturesFolder(Environment({{"HOME", home.Path().string()}}), data).folder);
  // ~/Pictures where it exists.
  fs::create_directories(home.File("Pictures"));
  PicturesFolderChoice choice = ChoosePicturesFolder(Environment({{"HOME", home.Path().string()}}), data);
  EXPECT_EQ(home.File("Pictures"), choice.folder);
  EXPECT_FALSE(choice.fromXdg);
  // user-dirs.dirs in the config folder wins over that.
  fs::create_directories(home.File(".config"));
  std::ofstream(home.File(".config/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";
  choice = ChoosePicturesFolder(Environment({{"HOME", home.Path().string()}}), data);
  EXPECT_EQ(home.File("Shots"), choice.folder);
  EXPECT_TRUE(choice.fromXdg);
  // XDG_CONFIG_HOME moves the config folder (a relative one is ignored).
  fs::create_directories(home.File("cfg"));
  std::ofstream(home.File("cfg/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Elsewhere\"\n";
  EXPECT_EQ(
      home.File("Elsewhere"),
      ChoosePicturesFolder(Environment({{"HOME", home.Path().string()}, {"XDG_CONFIG_HOME", home.File("cfg")}}), data)
          .folder);
  EXPECT_EQ(
      home.File("Shots"),
      ChoosePicturesFolder(Environment({{"HOME", home.Path().string()}, {"XDG_CONFIG_HOME", "cfg"}}), data).folder);
  // The environment wins over everything, unless it names home itself or a relative path.
  EXPECT_EQ(
      "/tmp/pictures",
      ChoosePicturesFolder(Environment({{"HOME", home.Path().string()}, {"XDG_PICTURES_DIR", "/tmp/pictures"}}), data)
          .folder);
  EXPECT_EQ(home.File("Shots"),
            ChoosePicturesFolder(
                Environment({{"HOME", home.Path().string()}, {"XDG_PICTURES_DIR", home.Path().string()}}), data)
                .folder);
  EXPECT_EQ(
      home.File("Shots"),
      ChoosePicturesFolder(Environment({{"HOME", home.Path().string()}, {"XDG_PICTURES_DIR", "pics"}}), data).folder);
  // No home at all: the environment, else the data folder.
  EXPECT_EQ(data, ChoosePicturesFolder(Environment({}), data).folder);
}

}  // namespace
}  // namespace platform::desktop

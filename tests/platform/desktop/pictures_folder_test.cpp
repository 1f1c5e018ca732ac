// Which folder the desktop saves a shared picture in, as the XDG user-dirs rules say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/desktop/PicturesFolder.hpp"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

class Home {
 public:
  Home() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() / ("orbul-home-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Home() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string Path() const { return path_.string(); }
  std::string Sub(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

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
  Home home;
  const std::string data = home.Sub("data");
  // Nothing set, no ~/Pictures: the data folder.
  EXPECT_EQ(data, ChoosePicturesFolder(Environment({{"HOME", home.Path()}}), data).folder);
  // ~/Pictures where it exists.
  fs::create_directories(home.Sub("Pictures"));
  PicturesFolderChoice choice = ChoosePicturesFolder(Environment({{"HOME", home.Path()}}), data);
  EXPECT_EQ(home.Sub("Pictures"), choice.folder);
  EXPECT_FALSE(choice.fromXdg);
  // user-dirs.dirs in the config folder wins over that.
  fs::create_directories(home.Sub(".config"));
  std::ofstream(home.Sub(".config/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";
  choice = ChoosePicturesFolder(Environment({{"HOME", home.Path()}}), data);
  EXPECT_EQ(home.Sub("Shots"), choice.folder);
  EXPECT_TRUE(choice.fromXdg);
  // XDG_CONFIG_HOME moves the config folder (a relative one is ignored).
  fs::create_directories(home.Sub("cfg"));
  std::ofstream(home.Sub("cfg/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Elsewhere\"\n";
  EXPECT_EQ(
      home.Sub("Elsewhere"),
      ChoosePicturesFolder(Environment({{"HOME", home.Path()}, {"XDG_CONFIG_HOME", home.Sub("cfg")}}), data).folder);
  EXPECT_EQ(home.Sub("Shots"),
            ChoosePicturesFolder(Environment({{"HOME", home.Path()}, {"XDG_CONFIG_HOME", "cfg"}}), data).folder);
  // The environment wins over everything, unless it names home itself or a relative path.
  EXPECT_EQ(
      "/tmp/pictures",
      ChoosePicturesFolder(Environment({{"HOME", home.Path()}, {"XDG_PICTURES_DIR", "/tmp/pictures"}}), data).folder);
  EXPECT_EQ(home.Sub("Shots"),
            ChoosePicturesFolder(Environment({{"HOME", home.Path()}, {"XDG_PICTURES_DIR", home.Path()}}), data).folder);
  EXPECT_EQ(home.Sub("Shots"),
            ChoosePicturesFolder(Environment({{"HOME", home.Path()}, {"XDG_PICTURES_DIR", "pics"}}), data).folder);
  // No home at all: the environment, else the data folder.
  EXPECT_EQ(data, ChoosePicturesFolder(Environment({}), data).folder);
}

}  // namespace
}  // namespace platform::desktop

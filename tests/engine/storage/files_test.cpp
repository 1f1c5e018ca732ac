/*
 * Checks the storage functions against a real file system: path joining, whole-file reads and
 * writes, existence and deletion, the error type, and where persistent data goes. The fixture
 * gives each test a folder of its own and empties the persistent path again afterwards, since that
 * setting would otherwise carry over into the next test. The environment guard serves the one test
 * that depends on XDG_DATA_HOME and HOME.
 */
#include "engine/storage/Files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the lifetime of the object.
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv runs, because that call may invalidate the pointer getenv returned.
    if (const char* previous = std::getenv(name)) previous_ = previous;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvironmentOverride() {
    // An empty optional means the variable was unset, which differs from set but empty, so it is
    // removed again.
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> previous_;
};

// A fresh folder of the test's own, removed with its content afterwards.
class FilesTest : public ::testing::Test {
 protected:
  ~FilesTest() override { files::SetPersistentDataPath(""); }
  std::string In(const std::string& name) const { return folder.File(name); }

  test_support::TempFolder folder;
};

TEST_F(FilesTest, JoinUsesTheSeparatorAndLetsAnAbsoluteNameWin) {
  EXPECT_EQ("data/2x2json", files::Join("data", "2x2json"));
  EXPECT_EQ("data/2x2json", files::Join("data/", "2x2json"));
  EXPECT_EQ("2x2json", files::Join("", "2x2json"));
  EXPECT_EQ("/etc/x", files::Join("data", "/etc/x"));
}

TEST_F(FilesTest, TextAndBytesRoundTripAndWritesReplaceTheWholeContent) {
  // The explicit length of 5 keeps the bytes after the embedded NUL, where a plain C string would
  // end.
  const std::string bytes("a\0b\xff\n", 5);
  files::WriteText(In("file"), bytes);
  EXPECT_EQ(bytes, files::ReadText(In("file")));
  // Two bytes over five: anything left of the longer content would show in the read below.
  files::WriteBytes(In("file"), {1, 2});
  EXPECT_EQ((std::vector<std::uint8_t>{1, 2}), files::ReadBytes(In("file")));
  files::WriteText(In("file"), "");
  EXPECT_EQ("", files::ReadText(In("file")));
}

TEST_F(FilesTest, ExistsOnlyForRegularFilesAndDeleteRemovesOnce) {
  fs::create_directories(In("folder"));
  files::WriteText(In("file"), "x");
  EXPECT_TRUE(files::Exists(In("file")));
  EXPECT_FALSE(files::Exists(In("folder")));
  EXPECT_FALSE(files::Exists(In("absent")));
  EXPECT_TRUE(files::Delete(In("file")));
  EXPECT_FALSE(files::Exists(In("file")));
  EXPECT_FALSE(files::Delete(In("file")));
}

TEST_F(FilesTest, FailuresThrowFileErrorNamingThePath) {
  const std::string missing = In("no-folder/file");
  struct Case {
    const char* what;
    std::string path;
    std::function<void()> action;
  };
  const Case cases[] = {
      {"read", missing, [&] { files::ReadText(missing); }},
      {"write", missing, [&] { files::WriteText(missing, "x"); }},
      {"read a folder", folder.Path().string(), [&] { files::ReadText(folder.Path().string()); }},
  };
  for (const Case& c : cases) {
    try {
      c.action();
      ADD_FAILURE() << c.what << " must fail";
    } catch (const FileError& error) {
      EXPECT_NE(std::string::npos, std::string(error.what()).find(c.path)) << error.what();
    }
  }
  // Linux's device that is always out of space. One byte may wait in a buffer, so the error can
  // first appear at the flush.
  if (fs::exists("/dev/full")) {
    EXPECT_THROW(files::WriteText("/dev/full", "x"), FileError) << "a failed flush on close is reported";
  }
}

TEST_F(FilesTest, PersistentDataPathIsSettableAndDefaultsUnderXdgDataHome) {
  files::SetPersistentDataPath(In("chosen"));
  EXPECT_EQ(In("chosen"), files::PersistentDataPath());
  EXPECT_TRUE(fs::is_directory(In("chosen"))) << "created when first asked for";

  // The environment is pointed into the test folder, so that nothing is created in the real home.
  const EnvironmentOverride xdg("XDG_DATA_HOME", In("xdg"));
  const EnvironmentOverride home("HOME", In("home"));
  files::SetPersistentDataPath("");
  EXPECT_EQ(In("xdg/orbul"), files::PersistentDataPath());
  EXPECT_TRUE(fs::is_directory(In("xdg/orbul")));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // With no path set, the environment is read anew at each call: a relative XDG_DATA_HOME is
  // passed over in favour of HOME. The guard above still restores the value from before the test.
  EXPECT_EQ(In("home/.local/share/orbul"), files::PersistentDataPath());
}

}  // namespace
}  // namespace engine

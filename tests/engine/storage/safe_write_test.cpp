// Whole files written through a temporary file of a unique name (O_EXCL | O_NOFOLLOW) and renamed into place:
// a planted link is never followed, a taken name is never overwritten (numbered instead) unless replacing is
// asked for, a name near the length limit still saves, and a failure leaves nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include "support/ChildProcess.hpp"
#endif
#include "engine/storage/Files.hpp"
#include "engine/storage/SafeWrite.hpp"
#include "support/FileContents.hpp"
#include "support/TempFolder.hpp"

namespace engine::files {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

using test_support::ReadFile;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The web build writes no files: under node its file system has no hard links or O_NOFOLLOW, which the
// never-overwriting writes rest on.
#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_LINKS() GTEST_SKIP() << "no hard links or O_NOFOLLOW under node's file system"
#else
#define SKIP_WITHOUT_LINKS() static_cast<void>(0)
#endif

TEST(SafeWrite, KeepNeverOverwritesAndNumbersTakenNames) {
  SKIP_WITHOUT_LINKS();
  TempFolder folder;
  std::vector<std::string> written;
  for (const char* content : {"one", "two", "three"}) {
    written.push_back(
        WriteFileSafely(folder.Path().string(), "Orbul-20270101-120000.png", Bytes(content), Existing::Keep));
  }
  EXPECT_EQ(
      (std::vector<std::string>{folder.File("Orbul-20270101-120000.png"), folder.File("Orbul-20270101-120000-2.png"),
                                folder.File("Orbul-20270101-120000-3.png")}),
      written);
  EXPECT_EQ("one", ReadFile(written[0]));
  EXPECT_EQ("three", ReadFile(written[2]));
  EXPECT_EQ(3u, folder.Entries().size()) << "no temporary file is left";
}

TEST(SafeWrite, ReplaceSwapsTheWholeFileAndLeavesNoTemporary) {
  TempFolder folder;
  WriteFileSafely(folder.Path().string(), "prefs.json", Bytes("old"), Existing::Replace);
  WriteFileSafely(folder.Path().string(), "prefs.json", Bytes("new"), Existing::Replace);
  EXPECT_EQ("new", ReadFile(folder.File("prefs.json")));
  EXPECT_EQ(std::vector<std::string>{"prefs.json"}, folder.Entries());
}

TEST(SafeWrite, APlantedLinkIsNeverFollowed) {
  SKIP_WITHOUT_LINKS();
  TempFolder folder, outside;
  const std::string victim = outside.File("victim");
  std::ofstream(victim) << "keep me";
  // A link under the target's name, and under the old temporary name.
  fs::create_symlink(victim, folder.File("shot.png"));
  fs::create_symlink(victim, folder.File("shot.png.part"));
  const std::string kept = WriteFileSafely(folder.Path().string(), "shot.png", Bytes("picture"), Existing::Keep);
  EXPECT_EQ(folder.File("shot-2.png"), kept);
  EXPECT_EQ("keep me", ReadFile(victim));
  const std::string replaced = WriteFileSafely(folder.Path().string(), "shot.png", Bytes("picture"), Existing::Replace);
  EXPECT_EQ(folder.File("shot.png"), replaced);
  EXPECT_FALSE(fs::is_symlink(replaced)) << "the link itself is replaced";
  EXPECT_EQ("picture", ReadFile(replaced));
  EXPECT_EQ("keep me", ReadFile(victim));
}

TEST(SafeWrite, NamesNearTheLengthLimitStillSave) {
  SKIP_WITHOUT_LINKS();
  TempFolder folder;
  for (std::size_t length : {247u, 251u, 255u}) {
    const std::string name = std::string(length - 4, 'a') + ".png";
    const std::string path = WriteFileSafely(folder.Path().string(), name, Bytes("x"), Existing::Keep);
    EXPECT_EQ(folder.File(name), path) << length;
    // Taken: the numbered name is shortened to fit.
    const std::string second = WriteFileSafely(folder.Path().string(), name, Bytes("y"), Existing::Keep);
    EXPECT_LE(fs::path(second).filename().string().size(), 255u) << length;
    EXPECT_EQ("y", ReadFile(second));
    fs::remove(path);
    fs::remove(second);
  }
  // A stem of multi-byte characters is cut at a whole character.
  std::string chinese;
  while (chinese.size() + 3 <= 251) chinese += "图";
  const std::string numbered = NumberedName(chinese + ".png", 10);
  EXPECT_LE(numbered.size(), 255u);
  EXPECT_LT(numbered.size(), chinese.size() + std::string("-10.png").size()) << "the stem was shortened";
  EXPECT_EQ(0u, (numbered.size() - std::string("-10.png").size()) % 3);
}

TEST(SafeWrite, RefusesNamesThatAreNotPlainAndFailuresLeaveNothing) {
  TempFolder folder;
  for (const std::string& name : {std::string("../escape.png"), std::string("a/b.png"), std::string(""),
                                  std::string("."), std::string(".."), std::string(256, 'n')}) {
    EXPECT_FALSE(IsPlainFileName(name)) << name;
    EXPECT_THROW(WriteFileSafely(folder.Path().string(), name, Bytes("x"), Existing::Keep), FileError) << name;
  }
  for (const char* name : {"screenshot.png", "分享.png", ".hidden", "my shot.png"}) EXPECT_TRUE(IsPlainFileName(name));
  EXPECT_TRUE(folder.Entries().empty());
  // A folder that does not exist, and one that cannot be written.
  EXPECT_THROW(WriteFileSafely(folder.File("missing"), "a.png", Bytes("x"), Existing::Keep), FileError);
#ifndef __EMSCRIPTEN__
  // A child of its own, where the folder is read-only (a read-only mount as root, whom no permission bit stops).
  EXPECT_EQ(0, test_support::InChild([&] {
              if (!test_support::MakeFolderReadOnly(folder.Path().string())) return 20;
              try {
                WriteFileSafely(folder.Path().string(), "a.png", Bytes("x"), Existing::Keep);
              } catch (const FileError&) {
                return 0;
              }
              return 21;
            }));
#endif
  EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
}  // namespace engine::files

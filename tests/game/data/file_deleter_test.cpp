/*
 * Puts real files into temporary folders, asks FileDeleter to remove them, and compares both the
 * disk and the log with what is expected. The two-argument form gets its folder from the caller,
 * while the one-argument form takes it from the persistent data path, a global setting that the
 * last test changes and sets again at its end. A refused or failed deletion returns false and logs
 * at Info level, just as a success does.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "game/data/FileDeleter.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::LogLine;
using test_support::TempFolder;

TEST(FileDeleter, DeletesAPresentFileFromTheGivenFolderOnly) {
  TempFolder folder;
  TempFolder other;
  engine::files::WriteText(folder.File("2x2json"), "x");
  // The same name in a second folder shows that the deletion goes by folder and name together.
  engine::files::WriteText(other.File("2x2json"), "y");
  LogCapture log;
  EXPECT_TRUE(FileDeleter::DeleteSaveFile(folder.Path(), "2x2json"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("2x2json")));
  EXPECT_TRUE(std::filesystem::exists(other.File("2x2json")));
  const std::string path = engine::files::Join(folder.Path().string(), "2x2json");
  EXPECT_EQ(std::vector<LogLine>({{LogLevel::Info, "Deleted 2x2json successfully in " + path + "."}}), log.Lines());

  log.Clear();
  // The file is gone by now, so the repeated call covers a missing file.
  EXPECT_FALSE(FileDeleter::DeleteSaveFile(folder.Path(), "2x2json"));
  EXPECT_EQ(std::vector<LogLine>({{LogLevel::Info, "Error when try to delete 2x2json in " + path + "."}}), log.Lines());
}

TEST(FileDeleter, RefusesNamesThatLeaveTheFolder) {
  TempFolder outside;
  TempFolder folder;
  std::filesystem::create_directories(folder.File("sub"));
  // The nested file really exists, so the refusal of "sub/inner" can't be put down to a missing
  // file.
  engine::files::WriteText(folder.File("sub/inner"), "x");
  engine::files::WriteText(outside.File("victim"), "x");
  const std::filesystem::path victim = outside.File("victim");
  // Goes up from `folder` and down into `outside`, which leads to the victim when both folders
  // share a parent.
  const std::string climbing = "../" + std::filesystem::path(outside.Path()).filename().string() + "/victim";
  const std::string names[] = {victim.string(), climbing, "sub/inner", "sub\\inner", "..", ".", ""};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(FileDeleter::DeleteSaveFile(folder.Path(), name));
    EXPECT_EQ(std::vector<LogLine>({{LogLevel::Info, "Error when try to delete " + name + " in " +
                                                         engine::files::Join(folder.Path().string(), name) + "."}}),
              log.Lines());
  }
  EXPECT_TRUE(std::filesystem::exists(victim));
  EXPECT_TRUE(std::filesystem::exists(folder.File("sub/inner")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("sub")));
}

TEST(FileDeleter, TheOneArgumentFormWorksInThePersistentDataFolder) {
  TempFolder folder;
  engine::files::SetPersistentDataPath(folder.Path());
  engine::files::WriteText(folder.File("3x3xml"), "x");
  LogCapture log;
  EXPECT_TRUE(FileDeleter::DeleteSaveFile("3x3xml"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("3x3xml")));
  EXPECT_FALSE(FileDeleter::DeleteSaveFile("3x3xml"));
  // The path is global, so without this it would still name this test's folder afterwards.
  engine::files::SetPersistentDataPath("");
  EXPECT_EQ(2u, log.Lines().size());
}

}  // namespace
}  // namespace Marrowen

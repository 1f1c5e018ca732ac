// The log lines of the save/load helpers: exact texts and levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef __EMSCRIPTEN__
#include "support/ChildProcess.hpp"
#endif
#include "HelperTable.hpp"
#include "SampleLists.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::LogLine;
using test_support::TempFolder;
using testing_support::MakeGrid;
using testing_support::SampleList;

// Carries nothing but ToString, whose text the XML helper quotes in its refusal; the other helpers
// answer with a fixed sentence.
struct NotStorableRecord {
  std::string ToString() const { return "a record"; }
};

// One helper of each form over a shared resource store. `resources` has to stay the first member,
// because members are initialised in the order of their declaration and the helpers are built from
// it. The tests here add nothing to the store, so a resource load through these helpers finds no
// entry.
struct AllHelpers {
  engine::Resources resources;
  JsonCollectionHelper collection{resources};
  JsonHelper json{resources};
  XmlHelper xml{resources};
  BinaryHelper binary{resources};
};

// A value without a stored form is turned down with false and one log line instead of an
// exception. The level depends on the helper: Info for XML, Error for the other three.
TEST(HelperLog, NotStorableValuesAreRefusedWithTheHelpersLine) {
  TempFolder folder;
  AllHelpers h;
  struct Case {
    ISerializeHelper* helper;
    LogLine expected;
  };
  const Case cases[] = {
      {&h.collection, {LogLevel::Error, "Error: object should be marked as serializable first."}},
      {&h.json, {LogLevel::Error, "Error: object should be marked as serializable first."}},
      {&h.binary, {LogLevel::Error, "Error: object should be marked as serializable first."}},
      {&h.xml, {LogLevel::Info, "a record should be marked as serilizable first."}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(c.helper->TrySave(folder.Path(), "record", NotStorableRecord{}));
    EXPECT_EQ(std::vector<LogLine>{c.expected}, log.Lines());
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "nothing is written for a value that is not storable";

  // The JSON collection's holder has no XML form: the XML helper treats it as not storable.
  LogCapture log;
  EXPECT_FALSE(h.xml.TrySave(folder.Path(), "holder", JsonCollectionHelper::DataHolder<GridList>(SampleList())));
  EXPECT_EQ(std::vector<LogLine>({{LogLevel::Info, "DataHolder<List<Grid>> should be marked as serilizable first."}}),
            log.Lines());
}

// The helpers take turns on the same file: each saves over what the one before it left, in its own
// form, and loads that back. All four must log the same two lines, so the path in them has to be
// the joined folder and name, whatever the form.
TEST(HelperLog, SavedAndLoadedLinesNameTheJoinedPath) {
  TempFolder folder;
  AllHelpers h;
  ISerializeHelper* helpers[] = {&h.collection, &h.json, &h.xml, &h.binary};
  const std::string path = engine::files::Join(folder.Path().string(), "list");
  for (ISerializeHelper* helper : helpers) {
    LogCapture log;
    ASSERT_TRUE(helper->TrySave(folder.Path(), "list", SampleList()));
    std::optional<GridList> loaded;
    ASSERT_TRUE(helper->TryLoad(folder.Path(), "list", loaded));
    EXPECT_EQ(std::vector<LogLine>({{LogLevel::Info, "All datas have been saved into " + path},
                                    {LogLevel::Info, "All datas have been loaded from. " + path}}),
              log.Lines());
  }
}

// `output` starts out holding a list, so its being absent afterwards shows that the failed load
// cleared it and didn't merely leave it alone.
TEST(HelperLog, MissingResourceIsAnErrorAndResetsTheOutput) {
  AllHelpers h;
  ISerializeHelper* helpers[] = {&h.collection, &h.json, &h.xml, &h.binary};
  for (ISerializeHelper* helper : helpers) {
    LogCapture log;
    std::optional<GridList> output = SampleList();
    EXPECT_FALSE(helper->TryResourcesLoad("4x4json", output));
    EXPECT_FALSE(output.has_value());
    EXPECT_EQ(std::vector<LogLine>({{LogLevel::Error, "Can't find the 4x4json in the resource folder."}}), log.Lines());
  }
}

// A missing file is an ordinary answer, not an exception, for every helper: false, an absent
// output and one line. The XML helper logs it at Info with its own wording, the others at Warning.
TEST(HelperLog, MissingFileIsReportedPerHelperAndResetsTheOutput) {
  TempFolder folder;
  AllHelpers h;
  const std::string path = engine::files::Join(folder.Path().string(), "absent");
  struct Case {
    ISerializeHelper* helper;
    LogLine expected;
  };
  const Case cases[] = {
      {&h.collection, {LogLevel::Warning, "Load error, coundn't find absent in " + path}},
      {&h.json, {LogLevel::Warning, "Load error, coundn't find absent in " + path}},
      {&h.binary, {LogLevel::Warning, "Load error, coundn't find absent in " + path}},
      {&h.xml, {LogLevel::Info, "Coundn't find  in " + path + "."}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    std::optional<GridList> output = SampleList();
    EXPECT_FALSE(c.helper->TryLoad(folder.Path(), "absent", output));
    EXPECT_FALSE(output.has_value());
    EXPECT_EQ(std::vector<LogLine>{c.expected}, log.Lines());
  }
}

// Both JSON helpers turn a failure to open the target into false and a single line. The wording is
// the same, but the collection helper logs at Error and the plain one at Info. The missing folder
// also shows that saving doesn't create folders.
TEST(HelperLog, JsonSaveFailuresCarryTheValueThePathAndTheReason) {
  TempFolder folder;
  AllHelpers h;
  const std::string missingFolder = folder.File("no-such-folder");
  const std::string path = engine::files::Join(missingFolder, "list");
  struct Case {
    ISerializeHelper* helper;
    LogLevel level;
  };
  const Case cases[] = {{&h.collection, LogLevel::Error}, {&h.json, LogLevel::Info}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(c.helper->TrySave(missingFolder, "list", SampleList()));
    // Fatal on purpose: the checks below read element 0, which must exist.
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_EQ(c.level, log.Lines()[0].level);
    const std::string prefix = "Error when try to save List<Grid> into " + path + ": Could not open " + path + ": ";
    // What follows the prefix is the reason for the failed opening. Its text isn't fixed here;
    // only the start of the line and the closing full stop are.
    EXPECT_EQ(prefix, log.Lines()[0].text.substr(0, prefix.size()));
    EXPECT_EQ('.', log.Lines()[0].text.back());
  }
}

// Three cells can't form a square, so the pattern has no stored form. Building such a Grid
// succeeds; the check comes with the save, which answers false in all four forms, XML and binary
// included.
TEST(HelperLog, ARefusedValueIsASaveFailureOfEachForm) {
  TempFolder folder;
  AllHelpers h;
  const Grid threeCells = MakeGrid({LayoutPosition::Left, LayoutPosition::Left, LayoutPosition::Left}, 1);
  const std::string path = engine::files::Join(folder.Path().string(), "bad");
  const std::string reason = "gridTiles must hold n x n cells, not 3";
  struct Case {
    ISerializeHelper* helper;
    LogLine expected;
  };
  // The reason is the same in each row, but its place isn't: the binary line puts it before the
  // path and ends without a full stop, the other three put it after the path.
  const Case cases[] = {
      {&h.collection, {LogLevel::Error, "Error when try to save List<Grid> into " + path + ": " + reason + "."}},
      {&h.json, {LogLevel::Info, "Error when try to save List<Grid> into " + path + ": " + reason + "."}},
      {&h.xml, {LogLevel::Error, "Error when try to save List<Grid> into " + path + ": " + reason + "."}},
      {&h.binary, {LogLevel::Error, "Error " + reason + " occur when try to save into " + path}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(c.helper->TrySave(folder.Path(), "bad", GridList{threeCells}));
    EXPECT_EQ(std::vector<LogLine>{c.expected}, log.Lines());
    EXPECT_FALSE(std::filesystem::exists(path)) << "a refused value writes nothing";
  }
}

// On Linux /dev/full can be opened, but writing to it fails for lack of space. That separates a
// failed write, which these two helpers log and answer with false, from a failed opening, which
// they throw.
TEST(HelperLog, AWriteFailureAfterOpeningIsASaveFailureOfTheXmlAndBinaryForms) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  AllHelpers h;
  struct Case {
    ISerializeHelper* helper;
    std::string prefix;
    std::string suffix;
  };
  const Case cases[] = {
      {&h.xml, "Error when try to save List<Grid> into /dev/full: Could not write /dev/full: ", "."},
      {&h.binary, "Error Could not write /dev/full: ", " occur when try to save into /dev/full"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // Folder and name are joined to /dev/full, the path that the expected texts contain.
    EXPECT_FALSE(c.helper->TrySave("/dev", "full", SampleList()));
    ASSERT_EQ(1u, log.Lines().size());
    const LogLine& line = log.Lines()[0];
    EXPECT_EQ(LogLevel::Error, line.level);
    EXPECT_EQ(c.prefix, line.text.substr(0, c.prefix.size()));
    // The reason for the failed write stands between prefix and suffix and isn't compared, so the
    // end is cut off by the suffix's own length.
    EXPECT_EQ(c.suffix, line.text.substr(line.text.size() - c.suffix.size()));
  }
}

// The JSON helpers answer the same missing folder with false and a log line. These two let
// engine::FileError out and log nothing, so a caller that saves through ISerializeHelper has to be
// ready for both outcomes.
TEST(HelperLog, XmlAndBinaryPassAFailureToOpenTheFileToTheCaller) {
  TempFolder folder;
  AllHelpers h;
  const std::string missingFolder = folder.File("no-such-folder");
  ISerializeHelper* savers[] = {&h.xml, &h.binary};
  for (ISerializeHelper* helper : savers) {
    LogCapture log;
    EXPECT_THROW(helper->TrySave(missingFolder, "list", SampleList()), engine::FileError);
    EXPECT_TRUE(log.Lines().empty());
  }
}

// The loading counterpart: a file that exists but can't be opened is no missing file. It doesn't
// end in false and a line about an absent file but in engine::FileError.
TEST(HelperLog, XmlAndBinaryPassAFailureToOpenAnUnreadableFileToTheCaller) {
#ifndef __EMSCRIPTEN__
  // Root reads any file: the test runs again as an unprivileged user, whom the rights bind.
  if (const std::optional<int> status = test_support::RerunUnprivileged()) {
    // A status means that the second run has done the checks, so only its result counts here.
    // Without one, this process carries on with the test itself.
    EXPECT_EQ(0, *status) << "the run as an unprivileged user failed";
    return;
  }
#endif
  TempFolder folder;
  AllHelpers h;
  ISerializeHelper* loaders[] = {&h.xml, &h.binary};
  const std::string locked = folder.File("locked");
  // The content has to be written before the rights are taken away, since the same rights would
  // stop the writing.
  engine::files::WriteText(locked, "x");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  // Opening it is the only sure test of the rights: under node the C library's access() answers from the
  // mode bits while the process, as root, still reads the file.
  if (std::ifstream(locked).good()) GTEST_SKIP() << "running with rights that read any file";
  for (ISerializeHelper* helper : loaders) {
    std::optional<GridList> output = SampleList();
    EXPECT_THROW(helper->TryLoad(folder.Path(), "locked", output), engine::FileError);
  }
}

// The text ends inside the `datas` array. For a file, both JSON helpers turn the parse error into
// false, an absent output and one Info line; the parser's wording is left open.
TEST(HelperLog, FileLoadFailuresOfTheJsonForms) {
  TempFolder folder;
  AllHelpers h;
  engine::files::WriteText(folder.File("broken"), "{\"datas\": [");
  const std::string path = engine::files::Join(folder.Path().string(), "broken");
  ISerializeHelper* helpers[] = {&h.collection, &h.json};
  for (ISerializeHelper* helper : helpers) {
    LogCapture log;
    std::optional<GridList> output = SampleList();
    EXPECT_FALSE(helper->TryLoad(folder.Path(), "broken", output));
    EXPECT_FALSE(output.has_value());
    ASSERT_EQ(1u, log.Lines().size());
    const LogLine& line = log.Lines()[0];
    EXPECT_EQ(LogLevel::Info, line.level);
    const std::string prefix = "Error when try to load  from " + path + ": ";
    EXPECT_EQ(prefix, line.text.substr(0, prefix.size()));
    // The extra 1 stands for the closing full stop, so the reason must have at least one character
    // of its own.
    EXPECT_GT(line.text.size(), prefix.size() + 1) << "the line carries the reason";
    EXPECT_EQ('.', line.text.back());
  }
}

// The reason in the line is the first fault found: the pattern's own check, or where the text stops being JSON.
TEST(HelperLog, JsonListFileLoadFailureNamesTheFirstFault) {
  TempFolder folder;
  // Needs no resource store, as the test loads from files only.
  JsonCollectionHelper collection;
  struct Case {
    std::string what;
    std::string stored;
    std::string reason;
  };
  // Each row has a single fault, so the reason is certain. [7] has a valid count, one cell for a
  // 1x1 pattern, which leaves only the value to object to; the ten cells are valid values, but 10
  // is no square. In the NUL row the explicit length 15 keeps the bytes after the NUL: the object
  // takes 12 bytes, so the fault is at byte 13, counted from one.
  const Case cases[] = {
      {"a cell is no side", R"({"datas":[{"gridTiles":[7],"solvableSteps":1}]})", "Unexpected layoutPosition: 7"},
      {"ten cells", R"({"datas":[{"gridTiles":[1,1,1,1,1,1,1,1,1,1],"solvableSteps":1}]})",
       "gridTiles must hold n x n cells, not 10"},
      {"no holder", "[]", "the stored form must be an object"},
      {"text after a NUL", std::string("{\"datas\":[]}\0{}", 15), "syntax error at byte 13: text after the value"},
      {"invalid UTF-8 in a text", "{\"datas\":[],\"x\":\"\xff\"}", "a text is not valid UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::files::WriteText(folder.File("list"), c.stored);
    const std::string path = engine::files::Join(folder.Path().string(), "list");
    LogCapture log;
    std::optional<GridList> output = SampleList();
    EXPECT_FALSE(collection.TryLoad(folder.Path(), "list", output));
    EXPECT_EQ(std::vector<LogLine>({{LogLevel::Info, "Error when try to load  from " + path + ": " + c.reason + "."}}),
              log.Lines());
  }
}

// The first text breaks off inside a start tag and gets the fixed sentence "Wrong xml format". The
// second is well-formed with the wrong root element, so its line names the element that was
// expected. Both end in false at Info level.
TEST(HelperLog, XmlFileLoadFailuresTellMalformedXmlFromOtherFaults) {
  TempFolder folder;
  XmlHelper xml;
  engine::files::WriteText(folder.File("malformed"), "<ArrayOfGrid><Grid SolvableSteps=\"1\"");
  engine::files::WriteText(folder.File("wrongRoot"), "<List><Grid SolvableSteps=\"1\" GridTiles=\"Left\"/></List>");
  const std::string malformed = engine::files::Join(folder.Path().string(), "malformed");
  const std::string wrongRoot = engine::files::Join(folder.Path().string(), "wrongRoot");
  struct Case {
    std::string file;
    LogLine expected;
  };
  const Case cases[] = {
      {"malformed", {LogLevel::Info, "Error when try to load  from " + malformed + ": Wrong xml format."}},
      {"wrongRoot",
       {LogLevel::Info,
        "Error when try to load  from " + wrongRoot + ": the XML form must hold the element ArrayOfGrid."}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    std::optional<GridList> output = SampleList();
    EXPECT_FALSE(xml.TryLoad(folder.Path(), c.file, output));
    EXPECT_FALSE(output.has_value());
    EXPECT_EQ(std::vector<LogLine>{c.expected}, log.Lines());
  }
}

// Binary loading does both: it writes the Error line and then lets the exception go on, so a
// caller can't rely on the return value alone.
TEST(HelperLog, BinaryFileLoadFailureIsLoggedThenPassedToTheCaller) {
  TempFolder folder;
  BinaryHelper binary;
  engine::files::WriteText(folder.File("garbage"), "\xff\x00garbage");
  const std::string path = engine::files::Join(folder.Path().string(), "garbage");
  LogCapture log;
  std::optional<GridList> output = SampleList();
  // Kept from the exception because the expected log line is built from it, which is why the test
  // uses try and catch instead of EXPECT_THROW.
  std::string message;
  try {
    binary.TryLoad(folder.Path(), "garbage", output);
    // Reached only if TryLoad returns. It records a failure without throwing, so the handler below
    // can't swallow it.
    ADD_FAILURE() << "the failure must reach the caller";
  } catch (const StoredFormError& error) {
    message = error.what();
  }
  // The output was cleared before the exception left TryLoad.
  EXPECT_FALSE(output.has_value());
  EXPECT_FALSE(message.empty());
  // The line carries the failure's kind and message.
  EXPECT_EQ(std::vector<LogLine>(
                {{LogLevel::Error, "Error Marrowen::StoredFormError: " + message + " occur when try to load " + path}}),
            log.Lines());
}

}  // namespace
}  // namespace Marrowen

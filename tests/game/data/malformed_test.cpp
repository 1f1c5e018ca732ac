// Input that is not the stored form is answered with false and an absent output: silently from a resource,
// with a log line from a file, and for the binary file load with the failure passed on as well.
#include <gtest/gtest.h>

#include "HelperTable.hpp"
#include "SampleLists.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen {
namespace {

using test_support::TempFolder;
using testing_support::ListHelpers;
using testing_support::SampleList;

// Returns the CBOR bytes in a std::string, built from iterators so that zero bytes are kept.
std::string Cbor(const nlohmann::json& graph) {
  const auto bytes = nlohmann::json::to_cbor(graph);
  return std::string(bytes.begin(), bytes.end());
}

// Wraps a value in the type and version header of the binary form. The defaults are the accepted
// ones, so a row that passes its own type or version changes only that.
nlohmann::json ListGraph(nlohmann::json value, std::string type = "List<Grid>", int version = 1) {
  return {{"type", std::move(type)}, {"version", version}, {"value", std::move(value)}};
}

// A valid 2x2 pattern. Both inner lists are pairs that begin with a string, which makes
// nlohmann::json build an object from them and not an array.
const nlohmann::json kOnePattern = {{"gridTiles", {1, 1, 1, 1}}, {"solvableSteps", 1}};

// One bad input: `helper` is the name MakeHelper looks up, `stored` the exact content to load, and
// `what` only labels the failure message.
struct Malformed {
  std::string helper;
  std::string what;
  std::string stored;
};

std::vector<Malformed> MalformedInputs() {
  // Starting from a complete, valid graph puts the fault at the very end: three bytes missing in
  // one row, one byte too many in another. The second requires the reader to check that nothing
  // follows the value.
  const std::string validBinary = Cbor(ListGraph({kOnePattern, kOnePattern}));
  // The large numbers sit just past a limit, where careless narrowing would give a harmless value:
  // 4294967296 is 2^32 and would become 0 in 32 bits, 18446744073709551617 is 2^64 + 1 and would
  // wrap to 1. 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds. Rows with
  // the single cell [1] or "Left" have a valid 1x1 count, so they fail for the named reason. The
  // "stored twice" rows require an error for a repeated key, even with equal values.
  return {
      {"json", "empty text", ""},
      {"json", "not JSON", "datas"},
      {"json", "cut short", R"({"datas":[{"gridTiles":[1,1,1,1],"solvableSteps":1})"},
      {"json", "text after the object", R"({"datas":[]} {})"},
      {"json", "a bare list, no holder", R"([{"gridTiles":[1,1,1,1],"solvableSteps":1}])"},
      {"json", "the holder lacks datas", R"({"data":[]})"},
      {"json", "datas is no array", R"({"datas":{}})"},
      {"json", "a pattern is null", R"({"datas":[null]})"},
      {"json", "a pattern lacks solvableSteps", R"({"datas":[{"gridTiles":[1,1,1,1]}]})"},
      {"json", "a pattern lacks gridTiles", R"({"datas":[{"solvableSteps":1}]})"},
      {"json", "cells are text", R"({"datas":[{"gridTiles":"1111","solvableSteps":1}]})"},
      {"json", "a cell is no side", R"({"datas":[{"gridTiles":[7,1,1,1],"solvableSteps":1}]})"},
      {"json", "a negative cell", R"({"datas":[{"gridTiles":[-1,1,1,1],"solvableSteps":1}]})"},
      {"json", "a cell is a fraction", R"({"datas":[{"gridTiles":[1.5,1,1,1],"solvableSteps":1}]})"},
      {"json", "three cells", R"({"datas":[{"gridTiles":[1,1,1],"solvableSteps":1}]})"},
      {"json", "fractional steps", R"({"datas":[{"gridTiles":[1,1,1,1],"solvableSteps":1.5}]})"},
      {"json", "steps beyond 32 bits", R"({"datas":[{"gridTiles":[1,1,1,1],"solvableSteps":4294967296}]})"},
      {"json", "cells stored twice", R"({"datas":[{"gridTiles":[1],"gridTiles":[1],"solvableSteps":1}]})"},
      {"json", "steps stored twice", R"({"datas":[{"gridTiles":[1],"solvableSteps":1,"solvableSteps":1}]})"},
      {"json", "the list stored twice", R"({"datas":[],"datas":[]})"},
      {"json", "a cell beyond 63 bits", R"({"datas":[{"gridTiles":[9223372036854775808],"solvableSteps":1}]})"},
      {"json", "steps beyond 64 bits", R"({"datas":[{"gridTiles":[1],"solvableSteps":18446744073709551617}]})"},
      {"json", "a trailing comma in the list", R"({"datas":[{"gridTiles":[1],"solvableSteps":1},]})"},
      {"xml", "empty text", ""},
      {"xml", "not XML", "datas"},
      {"xml", "cut short", "<ArrayOfGrid><Grid SolvableSteps=\"1\" GridTiles=\"Left\" />"},
      {"xml", "another root", "<ArrayOfPattern><Grid SolvableSteps=\"1\" GridTiles=\"Left\" /></ArrayOfPattern>"},
      {"xml", "a pattern lacks SolvableSteps", "<ArrayOfGrid><Grid GridTiles=\"Left\" /></ArrayOfGrid>"},
      {"xml", "a cell is no side", "<ArrayOfGrid><Grid SolvableSteps=\"1\" GridTiles=\"Up\" /></ArrayOfGrid>"},
      {"xml", "cells as numbers", "<ArrayOfGrid><Grid SolvableSteps=\"1\" GridTiles=\"1\" /></ArrayOfGrid>"},
      {"xml", "two cells", "<ArrayOfGrid><Grid SolvableSteps=\"1\" GridTiles=\"Left Left\" /></ArrayOfGrid>"},
      {"xml", "steps are text", "<ArrayOfGrid><Grid SolvableSteps=\"one\" GridTiles=\"Left\" /></ArrayOfGrid>"},
      {"xml", "fractional steps", "<ArrayOfGrid><Grid SolvableSteps=\"1.5\" GridTiles=\"Left\" /></ArrayOfGrid>"},
      {"xml", "steps beyond 32 bits",
       "<ArrayOfGrid><Grid SolvableSteps=\"4294967296\" GridTiles=\"Left\" /></ArrayOfGrid>"},
      {"binary", "empty", ""},
      {"binary", "garbage", "\xff\x01garbage"},
      {"binary", "cut short", validBinary.substr(0, validBinary.size() - 3)},
      {"binary", "bytes after the graph", validBinary + "x"},
      {"binary", "JSON text instead", R"({"type":"List<Grid>","version":1,"value":[]})"},
      {"binary", "no header", Cbor({{"value", {kOnePattern}}})},
      {"binary", "another type", Cbor(ListGraph(kOnePattern, "Grid"))},
      {"binary", "another version", Cbor(ListGraph({kOnePattern}, "List<Grid>", 2))},
      {"binary", "the graph is a list", Cbor({kOnePattern})},
      {"binary", "a cell is no side", Cbor(ListGraph({{{"gridTiles", {1, 9, 1, 1}}, {"solvableSteps", 1}}}))},
      {"binary", "a pattern lacks solvableSteps", Cbor(ListGraph({{{"gridTiles", {1, 1, 1, 1}}}}))},
  };
}

std::unique_ptr<ISerializeHelper> MakeHelper(const std::string& name, const engine::Resources& resources) {
  for (const auto& kind : ListHelpers()) {
    if (kind.name == name) return kind.make(resources);
  }
  // Callers use the result unchecked, so every helper name in the table must be one that
  // ListHelpers offers.
  return nullptr;
}

// The entry is present and only its content is bad. That is the difference from a missing
// resource, which the helpers do log as an error.
TEST(MalformedStoredList, ResourceLoadAnswersFalseSilentlyWithAnAbsentOutput) {
  for (const Malformed& input : MalformedInputs()) {
    SCOPED_TRACE(input.helper + ": " + input.what);
    engine::Resources resources;
    resources.Add("list", input.stored);
    auto helper = MakeHelper(input.helper, resources);
    engine::LogCapture log;
    // Filled beforehand so that an absent output proves the reset.
    std::optional<GridList> output = SampleList();
    EXPECT_FALSE(helper->TryResourcesLoad("list", output));
    EXPECT_FALSE(output.has_value());
    EXPECT_TRUE(log.Lines().empty());
  }
}

// The same inputs as above, now from a file, where the caller gets a log line. A new folder for
// each input keeps the rows apart.
TEST(MalformedStoredList, FileLoadAnswersFalseWithOneLogLineAndBinaryPassesTheFailureOn) {
  for (const Malformed& input : MalformedInputs()) {
    SCOPED_TRACE(input.helper + ": " + input.what);
    TempFolder folder;
    engine::files::WriteText(folder.File("list"), input.stored);
    auto helper = MakeHelper(input.helper, engine::PackedResources());
    engine::LogCapture log;
    std::optional<GridList> output = SampleList();
    if (input.helper == "binary") {
      // The exception's type is left open here; the test covers that it leaves TryLoad and that
      // the line and the reset still happen.
      EXPECT_ANY_THROW(helper->TryLoad(folder.Path(), "list", output));
    } else {
      EXPECT_FALSE(helper->TryLoad(folder.Path(), "list", output));
    }
    EXPECT_FALSE(output.has_value());
    // Stops the test if there is no line, since the next check reads the first one.
    ASSERT_EQ(1u, log.Lines().size());
    // Position 0 means that the line begins with "Error ", the one start that the wordings of all
    // three helpers share.
    EXPECT_EQ(0u, log.Lines()[0].text.find("Error ")) << log.Lines()[0].text;
  }
}

// A single Grid is stored without the `datas` holder, so JsonHelper reads it directly. The faults
// are those of list entries: five cells are no square, and [1] is a valid 1x1 pattern, so that row
// fails only for its missing steps.
TEST(MalformedStoredRecord, SingleRecordsAreCheckedLikeListEntries) {
  struct Case {
    std::string what;
    std::string stored;
  };
  const Case cases[] = {
      {"no object", "[1,1,1,1]"},
      {"a cell is no side", R"({"gridTiles":[1,1,1,6],"solvableSteps":1})"},
      {"five cells", R"({"gridTiles":[1,1,1,1,1],"solvableSteps":1})"},
      {"steps missing", R"({"gridTiles":[1]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Resources resources;
    resources.Add("grid", c.stored);
    // Holds a default Grid at first, so the check for an absent output means something.
    std::optional<Grid> output = Grid();
    EXPECT_FALSE(JsonHelper(resources).TryResourcesLoad("grid", output));
    EXPECT_FALSE(output.has_value());
  }
}

}  // namespace
}  // namespace Marrowen

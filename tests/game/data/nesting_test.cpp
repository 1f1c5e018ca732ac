// Every reader takes values nested 256 deep, ignored members included, and refuses deeper ones with its own
// answer: false and an absent output. The deep inputs are far past what the stack of a recursive reader
// survives, so a reader that descends without the bound crashes here.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "HelperTable.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen {
namespace {

std::string Repeat(const std::string& piece, int count) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// An ignored member holding arrays nested `levels` deep around an empty one.
std::string JsonArrays(int levels) { return Repeat("[", levels) + Repeat("]", levels); }
// The same in CBOR: `levels` arrays of one item (0x81) around the integer 0.
std::string CborArrays(int levels) { return std::string(static_cast<std::size_t>(levels), '\x81') + '\x00'; }
// Ignored elements nested `levels` deep.
std::string XmlElements(int levels) { return Repeat("<x>", levels) + Repeat("</x>", levels); }

// CBOR texts of up to 23 bytes: the length sits in the head byte.
std::string CborText(const std::string& text) { return static_cast<char>(0x60 + text.size()) + text; }

// The binary form of `type` around a value whose ignored member is `ignored`:
// map(3) { "type": type, "version": 1, "value": value }.
std::string BinaryGraph(const std::string& type, const std::string& value) {
  return "\xa3" + CborText("type") + CborText(type) + CborText("version") + '\x01' + CborText("value") + value;
}
// map(3) { "gridTiles": null, "solvableSteps": 1, "ignored": ... }
std::string CborPattern(const std::string& ignored) {
  return "\xa3" + CborText("gridTiles") + '\xf6' + CborText("solvableSteps") + '\x01' + CborText("ignored") + ignored;
}

struct NestedInput {
  std::string reader;
  std::string type;  // "list" or "record"
  int outerDepth;    // containers around the ignored member
  std::function<std::string(int levels)> make;
};

std::vector<NestedInput> NestedInputs() {
  return {
      {"json list", "list", 3,
       [](int n) { return R"({"datas":[{"gridTiles":null,"solvableSteps":1,"ignored":)" + JsonArrays(n) + "}]}"; }},
      {"json record", "record", 1,
       [](int n) { return R"({"gridTiles":null,"solvableSteps":1,"ignored":)" + JsonArrays(n) + "}"; }},
      {"binary list", "list", 3, [](int n) { return BinaryGraph("List<Grid>", '\x81' + CborPattern(CborArrays(n))); }},
      {"binary record", "record", 2, [](int n) { return BinaryGraph("Grid", CborPattern(CborArrays(n))); }},
      {"xml list", "list", 1,
       [](int n) { return "<ArrayOfGrid><Grid SolvableSteps=\"1\" />" + XmlElements(n) + "</ArrayOfGrid>"; }},
      {"xml record", "record", 1, [](int n) { return "<Grid SolvableSteps=\"1\">" + XmlElements(n) + "</Grid>"; }},
  };
}

std::unique_ptr<ISerializeHelper> MakeHelper(const NestedInput& input, const engine::Resources& resources) {
  const std::string form = input.reader.substr(0, input.reader.find(' '));
  if (form == "json" && input.type == "record") return std::make_unique<JsonHelper>(resources);
  for (const auto& kind : testing_support::ListHelpers()) {
    if (kind.name == form) return kind.make(resources);
  }
  return nullptr;
}

bool LoadResource(const NestedInput& input, const std::string& stored) {
  engine::Resources resources;
  resources.Add("stored", stored);
  auto helper = MakeHelper(input, resources);
  if (input.type == "list") {
    std::optional<GridList> output;
    const bool loaded = helper->TryResourcesLoad("stored", output);
    EXPECT_EQ(loaded, output.has_value());
    return loaded;
  }
  std::optional<Grid> output;
  const bool loaded = helper->TryResourcesLoad("stored", output);
  EXPECT_EQ(loaded, output.has_value());
  return loaded;
}

TEST(StoredFormNesting, EveryReaderTakes256LevelsAndRefusesDeeper) {
  for (const NestedInput& input : NestedInputs()) {
    SCOPED_TRACE(input.reader);
    const int allowed = detail::kMaxStoredDepth - input.outerDepth;
    EXPECT_TRUE(LoadResource(input, input.make(allowed)));
    EXPECT_FALSE(LoadResource(input, input.make(allowed + 1)));
    EXPECT_FALSE(LoadResource(input, input.make(20'000)));
  }
}

TEST(StoredFormNesting, XmlElementsAHundredThousandDeepAreRefused) {
  for (const NestedInput& input : NestedInputs()) {
    if (input.reader.rfind("xml", 0) != 0) continue;
    SCOPED_TRACE(input.reader);
    EXPECT_FALSE(LoadResource(input, input.make(100'000)));
  }
}

TEST(StoredFormNesting, AFileNestedTooDeeplyGetsTheReadersLogLine) {
  struct Case {
    std::string reader;
    std::string line;
  };
  const Case cases[] = {
      {"json record", "nested too deeply"},
      {"binary record", "nested too deeply"},
      {"xml record", "elements are nested too deeply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    NestedInput input;
    for (const auto& candidate : NestedInputs()) {
      if (candidate.reader == c.reader) input = candidate;
    }
    test_support::TempFolder folder;
    engine::files::WriteText(folder.File("record"), input.make(20'000));
    auto helper = MakeHelper(input, engine::PackedResources());
    engine::LogCapture log;
    std::optional<Grid> output;
    try {
      EXPECT_FALSE(helper->TryLoad(folder.Path(), "record", output));
    } catch (const StoredFormError& error) {
      EXPECT_EQ("binary record", c.reader);  // the binary helper passes the failure on after its line
      EXPECT_STREQ("nested too deeply", error.what());
    }
    EXPECT_FALSE(output.has_value());
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_NE(std::string::npos, log.Lines()[0].text.find(c.line)) << log.Lines()[0].text;
  }
}

}  // namespace
}  // namespace Marrowen

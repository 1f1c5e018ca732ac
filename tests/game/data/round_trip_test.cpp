// Saving and loading back through files and through packed resources, and the exact shape of each form.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "HelperTable.hpp"
#include "SampleLists.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen {
namespace {

using test_support::TempFolder;
using testing_support::ListHelpers;
using testing_support::MakeGrid;
using testing_support::SampleList;
// Short names keep the patterns below readable. The stored numbers are 1 for left, 2 for right, 3
// for top and 4 for bottom, so {L, T, B, R} appears as 1,3,4,2.
constexpr auto L = LayoutPosition::Left;
constexpr auto R = LayoutPosition::Right;
constexpr auto T = LayoutPosition::Top;
constexpr auto B = LayoutPosition::Bottom;

// A file and a packed resource share one form: the bytes saved to the folder are registered
// unchanged as a resource and must load to the same list.
TEST(StoredListRoundTrip, EachFormGivesBackAnEqualListThroughFilesAndResources) {
  const GridList list = SampleList();
  for (const auto& kind : ListHelpers()) {
    SCOPED_TRACE(kind.name);
    TempFolder folder;
    engine::Resources resources;
    // The helper is made before the resource is added further down, so it has to look at the live
    // resources when it loads and not at a state taken here.
    auto helper = kind.make(resources);
    engine::LogCapture log;

    ASSERT_TRUE(helper->TrySave(folder.Path(), "list", list));
    std::optional<GridList> fromFile;
    ASSERT_TRUE(helper->TryLoad(folder.Path(), "list", fromFile));
    ASSERT_TRUE(fromFile.has_value());
    EXPECT_EQ(list, *fromFile);

    resources.Add("2x2" + kind.name, engine::files::ReadText(folder.File("list")));
    // Whatever saving and loading the file logged is dropped, so that the last check speaks for
    // the resource load alone.
    log.Clear();
    std::optional<GridList> fromResource;
    ASSERT_TRUE(helper->TryResourcesLoad("2x2" + kind.name, fromResource));
    ASSERT_TRUE(fromResource.has_value());
    EXPECT_EQ(list, *fromResource);
    EXPECT_TRUE(log.Lines().empty()) << "a resource load that succeeds logs nothing";
  }
}

// Takes one value through a file and a resource with the given helper. A failed ASSERT leaves only
// this function, so the calls after it in the test still run.
template <typename T>
void ExpectRoundTrip(ISerializeHelper& helper, engine::Resources& resources, const T& value) {
  TempFolder folder;
  ASSERT_TRUE(helper.TrySave(folder.Path(), "value", value));
  std::optional<T> fromFile;
  ASSERT_TRUE(helper.TryLoad(folder.Path(), "value", fromFile));
  // A value compared with an empty optional is unequal, so this also catches a load that reports
  // success without filling the result.
  EXPECT_EQ(value, fromFile);
  // The same name is used again for every value and helper, so adding a resource must replace the
  // earlier one; otherwise the next load would meet bytes of another type or form.
  resources.Add("value", engine::files::ReadText(folder.File("value")));
  std::optional<T> fromResource;
  ASSERT_TRUE(helper.TryResourcesLoad("value", fromResource));
  EXPECT_EQ(value, fromResource);
}

// One helper must cope with a record, a vector, a single enum value and a list, through the common
// interface.
TEST(StoredRecordRoundTrip, EveryStorableTypeComesBackEqualInEachForm) {
  engine::Resources resources;
  engine::LogCapture quiet;
  JsonHelper json(resources);
  JsonCollectionHelper collection(resources);
  XmlHelper xml(resources);
  BinaryHelper binary(resources);
  ISerializeHelper* helpers[] = {&json, &collection, &xml, &binary};
  for (ISerializeHelper* helper : helpers) {
    ExpectRoundTrip(*helper, resources, MakeGrid({B, B, T, L, R, R, T, L, B}, 4));
    ExpectRoundTrip(*helper, resources, IntVector2(-3, 7));
    ExpectRoundTrip(*helper, resources, LayoutPosition::Bottom);
    ExpectRoundTrip(*helper, resources, SampleList());
  }
  // The holder is the collection helper's own wrapper type, and only the plain JSON and the binary
  // helper are asked to store it.
  const JsonCollectionHelper::DataHolder<GridList> holder(SampleList());
  ExpectRoundTrip(json, resources, holder);
  ExpectRoundTrip(binary, resources, holder);
}

// Whole texts are compared, so an added space, a renamed member or a different order fails here.
// The collection helper wraps a list in an object under "datas"; the plain helper writes a record
// as the outermost object.
TEST(StoredForms, JsonIsCompactWithExactlyTheNamedMembersInOrder) {
  TempFolder folder;
  engine::LogCapture quiet;
  const GridList list{MakeGrid({L, L, L, L}, 1), MakeGrid({L, T, B, R}, 4)};
  ASSERT_TRUE(JsonCollectionHelper().TrySave(folder.Path(), "collection", list));
  EXPECT_EQ(R"({"datas":[{"gridTiles":[1,1,1,1],"solvableSteps":1},{"gridTiles":[1,3,4,2],"solvableSteps":4}]})",
            engine::files::ReadText(folder.File("collection")));
  ASSERT_TRUE(JsonHelper().TrySave(folder.Path(), "record", list[1]));
  EXPECT_EQ(R"({"gridTiles":[1,3,4,2],"solvableSteps":4})", engine::files::ReadText(folder.File("record")));
  ASSERT_TRUE(JsonHelper().TrySave(folder.Path(), "vector", IntVector2(1, 2)));
  EXPECT_EQ(R"({"x":1,"y":2})", engine::files::ReadText(folder.File("vector")));
}

TEST(StoredForms, XmlHoldsOneEmptyGridElementPerPatternWithTheTwoAttributes) {
  TempFolder folder;
  engine::LogCapture quiet;
  const GridList list{MakeGrid({L, T, B, R}, 4), MakeGrid({R, R, R, R, R, R, R, R, R}, 1)};
  ASSERT_TRUE(XmlHelper().TrySave(folder.Path(), "list", list));
  const std::string text = engine::files::ReadText(folder.File("list"));
  // Position 0 means the declaration opens the file, with no byte order mark or blank before it.
  EXPECT_EQ(0u, text.find(R"(<?xml version="1.0" encoding="utf-8"?>)"));

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str()));
  const pugi::xml_node root = document.document_element();
  EXPECT_STREQ("ArrayOfGrid", root.name());
  std::vector<std::pair<std::string, std::string>> seen;
  for (pugi::xml_node child : root.children()) {
    EXPECT_STREQ("Grid", child.name());
    EXPECT_FALSE(child.first_child()) << "a Grid element is empty";
    std::vector<std::string> attributes;
    for (pugi::xml_attribute attribute : child.attributes()) attributes.push_back(attribute.name());
    // Comparing the whole vector fixes the order of the attributes as well as their names, and
    // fails on a third one.
    EXPECT_EQ((std::vector<std::string>{"SolvableSteps", "GridTiles"}), attributes);
    // XML stores cells by name, separated by single spaces, where the JSON and binary forms store
    // numbers.
    seen.emplace_back(child.attribute("SolvableSteps").value(), child.attribute("GridTiles").value());
  }
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                {"4", "Left Top Bottom Right"}, {"1", "Right Right Right Right Right Right Right Right Right"}}),
            seen);
}

TEST(StoredForms, BinaryIsAnObjectGraphCarryingTheFieldNames) {
  TempFolder folder;
  engine::LogCapture quiet;
  const GridList list{MakeGrid({L, T, B, R}, 4)};
  ASSERT_TRUE(BinaryHelper().TrySave(folder.Path(), "list", list));
  const std::string bytes = engine::files::ReadText(folder.File("list"));
  // The file is decoded with nlohmann directly and not with the helper, so a mistake made alike in
  // saving and loading would still show. The comparison is of values, so it does not fix the byte
  // order of the members.
  const nlohmann::json graph = nlohmann::json::from_cbor(bytes.begin(), bytes.end());
  const nlohmann::json expected = {
      {"type", "List<Grid>"},
      {"version", 1},
      {"value", nlohmann::json::array({{{"gridTiles", {1, 3, 4, 2}}, {"solvableSteps", 4}}})}};
  EXPECT_EQ(expected, graph);
}

TEST(StoredForms, ReadersIgnoreMemberOrderUnknownMembersAndDeclarations) {
  const GridList expected{MakeGrid({L, R, L, R}, 2)};
  struct Case {
    std::string helper;
    std::string stored;
  };
  // nlohmann::json keeps members sorted by name, so the bytes hold note, type, value, version
  // whatever the order written here. The unknown members "note" and "extra" each come before one
  // that the reader needs.
  const std::string cbor = [] {
    const nlohmann::json graph = {{"note", {{"nested", {1, 2}}}},
                                  {"value", {{{"solvableSteps", 2}, {"extra", "x"}, {"gridTiles", {1, 2, 1, 2}}}}},
                                  {"version", 1},
                                  {"type", "List<Grid>"}};
    const auto bytes = nlohmann::json::to_cbor(graph);
    return std::string(bytes.begin(), bytes.end());
  }();
  // The XML case puts runs of blanks and a tab between the cells, blanks around the step count,
  // and a comment, an unknown attribute and an unknown element around them. All of it must reduce
  // to Left Right Left Right in 2 steps.
  const Case cases[] = {
      {"json", R"({ "note": [1, {"a": null}], "datas": [ {"solvableSteps": 2, "extra": {"k": [3]},
                   "gridTiles": [1, 2, 1, 2]} ] })"},
      {"xml",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- stored -->\n"
       "<ArrayOfGrid xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
       "  <Grid GridTiles=\"  Left Right\tLeft  Right \" Other=\"1\" SolvableSteps=\" 2 \" />\n"
       "  <Note>ignored</Note>\n"
       "</ArrayOfGrid>\n"},
      {"binary", cbor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.helper);
    engine::Resources resources;
    resources.Add("list", c.stored);
    for (const auto& kind : ListHelpers()) {
      // A case runs only for the kind whose name equals its helper text, so the two spellings have
      // to stay the same.
      if (kind.name != c.helper) continue;
      std::optional<GridList> loaded;
      ASSERT_TRUE(kind.make(resources)->TryResourcesLoad("list", loaded));
      EXPECT_EQ(expected, loaded);
    }
  }
}

TEST(StoredForms, SavingAShorterListReplacesTheWholeFile) {
  const GridList longList = SampleList();
  const GridList shortList{MakeGrid({T}, 1)};
  engine::LogCapture quiet;
  for (const auto& kind : ListHelpers()) {
    SCOPED_TRACE(kind.name);
    TempFolder folder;
    // Only files are used here, so the helper gets the game's own packed resources and no entry is
    // added.
    auto helper = kind.make(engine::PackedResources());
    ASSERT_TRUE(helper->TrySave(folder.Path(), "list", longList));
    // The order matters: writing the short list over the long one without cutting the file would
    // leave the tail of the old content behind it.
    ASSERT_TRUE(helper->TrySave(folder.Path(), "list", shortList));
    std::optional<GridList> loaded;
    ASSERT_TRUE(helper->TryLoad(folder.Path(), "list", loaded));
    EXPECT_EQ(shortList, loaded);
  }
}

}  // namespace
}  // namespace Marrowen

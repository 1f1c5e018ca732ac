// The packed JSON form of the web page's lists: it gives back the helper's text byte for byte, packs nothing
// else, and a damaged packing is refused rather than read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SampleLists.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Resources.hpp"
#include "game/data/JsonCollectionHelper.hpp"
#include "game/data/PackedJsonList.hpp"
#include "game/puzzle/GridGenerator.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen {
namespace {

using test_support::TempFolder;
using testing_support::MakeGrid;

// The text the JSON collection helper writes for `list`.
std::string SavedJsonCollectionText(const GridList& list) {
  TempFolder folder;
  EXPECT_TRUE(JsonCollectionHelper().TrySave(folder.Path(), "list", list));
  return engine::files::ReadText(folder.File("list"));
}

TEST(PackedJsonList, UnpacksToTheHelpersTextByteForByte) {
  using enum LayoutPosition;
  const GridList lists[] = {GridGenerator::GenerateAllSolvableGrids(2),
                            GridGenerator::GenerateAllSolvableGrids(3),
                            {},
                            {MakeGrid({Bottom, Bottom, Bottom, Bottom}, 12)},
                            // Out of order, with a repeat: the differences go down as well as up.
                            {MakeGrid({Bottom, Top, Right, Left}, 4), MakeGrid({Left, Left, Left, Left}, 1),
                             MakeGrid({Left, Left, Left, Left}, 1), MakeGrid({Right, Bottom, Top, Left}, 300)}};
  for (const GridList& list : lists) {
    const std::string text = SavedJsonCollectionText(list);
    const auto packed = packed_json_list::Pack(text);
    ASSERT_TRUE(packed.has_value()) << text.substr(0, 200);
    EXPECT_EQ(text, packed_json_list::Unpack(*packed));
    EXPECT_EQ(list, packed_json_list::ReadGrids(*packed)) << "read from the numbers, the same patterns";
    if (list.size() > 1000) {
      EXPECT_LT(packed->size() * 20, text.size()) << "a large list packs to a few bytes each";
    }
  }
}

TEST(PackedJsonList, OnlyTheHelpersExactFormIsPacked) {
  const std::string texts[] = {
      "",
      "[]",
      "{\"datas\":{}}",
      "{ \"datas\":[]}",
      "{\"datas\":[],\"more\":1}",
      "{\"datas\":[{\"gridTiles\":[1,2],\"solvableSteps\":1}, {\"gridTiles\":[1,2],\"solvableSteps\":1}]}",
      "{\"datas\":[{\"solvableSteps\":1,\"gridTiles\":[1,2]}]}",
      "{\"datas\":[{\"gridTiles\":null,\"solvableSteps\":1}]}",
      "{\"datas\":[{\"gridTiles\":[1,2],\"solvableSteps\":-1}]}",
      "{\"datas\":[{\"gridTiles\":[1,-2],\"solvableSteps\":1}]}",
      "{\"datas\":[{\"gridTiles\":[1,16],\"solvableSteps\":1}]}",
      "{\"datas\":[{\"gridTiles\":[1,2.0],\"solvableSteps\":1}]}",
      "{\"datas\":[{\"gridTiles\":[01,2],\"solvableSteps\":1}]}",
      "{\"datas\":[{\"gridTiles\":[1,2],\"solvableSteps\":1},{\"gridTiles\":[1],\"solvableSteps\":1}]}",
      "{\"datas\":[{\"gridTiles\":[1,2],\"solvableSteps\":1,\"x\":0}]}",
      // 17 cells in base 16: no 63-bit number holds them.
      "{\"datas\":[{\"gridTiles\":[15,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],\"solvableSteps\":1}]}",
  };
  for (const std::string& text : texts) EXPECT_EQ(std::nullopt, packed_json_list::Pack(text)) << text;
  EXPECT_TRUE(packed_json_list::Pack("{\"datas\":[{\"gridTiles\":[1,15],\"solvableSteps\":0}]}").has_value());
}

TEST(PackedJsonList, ADamagedPackingIsRefused) {
  const std::string text = SavedJsonCollectionText(GridGenerator::GenerateAllSolvableGrids(2));
  const std::string packed = *packed_json_list::Pack(text);
  for (std::size_t length = 0; length < packed.size(); ++length) {
    EXPECT_THROW(packed_json_list::Unpack(packed.substr(0, length)), StoredFormError) << length;
  }
  // One pattern of one cell: count 1, 1 cell, base 4, the number 2 (zigzag 4), one push.
  const std::string one("OPJL\x01\x01\x01\x04\x04\x01", 10);
  EXPECT_EQ("{\"datas\":[{\"gridTiles\":[2],\"solvableSteps\":1}]}", packed_json_list::Unpack(one));
  const auto changed = [&](std::size_t at, char byte) {
    std::string copy = one;
    copy[at] = byte;
    return copy;
  };
  const std::string damaged[] = {
      one + '\x01',     // a byte after the last pattern
      changed(0, 'X'),  // the mark
      changed(4, 2),    // the version
      changed(5, 100),  // more patterns than the bytes hold
      changed(7, 0),    // base 0
      changed(7, 17),   // base past 16
      changed(7, 2),    // the number 2 has two cells in base 2
      changed(8, 1),    // the number -1
      std::string("OPJL\x01\x01\x01\x04", 8) + std::string(10, '\xFF') + "\x01\x01",  // a number too long
  };
  for (const std::string& bytes : damaged) EXPECT_THROW(packed_json_list::Unpack(bytes), StoredFormError);
  for (const std::string& bytes : damaged) EXPECT_THROW(packed_json_list::ReadGrids(bytes), StoredFormError);
  for (std::size_t length = 0; length < packed.size(); ++length) {
    EXPECT_THROW(packed_json_list::ReadGrids(packed.substr(0, length)), StoredFormError) << length;
  }
}

// Reading the numbers refuses what reading the unpacked text as a collection refuses, and with it the load.
TEST(PackedJsonList, ReadingTheNumbersRefusesWhatTheTextsReaderRefuses) {
  const std::string texts[] = {
      "{\"datas\":[{\"gridTiles\":[1,15,1,1],\"solvableSteps\":0}]}",          // a cell that is no side
      "{\"datas\":[{\"gridTiles\":[1,2],\"solvableSteps\":0}]}",               // two cells: not n x n
      "{\"datas\":[{\"gridTiles\":[1,2,3,4],\"solvableSteps\":2147483648}]}",  // pushes past 32 bits
  };
  for (const std::string& text : texts) {
    const auto packed = packed_json_list::Pack(text);
    ASSERT_TRUE(packed.has_value()) << text;
    EXPECT_THROW(packed_json_list::ReadGrids(*packed), StoredFormError) << text;
    engine::Resources resources;
    resources.Add("list", text);
    std::optional<GridList> read;
    EXPECT_FALSE(JsonCollectionHelper(resources).TryResourcesLoad("list", read)) << text;
    resources.Add("list.packed", *packed);
    read = GridList{};
    EXPECT_FALSE(JsonCollectionHelper(resources).TryResourcesLoad("list", read)) << text;
    EXPECT_FALSE(read.has_value());
  }
}

// A list registered with its packing is read from the packing as a collection (its text is never written
// back), to the same patterns; anything else reads the text.
TEST(PackedJsonList, TheCollectionHelperReadsAListFromItsPacking) {
  const GridList list = GridGenerator::GenerateAllSolvableGrids(3);
  const std::string text = SavedJsonCollectionText(list);
  const std::string packed = *packed_json_list::Pack(text);  // registered as static: it outlives the resources
  engine::Resources resources;
  int unpacked = 0;
  resources.AddMade("3x3json", [&] {
    ++unpacked;
    return text;
  });
  resources.AddStatic("3x3json.packed", packed);
  std::optional<GridList> read;
  ASSERT_TRUE(JsonCollectionHelper(resources).TryResourcesLoad("3x3json", read));
  EXPECT_EQ(list, read);
  EXPECT_EQ(0, unpacked);

  resources.Remove("3x3json.packed");
  read.reset();
  ASSERT_TRUE(JsonCollectionHelper(resources).TryResourcesLoad("3x3json", read));
  EXPECT_EQ(list, read);
  EXPECT_EQ(1, unpacked);

  // A packing without its list is no list.
  resources.AddStatic("3x3json.packed", packed);
  resources.Remove("3x3json");
  EXPECT_FALSE(JsonCollectionHelper(resources).TryResourcesLoad("3x3json", read));
  EXPECT_FALSE(read.has_value());
}

}  // namespace
}  // namespace Marrowen

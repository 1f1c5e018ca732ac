// The list readers' own JSON and CBOR parsing, on the values a list may carry in members it ignores.
#include <gtest/gtest.h>

#include "HelperTable.hpp"
#include "SampleLists.hpp"

namespace Marrowen {
namespace {

// Loads {"datas":[<one pattern>],"x":<value>} with the JSON collection helper.
bool LoadsWithExtraJson(const std::string& value) {
  engine::Resources resources;
  // The value goes in as raw text, so one like "]" or "{" spoils the whole document and not just
  // its own member.
  resources.Add("list", R"({"datas":[{"gridTiles":[1],"solvableSteps":1}],"x":)" + value + "}");
  std::optional<GridList> loaded;
  const bool ok = JsonCollectionHelper(resources).TryResourcesLoad("list", loaded);
  // An accepted value must also leave the list itself intact, with its one pattern.
  if (ok) {
    EXPECT_EQ(1u, loaded->size());
  }
  return ok;
}

// The general parser decides what is expected, so the rows need no expected column and the "not
// JSON" heading is only for the reader.
TEST(ListJsonReader, AcceptsExactlyWhatAGeneralJsonParserAccepts) {
  // clang-format off
  const std::string values[] = {
      "0", "-0", "12", "-12", "1.5", "-1.5e10", "1E+2", "1e-2", "18446744073709551616", "-9223372036854775809",
      "true", "false", "null", R"("")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u00e9\u4e2d\ud83d\ude00")",
      "\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\"", R"({"a":[1,{"b":null}],"c":{}})", "[]", "[[[[]]]]", " [ 1 , 2 ] ",
      // not JSON:
      "01", "1.", ".5", "-", "+1", "1e", "0x10", "tru", "nul", "True", "'a'", "\"a", "\"\t\"", R"("\x")",
      R"("\u12")", R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", "\"\xc3\"", "\"\xff\"", "\"\xed\xa0\x80\"",
      "\"\xc0\xaf\"", "[1,]", "[1 2]", R"({"a":1,})", R"({"a" 1})", R"({a:1})", "{", "]", "", "NaN", "Infinity",
  };
  // clang-format on
  for (const std::string& value : values) {
    // Must stay the same text as in LoadsWithExtraJson, or the two parsers would be judging
    // different documents.
    const std::string whole = R"({"datas":[{"gridTiles":[1],"solvableSteps":1}],"x":)" + value + "}";
    EXPECT_EQ(nlohmann::json::accept(whole), LoadsWithExtraJson(value)) << value;
  }
}

TEST(ListJsonReader, RefusesNestingTooDeepToBeAPatternList) {
  // Both texts are balanced, so depth alone decides: 200 levels load, 100000 do not.
  EXPECT_TRUE(LoadsWithExtraJson(std::string(200, '[') + std::string(200, ']')));
  EXPECT_FALSE(LoadsWithExtraJson(std::string(100000, '[') + std::string(100000, ']')));
}

TEST(ListJsonReader, ReadsTheListAtAnyPositionAmongOtherMembersAndDecodesEscapedNames) {
  engine::Resources resources;
  resources.Add("list",
                "\n{\"a\":[{\"datas\":1}],\r\n\t\"d\\u0061tas\" : [ {\"gridT\\u0069les\":[4,3,2,1] ,"
                "\"solvableSteps\":-7} ] , \"z\":\"}\" }\n");
  std::optional<GridList> loaded;
  ASSERT_TRUE(JsonCollectionHelper(resources).TryResourcesLoad("list", loaded));
  ASSERT_EQ(1u, loaded->size());
  // Tiles 4, 3, 2, 1 become Bottom, Top, Right, Left in the order read, and the negative step
  // count is kept.
  EXPECT_EQ(testing_support::MakeGrid(
                {LayoutPosition::Bottom, LayoutPosition::Top, LayoutPosition::Right, LayoutPosition::Left}, -7),
            loaded->front());
}

std::string CborList(const std::string& extraMember) {
  // map(4) { "type": "List<Grid>", "version": 1, "value": [ {gridTiles:[1], solvableSteps:1} ], "x": <extra> }
  nlohmann::json graph = {
      {"type", "List<Grid>"}, {"version", 1}, {"value", {{{"gridTiles", {1}}, {"solvableSteps", 1}}}}};
  std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(graph);
  // A CBOR map head is 0xa0 plus the member count, so the three members of `graph` give 0xa3.
  // Adding a member to `graph` means raising this byte too.
  bytes[0] = 0xa4;  // one member more
  // 0x61 heads a text of one byte, here "x". The extra item is appended by hand because the
  // library would not write a malformed one.
  const std::string head = "\x61x";
  return std::string(bytes.begin(), bytes.end()) + head + extraMember;
}

bool LoadsBinary(const std::string& bytes) {
  engine::Resources resources;
  resources.Add("list", bytes);
  std::optional<GridList> loaded;
  // The list is looked into only after a successful load, since `loaded` may be empty otherwise.
  return BinaryHelper(resources).TryResourcesLoad("list", loaded) && loaded->size() == 1;
}

TEST(ListCborReader, ReadsEveryDefiniteItemAndRefusesWhatTheFormDoesNotUse) {
  struct Case {
    std::string what;
    std::string item;
    bool accepted;
  };
  // Items holding zero bytes are given with their length, because a plain literal would end at the
  // first zero. The item is the last thing in the file, so one that promises too much runs off the
  // end: 0x65 announces five text bytes and one follows, and the array head 0x9b here announces
  // 2^40 - 1 elements with none behind it.
  const Case cases[] = {
      {"uint64", std::string("\x1b\xff\xff\xff\xff\xff\xff\xff\xff", 9), true},
      {"negative", "\x38\x63", true},
      {"half float", std::string("\xf9\x3c\x00", 3), true},
      {"single float", std::string("\xfa\x3f\xc0\x00\x00", 5), true},
      {"double", std::string("\xfb\x3f\xf8\x00\x00\x00\x00\x00\x00", 9), true},
      {"byte string", "\x43\x01\x02\x03", true},
      {"text", "\x63\x61\x62\x63", true},
      {"tagged item", "\xc1\x1a\x51\x4b\x67\xb0", true},
      {"nested map with array", "\xa1\x61\x6b\x82\xf5\xf6", true},
      {"indefinite array", "\x9f\x01\xff", false},
      {"indefinite text", "\x7f\x61\x61\xff", false},
      {"undefined", "\xf7", false},
      {"simple value", "\xf8\x20", false},
      {"reserved head", "\x1c", false},
      {"map key that is no text", "\xa1\x01\x02", false},
      {"array longer than the bytes", std::string("\x9b\x00\x00\x00\xff\xff\xff\xff\xff", 9), false},
      {"map longer than the bytes", std::string("\xbb\x00\x00\x00\xff\xff\xff\xff\xff", 9), false},
      {"text longer than the bytes", "\x65\x61", false},
      {"cut short", "\x19\x01", false},
      {"nothing", "", false},
      {"nested too deeply", std::string(300, '\x81') + "\x01", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.accepted, LoadsBinary(CborList(c.item))) << c.what;
  }
}

}  // namespace
}  // namespace Marrowen

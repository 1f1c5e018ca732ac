// The list readers on JSON text and CBOR: the values a list may carry in members it ignores, and what the
// binary form does not use.
#include <gtest/gtest.h>

#include <limits>

#include "HelperTable.hpp"
#include "SampleLists.hpp"

namespace Marrowen {
namespace {

// Loads {"datas":[<one pattern>],"x":<value>} with the JSON collection helper.
bool LoadsWithExtraJson(const std::string& value) {
  engine::Resources resources;
  // The value is spliced in as raw JSON, so a text must bring its own quotes: 12 gives "x":12},
  // while a bare word is a syntax error.
  resources.Add("list", R"({"datas":[{"gridTiles":[1],"solvableSteps":1}],"x":)" + value + "}");
  std::optional<GridList> loaded;
  const bool ok = JsonCollectionHelper(resources).TryResourcesLoad("list", loaded);
  if (ok) {
    // Success alone is not enough: the ignored member must not cost or add a pattern. The
    // expectation marks the test as failed but leaves the returned result as it is.
    EXPECT_EQ(1u, loaded->size());
  }
  return ok;
}

// Ignored does not mean unchecked: the reader must step over a value it has no use for and still
// refuse the whole list when that value is malformed. The integers just outside the signed and
// unsigned 64-bit ranges are accepted, because nothing has to store them.
TEST(ListJsonReader, SkipsAnyJsonValueInAnIgnoredMemberAndRefusesWhatIsNotJson) {
  // clang-format off
  const std::string values[] = {
      "0", "-0", "12", "-12", "1.5", "-1.5e10", "1E+2", "1e-2", "18446744073709551616", "-9223372036854775809",
      "true", "false", "null", R"("")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u00e9\u4e2d\ud83d\ude00")",
      "\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\"", R"({"a":[1,{"b":null}],"c":{}})", "[]", "[[[[]]]]", " [ 1 , 2 ] ",
  };
  // The refused values fall into groups: malformed numbers, misspelled literals, broken texts and
  // broken arrays or objects. Among the texts are a raw tab, unpaired surrogates, the overlong
  // UTF-8 sequence C0 AF and a surrogate encoded as UTF-8, ED A0 80.
  const std::string notJson[] = {
      "01", "1.", ".5", "-", "+1", "1e", "0x10", "tru", "nul", "True", "'a'", "\"a", "\"\t\"", R"("\x")",
      R"("\u12")", R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", "\"\xc3\"", "\"\xff\"", "\"\xed\xa0\x80\"",
      "\"\xc0\xaf\"", "[1,]", "[1 2]", R"({"a":1,})", R"({"a" 1})", R"({a:1})", "{", "]", "", "NaN", "Infinity",
  };
  // clang-format on
  for (const std::string& value : values) EXPECT_TRUE(LoadsWithExtraJson(value)) << value;
  for (const std::string& value : notJson) EXPECT_FALSE(LoadsWithExtraJson(value)) << value;
}

// The brackets balance in both texts, so depth is the only ground for refusal. The limit may lie
// anywhere from 200 up to below 100000 levels; a reader that recursed without one could run out of
// stack on the second text.
TEST(ListJsonReader, RefusesNestingTooDeepToBeAPatternList) {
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
  EXPECT_EQ(testing_support::MakeGrid(
                {LayoutPosition::Bottom, LayoutPosition::Top, LayoutPosition::Right, LayoutPosition::Left}, -7),
            loaded->front());
}

// What RapidJSON would let through by itself or reads its own way, as whole texts around one pattern.
TEST(ListJsonReader, RefusesWhatIsNotStrictJsonAndNumbersBeyondADouble) {
  // The closing brace is left off so that each case can add members or trailing bytes before or
  // after it.
  const std::string list = R"({"datas":[{"gridTiles":[1],"solvableSteps":1}])";
  struct Case {
    std::string what;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {"the plain list", list + "}", true},
      {"a byte order mark first", "\xef\xbb\xbf" + list + "}", false},
      {"a NUL after the object", list + std::string("}\0", 2), false},
      {"a NUL and another object after it", list + std::string("}\0{}", 4), false},
      {"a NUL inside a text", list + std::string(",\"x\":\"a\0b\"}", 12), false},
      {"escaped NULs in a name and a text", list + R"(,"x\u0000":"a\u0000b"})", true},
      {"a lone low surrogate in a name", list + R"(,"\udc00":1})", false},
      {"invalid UTF-8 in a name", list + ",\"\xff\":1}", false},
      {"an encoded surrogate in a name", list + ",\"\xed\xb0\x80\":1}", false},
      {"the largest double", list + R"(,"x":1.7976931348623157e308})", true},
      // RapidJSON refuses a number beyond a double's range: a bound of its own, in ignored members too.
      {"a number beyond a double's range", list + R"(,"x":1e400})", false},
      // Others it rounds to infinity, which is no number either.
      {"a number just beyond a double's range", list + R"(,"x":2e308})", false},
      {"a fraction just beyond a double's range", list + R"(,"x":1.0e309})", false},
      {"a negative number beyond a double's range", list + R"(,"x":-2e308})", false},
      {"a number beyond a double's range before the list",
       R"({"x":2e308,"datas":[{"gridTiles":[1],"solvableSteps":1}]})", false},
      {"the smallest positive double", list + R"(,"x":5e-324})", true},
  };
  for (const Case& c : cases) {
    engine::Resources resources;
    resources.Add("list", c.text);
    std::optional<GridList> loaded;
    EXPECT_EQ(c.accepted, JsonCollectionHelper(resources).TryResourcesLoad("list", loaded)) << c.what;
    // The optional must agree with the returned flag, so a list parsed before the error was met
    // may not be left in it. The case with the bad number after the list depends on this.
    EXPECT_EQ(c.accepted, loaded.has_value()) << c.what;
  }
}

// Builds the binary list with one further member "x" whose value is given as raw CBOR bytes, so
// that items nlohmann would never write itself can be tried.
std::string CborList(const std::string& extraMember) {
  // map(4) { "type": "List<Grid>", "version": 1, "value": [ {gridTiles:[1], solvableSteps:1} ], "x": <extra> }
  nlohmann::json graph = {
      {"type", "List<Grid>"}, {"version", 1}, {"value", {{{"gridTiles", {1}}, {"solvableSteps", 1}}}}};
  std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(graph);
  // The first byte holds the map head, 0xa0 plus the number of members, so three members give
  // 0xa3. Without the change to 0xa4 the appended member would be stray bytes after a finished
  // map.
  bytes[0] = 0xa4;  // one member more
  // 0x61 is the head of a text one byte long, and the x after it is the key.
  const std::string head = "\x61x";
  return std::string(bytes.begin(), bytes.end()) + head + extraMember;
}

bool LoadsBinary(const std::string& bytes) {
  engine::Resources resources;
  resources.Add("list", bytes);
  std::optional<GridList> loaded;
  // The size is read only after a successful load, as && stops at the first false.
  return BinaryHelper(resources).TryResourcesLoad("list", loaded) && loaded->size() == 1;
}

// The extra item is ignored by the list, yet its form decides whether the list loads. Nesting
// passes at 200 arrays and is refused at 300, so the limit lies between the two.
TEST(ListCborReader, ReadsEveryDefiniteUntaggedItemAndRefusesWhatTheFormDoesNotUse) {
  struct Case {
    std::string what;
    std::string item;
    bool accepted;
  };
  // A head gives the kind in its top three bits and a length or value in the rest: 0x38 0x63 is -1
  // - 99 = -100, and 0x81 is an array of one item. The two oversized containers announce 2^40 - 1
  // entries with none following, so the announced length must not be taken as an amount to
  // allocate.
  const Case cases[] = {
      {"uint64", std::string("\x1b\xff\xff\xff\xff\xff\xff\xff\xff", 9), true},
      {"negative", "\x38\x63", true},
      {"half float", std::string("\xf9\x3c\x00", 3), true},
      {"single float", std::string("\xfa\x3f\xc0\x00\x00", 5), true},
      {"double", std::string("\xfb\x3f\xf8\x00\x00\x00\x00\x00\x00", 9), true},
      {"byte string", "\x43\x01\x02\x03", true},
      {"text", "\x63\x61\x62\x63", true},
      {"nested 200 deep", std::string(200, '\x81') + "\x01", true},
      // nlohmann's reader joins the chunks into one text: it reads like any other text.
      {"indefinite text", "\x7f\x61\x61\xff", true},
      {"tagged item", "\xc1\x1a\x51\x4b\x67\xb0", false},
      {"tagged item, one-byte tag", "\xd8\x20\x61\x61", false},
      {"nested map with array", "\xa1\x61\x6b\x82\xf5\xf6", true},
      {"indefinite array", "\x9f\x01\xff", false},
      {"indefinite map", "\xbf\x61\x61\x01\xff", false},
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

// The CBOR form of {"type":"List<Grid>","value":[{"gridTiles":[1],"solvableSteps":1}],"version":1} with the
// integer 1 that follows the given bytes replaced.
std::string CborListWithInteger(const std::string& before, const std::string& integer) {
  // The value is written as binary first and patched afterwards, because a nlohmann number cannot
  // hold the integers beyond 64 bits that the test needs.
  const auto bytes = nlohmann::json::to_cbor(
      {{"type", "List<Grid>"}, {"version", 1}, {"value", {{{"gridTiles", {1}}, {"solvableSteps", 1}}}}});
  std::string graph(bytes.begin(), bytes.end());
  // The byte 0x01 is the whole encoding of the integer 1, and the text before it picks which of
  // the 1s in the graph is meant, as cell, step count and version all have that value.
  const std::size_t at = graph.find(before + "\x01");
  EXPECT_NE(std::string::npos, at) << before;
  // One byte may become nine without any head needing an update, since CBOR arrays and maps count
  // their items and not their bytes.
  return graph.replace(at + before.size(), 1, integer);
}

TEST(ListCborReader, ReadsNegativeIntegersAndRefusesThoseBeyondSixtyFourBits) {
  // The prefixes include the heads: 0x69 is a text of 9 bytes, 0x6d one of 13, and 0x81 opens the
  // array of one cell. The replaced integer must follow directly.
  const std::string cell = "\x69gridTiles\x81";
  const std::string steps = "\x6dsolvableSteps";
  // -1 - (2^64 - 2): taken for a signed 64-bit number it would wrap round to 1, a valid cell and step count.
  const std::string beyond("\x3b\xff\xff\xff\xff\xff\xff\xff\xfe", 9);
  struct Case {
    std::string what;
    std::string before;
    std::string integer;
    // An empty optional means the list must be refused; otherwise this is the one grid it must
    // hold.
    std::optional<Grid> loaded;
  };
  // A negative integer is stored as n for the value -1 - n: 0x20 is -1, 0x26 is -7, and 0x3a 0x7f
  // 0xff 0xff 0xff is -1 - (2^31 - 1) = -2^31. Step counts may be negative down to the 32-bit
  // minimum, while a cell must name a position, so -1 is refused there.
  const Case cases[] = {
      {"cell 2", cell, "\x02", testing_support::MakeGrid({LayoutPosition::Right}, 1)},
      {"cell -1", cell, "\x20", std::nullopt},
      {"cell beyond 64 bits", cell, beyond, std::nullopt},
      {"steps -7", steps, "\x26", testing_support::MakeGrid({LayoutPosition::Left}, -7)},
      {"steps -2^31", steps, std::string("\x3a\x7f\xff\xff\xff", 5),
       testing_support::MakeGrid({LayoutPosition::Left}, std::numeric_limits<std::int32_t>::min())},
      {"steps beyond 64 bits", steps, beyond, std::nullopt},
  };
  for (const Case& c : cases) {
    engine::Resources resources;
    resources.Add("list", CborListWithInteger(c.before, c.integer));
    std::optional<GridList> loaded;
    EXPECT_EQ(c.loaded.has_value(), BinaryHelper(resources).TryResourcesLoad("list", loaded)) << c.what;
    if (c.loaded) {
      EXPECT_EQ(GridList{*c.loaded}, loaded) << c.what;
    }
  }
}

}  // namespace
}  // namespace Marrowen

#pragma once
// The JSON form of a pattern list in far fewer bytes, for a program that must be small to fetch (the web page):
// the list's numbers without the text around them. Unpacking writes the text back byte for byte; packing
// checks that it does, so only a text in exactly the form the JSON collection helper writes is packed.
//
// Layout (varint: unsigned LEB128; zigzag: a signed number n as 2n or -2n-1):
//   "OPJL", u8 version (1), varint pattern count N, u8 cells per pattern C, u8 base B (largest tile + 1)
//   N zigzag varints: each pattern's tiles as one number in base B (first cell most significant), minus the
//                     previous pattern's number (0 before the first)
//   N varints: each pattern's push count
// Nothing follows. Consecutive patterns of a generated list differ by little, so the differences are small and
// repeat, and compress far better than the text.
#include <optional>
#include <string>
#include <string_view>

#include "game/data/StoredForm.hpp"

namespace Marrowen::packed_json_list {

// The member of the collection that holds the list, and the name of a list's packing among the resources: a
// JSON list NAME built in packed is registered as NAME (its text, written when first loaded) and as
// NAME.packed, which the JSON collection helper reads instead.
inline constexpr std::string_view kListMember = "datas";
inline constexpr std::string_view kResourceSuffix = ".packed";

// The packed bytes of a JSON collection text of patterns, or nullopt when the text is not one (another shape,
// spacing, a pattern without tiles, a negative number, patterns of different sizes) or would not unpack to
// the same bytes.
std::optional<std::string> Pack(std::string_view text);

// The JSON collection text packed in `packed`. Throws StoredFormError when the bytes are not a packed list.
std::string Unpack(std::string_view packed);

// The patterns of `packed` read straight from its numbers: the list that reading Unpack(packed) as a JSON
// collection gives, without writing and parsing the text (a few hundred thousand parser events for the 3x3
// list). Throws StoredFormError where that reading would fail: bytes that are not a packed list, a cell that is
// no side, a cell count that is not n x n, a push count past 32 bits.
GridList ReadGrids(std::string_view packed);

}  // namespace Marrowen::packed_json_list

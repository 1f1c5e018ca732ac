// The JsonCollectionHelper's loads, from a packed resource and from a file, of every storable type.
// Property: a pattern list is accepted only when every number in the text is within a double's range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "HelperFuzz.hpp"
#include "engine/storage/Resources.hpp"
#include "game/data/JsonCollectionHelper.hpp"
#include "game/puzzle/Grid.hpp"
#include "game/puzzle/IntVector2.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace {

// Reads the text with a second, independent reader, which stops on a number beyond a double's range
// (its error 406) and only then answers true.
struct FindsOverflow : nlohmann::json::json_sax_t {
  bool overflow = false;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    overflow = error.id == 406;
    return false;
  }
};

bool HasNumberBeyondADouble(std::string_view text) {
  FindsOverflow events;
  nlohmann::json::sax_parse(text.begin(), text.end(), &events);
  return events.overflow;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Marrowen;
  const std::string_view text = fuzz_support::AsText(data, size);
  fuzz_support::LoadEveryWay<JsonCollectionHelper, GridList, Grid, IntVector2, LayoutPosition>(text,
                                                                                               /*throwsOnRead=*/false);

  engine::Resources resources;
  resources.AddStatic(fuzz_support::kResourceName, text);
  std::optional<GridList> list;
  if (JsonCollectionHelper(resources).TryResourcesLoad(fuzz_support::kResourceName, list) &&
      HasNumberBeyondADouble(text)) {
    std::abort();  // a list was accepted with a number no double holds
  }
  return 0;
}

// The reader of the authored game settings: any text is either settings or a GameConfigError naming the field.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "game/config/GameConfig.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Marrowen::GameConfig::Parse(fuzz_support::AsText(data, size));
  } catch (const Marrowen::GameConfigError&) {
    // the reader's own answer to a wrong value; any other exception escapes and counts as a fault
  }
  return 0;
}

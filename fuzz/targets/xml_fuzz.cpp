// The XmlHelper's loads, from a packed resource and from a file, of every storable type.
#include <cstddef>
#include <cstdint>

#include "HelperFuzz.hpp"
#include "game/data/XmlHelper.hpp"
#include "game/puzzle/Grid.hpp"
#include "game/puzzle/IntVector2.hpp"
#include "game/puzzle/LayoutPosition.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Marrowen;
  fuzz_support::LoadEveryWay<XmlHelper, GridList, Grid, IntVector2, LayoutPosition>(fuzz_support::AsText(data, size),
                                                                                    /*throwsOnRead=*/false);
  return 0;
}

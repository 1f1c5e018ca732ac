#pragma once
// One input through one save/load helper: as a packed resource and as a file, read as each storable type.
// A load either succeeds or leaves the output absent; anything else is a fault of the helper.
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.hpp"
#include "engine/storage/Resources.hpp"
#include "game/data/ISerializeHelper.hpp"
#include "game/data/StoredForm.hpp"

namespace fuzz_support {

inline constexpr const char* kResourceName = "input";
inline constexpr const char* kFileName = "input";

template <typename T>
void CheckOutcome(bool loaded, const std::optional<T>& output) {
  if (loaded != output.has_value()) std::abort();  // a load must answer as its output shows
}

template <typename T, typename Helper>
void LoadAsResource(Helper& helper) {
  std::optional<T> output;
  const bool loaded = helper.template TryResourcesLoad<T>(kResourceName, output);
  CheckOutcome(loaded, output);
}

// `throwsOnRead`: the binary helper passes a read failure of a file on to its caller, after its log line.
template <typename T, typename Helper>
void LoadAsFile(Helper& helper, bool throwsOnRead) {
  std::optional<T> output;
  bool loaded = false;
  try {
    loaded = helper.template TryLoad<T>(ScratchFolder().string(), kFileName, output);
  } catch (const std::exception&) {
    if (!throwsOnRead || output) std::abort();
    return;
  }
  CheckOutcome(loaded, output);
}

template <typename Helper, typename... Types>
void LoadEveryWay(std::string_view bytes, bool throwsOnRead) {
  engine::Resources resources;
  resources.AddStatic(kResourceName, bytes);
  Helper helper(resources);
  (LoadAsResource<Types>(helper), ...);
  WriteBytes(ScratchFolder() / kFileName, bytes);
  (LoadAsFile<Types>(helper, throwsOnRead), ...);
}

}  // namespace fuzz_support

#pragma once
// Storing and reading a date-time under a preference key in the stored-time form (see StoredTime.hpp).
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace Marrowen {

class Utilities {
 public:
  Utilities() = delete;

  // Writes the stored-time text of `time` under `key` (a local value is converted by the clock's
  // zone) and flushes the store.
  static void StoreTime(engine::PreferenceStore& store, const engine::Clock& clock, const std::string& key,
                        const engine::DateTime& time);

  // The date-time stored under `key`, or `defaultTime` when the key is absent or holds empty text.
  // Text that is not a decimal 64-bit integer, whose kind bits hold 3 (no kind: "-1", say), or that
  // decodes outside the valid range, counts as absent: it is logged once as a warning and removed, so that a caller
  // polling every frame does not repeat the warning.
  static engine::DateTime GetTime(engine::PreferenceStore& store, const engine::Clock& clock, const std::string& key,
                                  const engine::DateTime& defaultTime);
};

}  // namespace Marrowen

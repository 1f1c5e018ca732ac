/*
 * Moves date-times between the preference store and their text form. Reading goes in stages, from
 * text to integer, through the kind check, to the decoded value; a failure at any of them logs a
 * warning, deletes the key and returns the caller's default.
 */
#include "game/progress/Utilities.hpp"

#include "engine/core/Log.hpp"
#include "game/progress/StoredTime.hpp"

namespace Marrowen {

namespace {

// Keeps a warning line readable when the stored text is long.
std::string Excerpt(const std::string& text) {
  constexpr std::size_t kLimit = 64;
  // Text of 65 bytes becomes its first 64 plus three dots.
  return text.size() <= kLimit ? text : text.substr(0, kLimit) + "...";
}

}  // namespace

void Utilities::StoreTime(engine::PreferenceStore& store, const engine::Clock& clock, const std::string& key,
                          const engine::DateTime& time) {
  store.SetString(key, StoredTime::ToText(StoredTime::Encode(time, clock.Zone())));
  // Flushed at once, so the new time does not wait for a later write.
  store.Flush();
}

engine::DateTime Utilities::GetTime(engine::PreferenceStore& store, const engine::Clock& clock, const std::string& key,
                                    const engine::DateTime& defaultTime) {
  const std::string text = store.GetString(key, "");
  // An absent key and empty text look the same here, and neither is logged or deleted.
  if (text.empty()) return defaultTime;
  const std::optional<std::int64_t> packed = StoredTime::ParseText(text);
  if (!packed) {
    engine::Log::Warning("Removed the unreadable stored time under {0}: \"{1}\" is not a decimal 64-bit integer", key,
                         Excerpt(text));
    store.DeleteKey(key);
    return defaultTime;
  }
  // Decode refuses an unknown kind too; testing it first lets the warning name the exact cause.
  if (!StoredTime::HasKnownKind(*packed)) {
    engine::Log::Warning("Removed the unreadable stored time under {0}: {1} carries no known kind", key, text);
    store.DeleteKey(key);
    return defaultTime;
  }
  const std::optional<engine::DateTime> time = StoredTime::Decode(*packed, clock.Zone());
  if (!time) {
    engine::Log::Warning("Removed the unreadable stored time under {0}: {1} decodes outside the valid date range", key,
                         text);
    store.DeleteKey(key);
    return defaultTime;
  }
  return *time;
}

}  // namespace Marrowen

/*
 * Answers reads from an in-memory map and mirrors each change into window.localStorage through two
 * small JavaScript functions. Open fills the map by passing one JSON text from JavaScript to C++
 * and decoding its tagged entries. The setters change the map first and then send the tagged text
 * to the browser, so a refused write leaves the new value readable. The outcome of each write or
 * removal ends in Report, which decides whether to warn.
 */
#include "platform/web/WebPreferenceStore.hpp"

#include <emscripten.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace platform::web {

namespace {

constexpr const char* kPrefix = "orbul:";

// clang-format off
// Every entry of ours as one JSON object of texts; null when storage cannot be read (blocked, no storage).
EM_JS(char*, orbul_storage_read_all, (const char* prefix), {
  try {
    var start = UTF8ToString(prefix);
    var entries = {};
    var storage = window.localStorage;
    for (var i = 0; i < storage.length; ++i) {
      var key = storage.key(i);
      // Other entries of the same origin are passed over, and the prefix is cut off: "orbul:coins"
      // becomes "coins", the form the map uses.
      if (key !== null && key.indexOf(start) === 0) entries[key.substring(start.length)] = storage.getItem(key);
    }
    var text = JSON.stringify(entries);
    // lengthBytesUTF8 leaves out the closing zero that stringToUTF8 writes: "{}" needs 3 bytes,
    // not 2. The block belongs to the caller, and Open frees it.
    var size = lengthBytesUTF8(text) + 1;
    var bytes = _malloc(size);
    stringToUTF8(text, bytes, size);
    return bytes;
  } catch (e) {
    return 0;
  }
});

// 1 when written; 0 when the browser refused (quota, private mode, no storage).
EM_JS(int, orbul_storage_write, (const char* key, const char* value), {
  try {
    // A null pointer arrives here as 0 and means removal; an empty C string has a non-zero address
    // and would still be stored.
    if (value) {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    } else {
      window.localStorage.removeItem(UTF8ToString(key));
    }
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// "i:42" → 42, "s:text" → "text"; anything else is not ours and is skipped.
bool Decode(const std::string& stored, std::variant<int, std::string>& value) {
  if (stored.rfind("s:", 0) == 0) {
    value = stored.substr(2);
    return true;
  }
  // Without the size check a bare "i:" would pass as 0, since strtol stops at once on the closing
  // zero. A bare "s:" is a valid empty text.
  if (stored.rfind("i:", 0) == 0 && stored.size() > 2) {
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(stored.c_str() + 2, &end, 10);
    // "i:42x" fails because end stops at the x. "i:3000000000" fails through errno where long has
    // 32 bits, and through the INT_MAX check where it has 64.
    if (errno != 0 || *end != '\0' || number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<WebPreferenceStore> WebPreferenceStore::Open() {
  std::unique_ptr<WebPreferenceStore> store(new WebPreferenceStore());
  char* text = orbul_storage_read_all(kPrefix);
  if (!text) {
    engine::Log::Warning("The browser's storage cannot be read: progress lasts only while the page is open.");
    return store;
  }
  // With exceptions turned off by the last argument, malformed text yields a discarded value,
  // which is no object, so the store opens empty.
  const nlohmann::json entries = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  if (!entries.is_object()) return store;
  for (const auto& [key, stored] : entries.items()) {
    std::variant<int, std::string> value;
    if (stored.is_string() && Decode(stored.get<std::string>(), value)) store->values_[key] = std::move(value);
  }
  return store;
}

int WebPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  // A value of the other type counts as absent: GetInt on a key holding "s:text" returns the
  // default.
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

std::string WebPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : defaultValue;
}

void WebPreferenceStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Write(key, "i:" + std::to_string(value));
}

void WebPreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Write(key, "s:" + value);
}

void WebPreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  Report(orbul_storage_write((kPrefix + key).c_str(), nullptr) != 0);
}

void WebPreferenceStore::Write(const std::string& key, const std::string& stored) {
  Report(orbul_storage_write((kPrefix + key).c_str(), stored.c_str()) != 0);
}

void WebPreferenceStore::Report(bool written) {
  if (!written && !lastWriteFailed_) {
    engine::Log::Warning("The browser refused to keep the progress (storage full or switched off); the game goes on.");
  }
  lastWriteFailed_ = !written;
}

}  // namespace platform::web

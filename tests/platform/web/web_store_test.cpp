// The browser's local storage as the web platform's preference store sees it, played by a stand-in that the
// test sets on `window` (under node there is no page): what is read at start, the typed values written back,
// and refused writes as warnings while the game goes on.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"
#include "platform/web/WebPreferenceStore.hpp"

namespace platform::web {
namespace {

// clang-format off
// A storage with the given entries; `refuse` makes every write throw as a full or blocked storage does.
EM_JS(void, set_fake_storage, (const char* entriesJson, int refuse), {
  var entries = JSON.parse(UTF8ToString(entriesJson));
  var keys = Object.keys(entries);
  var storage = {
    refuse: !!refuse,
    get length() { return keys.length; },
    key: function(i) { return i < keys.length ? keys[i] : null; },
    getItem: function(k) { return Object.prototype.hasOwnProperty.call(entries, k) ? entries[k] : null; },
    setItem: function(k, v) {
      if (storage.refuse) throw new Error("QuotaExceededError");
      if (keys.indexOf(k) < 0) keys.push(k);
      entries[k] = String(v);
    },
    removeItem: function(k) {
      if (storage.refuse) throw new Error("SecurityError");
      keys = keys.filter(function(each) { return each !== k; });
      delete entries[k];
    }
  };
  globalThis.window = {localStorage: storage};
});

EM_JS(void, set_storage_refusing, (int refuse), { globalThis.window.localStorage.refuse = !!refuse; });
EM_JS(void, remove_storage, (void), { delete globalThis.window; });

// The stored text under a key, or "<none>".
EM_JS(char*, stored_item, (const char* key), {
  var value = globalThis.window.localStorage.getItem(UTF8ToString(key));
  var text = value === null ? "<none>" : value;
  var size = lengthBytesUTF8(text) + 1;
  var bytes = _malloc(size);
  stringToUTF8(text, bytes, size);
  return bytes;
});
// clang-format on

std::string Stored(const char* key) {
  char* bytes = stored_item(key);
  std::string text(bytes);
  std::free(bytes);
  return text;
}

class WebStoreTest : public ::testing::Test {
 protected:
  ~WebStoreTest() override { remove_storage(); }
};

TEST_F(WebStoreTest, ReadsItsOwnTypedEntriesAndSkipsEverythingElse) {
  set_fake_storage(R"({"orbul:HIGHSCORE": "i:12", "orbul:language": "s:zh", "orbul:empty": "s:",
                       "orbul:negative": "i:-7", "orbul:word": "i:twelve", "orbul:huge": "i:99999999999",
                       "orbul:untyped": "12", "HIGHSCORE": "i:99", "other:coins": "i:5"})",
                   0);
  engine::LogCapture log;
  auto store = WebPreferenceStore::Open();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(12, store->GetInt("HIGHSCORE"));
  EXPECT_EQ("zh", store->GetString("language"));
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ("", store->GetString("empty", "default"));
  EXPECT_EQ(-7, store->GetInt("negative"));
  for (const char* skipped : {"word", "huge", "untyped", "coins"}) EXPECT_FALSE(store->HasKey(skipped)) << skipped;
  // A value of the other type reads as the default.
  EXPECT_EQ(3, store->GetInt("language", 3));
  EXPECT_EQ("none", store->GetString("HIGHSCORE", "none"));
}

TEST_F(WebStoreTest, EveryWriteReachesTheStorageAtOnceAndComesBackInTheNextRun) {
  set_fake_storage("{}", 0);
  {
    auto store = WebPreferenceStore::Open();
    store->SetInt("coins", 40);
    store->SetString("language", "en");
    store->SetString("note", "i:not a number");  // a text that looks like an int stays a text
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }
  EXPECT_EQ("i:40", Stored("orbul:coins"));
  EXPECT_EQ("s:en", Stored("orbul:language"));
  EXPECT_EQ("<none>", Stored("orbul:gone"));
  auto next = WebPreferenceStore::Open();
  EXPECT_EQ(40, next->GetInt("coins"));
  EXPECT_EQ("en", next->GetString("language"));
  EXPECT_EQ("i:not a number", next->GetString("note"));
  EXPECT_FALSE(next->HasKey("gone"));
}

TEST_F(WebStoreTest, ARefusedWriteIsOneWarningAndTheValueLivesOnInMemory) {
  set_fake_storage(R"({"orbul:coins": "i:10"})", 0);
  auto store = WebPreferenceStore::Open();
  const std::string warning =
      "The browser refused to keep the progress (storage full or switched off); the game goes on.";
  engine::LogCapture log;
  set_storage_refusing(1);
  store->SetInt("coins", 11);
  store->SetString("language", "zh");
  store->DeleteKey("coins");
  store->SetInt("coins", 12);
  EXPECT_EQ(1, log.Count(engine::LogLevel::Warning, warning)) << "refusals in a row warn once";
  EXPECT_EQ(1u, log.Lines().size());
  EXPECT_EQ(12, store->GetInt("coins"));
  EXPECT_EQ("zh", store->GetString("language"));
  EXPECT_EQ("i:10", Stored("orbul:coins"));

  // Written again, then refused again: a new warning.
  set_storage_refusing(0);
  store->SetInt("coins", 13);
  EXPECT_EQ("i:13", Stored("orbul:coins"));
  set_storage_refusing(1);
  store->SetInt("coins", 14);
  EXPECT_EQ(2, log.Count(engine::LogLevel::Warning, warning));
}

TEST_F(WebStoreTest, WithoutStorageTheRunKeepsItsProgressInMemory) {
  remove_storage();
  engine::LogCapture log;
  auto store = WebPreferenceStore::Open();
  ASSERT_EQ(1u, log.Lines().size());
  EXPECT_EQ((engine::LogLine{engine::LogLevel::Warning,
                             "The browser's storage cannot be read: progress lasts only while the page is open."}),
            log.Lines()[0]);
  store->SetInt("HIGHSCORE", 3);
  EXPECT_EQ(3, store->GetInt("HIGHSCORE"));
  set_fake_storage("{}", 0);  // for the fixture's clean-up
}

}  // namespace
}  // namespace platform::web

// Only plain web links reach the browser; anything else is refused before a process is started.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/desktop/LinkOpener.hpp"
#include "support/FileContents.hpp"
#include "support/TempFolder.hpp"

namespace platform::desktop {
namespace {

TEST(LinkOpener, AcceptsOnlyHttpAndHttpsLinksWithAHostAndNoSpacesOrControls) {
  const struct {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.org/orbul", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=c&d=e", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"-https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--new-window", false},
      {"https://example.org/\x7f", false},
      {"", false},
      {"ftp://example.org", false},
      // A host is needed before the path, the query or the fragment, and a user part hides the real host.
      {"http://:80", false},
      {"http://?q", false},
      {"http://#f", false},
      {"http://@evil", false},
      {"http://user@example.org", false},
      {"http://example.org:8080/a", true},
      {"http://example.org:80x", false},
      {"http://[::1]:8080/", true},
      {"http://[]/", false},
      {"https://\\evil", false},
      // Whitespace and controls of every kind, in any encoding of them, and bytes that are no UTF-8.
      {"https://example.org/a\u00a0b", false},
      {"https://example.org/a\u2028b", false},
      {"https://example.org/a\u2029b", false},
      {"https://example.org/a\u3000b", false},
      {"https://example.org/a\u200bb", false},
      {"https://example.org/a\ufeffb", false},
      {"https://example.org/a\xc2\x85"
       "b",
       false},
      {"https://example.org/a\t", false},
      {"https://example.org/\xc2", false},
      {"https://example.org/\xc0\xa0", false},
      {"https://example.org/\xed\xa0\x80", false},
      {"https://example.org/caf\u00e9", true},
      {"https://b\u00fccher.example/", true},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsOpenableLink(c.url), c.openable) << c.url;
}

TEST(LinkOpener, ARefusedLinkStartsNothingAndAnswersFalse) {
  LinkOpener opener;
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(opener.Open("; rm -rf ~"));
}

// A stand-in for xdg-open, first on PATH, that writes the arguments it was given into a file beside itself.
class RecordingOpener {
 public:
  RecordingOpener() {
    const auto script = folder_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.part\"\n"
                             "mv \"$(dirname \"$0\")/args.part\" \"$(dirname \"$0\")/args\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* path = getenv("PATH");
    savedPath_ = path ? path : "";
    setenv("PATH", (folder_.Path().string() + ":" + savedPath_).c_str(), 1);
  }
  ~RecordingOpener() { setenv("PATH", savedPath_.c_str(), 1); }
  // What the stand-in was given, once it has run (empty when it did not run within a few seconds).
  std::string Arguments() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(folder_ / "args") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return test_support::ReadFile(folder_ / "args");
  }
  const std::filesystem::path& Folder() const { return folder_.Path(); }

 private:
  test_support::TempFolder folder_;
  std::string savedPath_;
};

TEST(LinkOpener, TheLinkReachesTheOpenerAsOneArgumentWithoutAShell) {
  RecordingOpener recorder;
  // Characters a shell would act on: a command after ;, substitutions, a pipe, a background &.
  const std::string link = "https://example.org/a;touch${IFS}" + recorder.Folder().string() + "/ran?b=$(id)&c=`id`|d";
  LinkOpener opener;
  ASSERT_TRUE(opener.Open(link));
  EXPECT_EQ("1\n" + link + "\n", recorder.Arguments());
  EXPECT_FALSE(std::filesystem::exists(recorder.Folder() / "ran"));
}

TEST(LinkOpener, AFolderOpensAsOneArgumentOnlyWhenItIsAnExistingAbsoluteFolder) {
  RecordingOpener recorder;
  LinkOpener opener;
  const std::filesystem::path folder = recorder.Folder() / "my pictures;$(id)";
  std::filesystem::create_directories(folder);
  for (const std::string& refused : {std::string("relative/folder"), (recorder.Folder() / "missing").string(),
                                     (recorder.Folder() / "xdg-open").string(), folder.string() + "\n--x",
                                     std::string("https://example.org"), std::string("")}) {
    EXPECT_FALSE(opener.OpenFolder(refused)) << refused;
  }
  ASSERT_TRUE(opener.OpenFolder(folder.string()));
  EXPECT_EQ("1\n" + folder.string() + "\n", recorder.Arguments());
}

}  // namespace
}  // namespace platform::desktop

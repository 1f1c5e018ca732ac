// Only plain web links reach the browser; anything else is refused before a process is started.
#include <gtest/gtest.h>

#include "platform/desktop/LinkOpener.hpp"

namespace engine {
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
  };
  for (const auto& c : cases) EXPECT_EQ(IsOpenableLink(c.url), c.openable) << c.url;
}

// Open has to refuse by itself, without the caller asking IsOpenableLink first.
TEST(LinkOpener, ARefusedLinkStartsNothingAndAnswersFalse) {
  LinkOpener opener;
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(opener.Open("; rm -rf ~"));
}

}  // namespace
}  // namespace engine

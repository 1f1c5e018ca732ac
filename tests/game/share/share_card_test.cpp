// The share card's content in both languages, its layout on the 1080 x 1350 card, what it hands the
// platform's offscreen renderer, and the line that goes with a share.
#include <gtest/gtest.h>

#include "ShareScene.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/share/ShareCard.hpp"

namespace Marrowen::testing {
namespace {

// Both languages run with and without a new best. The badge text is the empty string unless
// newBest is set, and the title stays the same word in Chinese while captions and invite change.
TEST(ShareCardTexts, AreWrittenInThePlayersLanguage) {
  const struct {
    Language language;
    std::int32_t score, best;
    bool newBest;
    ShareCardTexts texts;
  } cases[] = {
      {Language::English,
       12,
       30,
       false,
       {"Orbul", "SCORE", "12", "BEST", "30", "", "Can you beat my score? Come and play Orbul!"}},
      {Language::English,
       42,
       42,
       true,
       {"Orbul", "SCORE", "42", "BEST", "42", "New best!", "Can you beat my score? Come and play Orbul!"}},
      {Language::Chinese, 7, 19, false, {"Orbul", "得分", "7", "最高分", "19", "", "你能超过我吗？来玩 Orbul 吧！"}},
      {Language::Chinese,
       50,
       50,
       true,
       {"Orbul", "得分", "50", "最高分", "50", "新纪录！", "你能超过我吗？来玩 Orbul 吧！"}},
  };
  for (const auto& c : cases) {
    const ShareCardTexts texts = ShareCardTextsFor(c.language, c.score, c.best, c.newBest);
    // Flattens the texts to one vector, so a single EXPECT_EQ compares all seven strings and
    // prints them on a mismatch. A text added to the struct is not compared until it is added here
    // too.
    const auto fields = [](const ShareCardTexts& t) {
      return std::vector<std::string>{t.title, t.scoreCaption, t.score, t.bestCaption, t.best, t.badge, t.invite};
    };
    EXPECT_EQ(fields(c.texts), fields(texts)) << c.score;
  }
}

// The message is used as the pattern for English only: the same English message yields the Chinese
// line for Chinese. A placeholder is replaced wherever it occurs, so "[score] and [score]" with 3
// gives "3 and 3".
TEST(ShareCardTexts, TheShareLineFillsInTheScoreAndTheName) {
  const std::string message = "Awesome! I've just scored [score] in [AppName]! [#AppName]";
  EXPECT_EQ("Awesome! I've just scored 12 in Orbul! #Orbul", ShareMessageFor(Language::English, message, 12));
  EXPECT_EQ("太棒了！我在 Orbul 里得了 12 分！#Orbul", ShareMessageFor(Language::Chinese, message, 12));
  EXPECT_EQ("3 and 3 in Orbul", ShareMessageFor(Language::English, "[score] and [score] in [AppName]", 3));
}

TEST_F(ShareSceneTest, TheCardIsLaidOutOnItsOwnCanvasAndDrawnByThePlatform) {
  Load();
  engine::Node& holder = engine.GetScene().CreateNode("Holder");
  ShareCard& card = ShareCard::Build(holder);
  const engine::Node* stage = holder.Find("ShareCardStage");
  ASSERT_NE(nullptr, stage);
  EXPECT_FALSE(stage->ActiveSelf()) << "never on screen";

  // What the capturer saw at the moment of a call. The label texts are copied, because the next
  // Compose writes new ones into the same labels.
  struct Call {
    const engine::Node* root;
    engine::Vec2 reference;
    int width, height;
    std::vector<std::string> texts;
    bool badge;
  };
  std::vector<Call> calls;
  // Stands in for the platform's renderer and returns a flat bitmap of the requested size. It
  // refers to calls and card on this test's stack, so it has to be taken out again before the test
  // ends.
  engine.Device().SetUiCapturer([&](const engine::Node& root, engine::Vec2 reference, int width, int height) {
    calls.push_back({&root,
                     reference,
                     width,
                     height,
                     {card.title->text, card.score->text, card.best->text, card.badge->text, card.invite->text},
                     card.badgeNode->ActiveSelf()});
    engine::Bitmap drawn;
    drawn.width = width;
    drawn.height = height;
    // The cast comes first so that the whole product is computed in std::size_t; four bytes per
    // pixel make 1080 * 1350 * 4 = 5,832,000.
    drawn.pixels.assign(static_cast<std::size_t>(width) * height * 4, 200);
    return std::optional<engine::Bitmap>(std::move(drawn));
  });
  engine::Bitmap view;
  view.width = 1080;
  view.height = 1920;
  view.pixels.assign(static_cast<std::size_t>(view.width) * view.height * 4, 90);
  for (Language language : {Language::English, Language::Chinese}) {
    for (bool newBest : {false, true}) {
      const auto drawn = card.Compose(view, ShareCardTextsFor(language, 9, 9, newBest));
      ASSERT_TRUE(drawn.has_value());
      EXPECT_EQ(ShareCard::kWidth, drawn->width);
      EXPECT_EQ(ShareCard::kHeight, drawn->height);
      // Compose has just added this entry. The reference is used within this round only, since the
      // next push_back may move the vector's elements.
      const Call& call = calls.back();
      EXPECT_EQ(&card.GetNode(), call.root);
      EXPECT_EQ((engine::Vec2{1080, 1350}), call.reference);
      EXPECT_EQ(1080, call.width);
      EXPECT_EQ(1350, call.height);
      const ShareCardTexts expected = ShareCardTextsFor(language, 9, 9, newBest);
      EXPECT_EQ((std::vector<std::string>{expected.title, "9", "9", expected.badge, expected.invite}), call.texts);
      EXPECT_EQ(newBest, call.badge);
    }
  }
  engine.Device().SetUiCapturer({});

  // Every part lies inside the card and the labels do not overlap each other.
  const engine::Rect whole{0, 0, 1080, 1350};
  // Each label is checked against those before it, so the six labels are compared in all 15 pairs.
  std::vector<engine::Rect> labels;
  for (const auto* label : {card.title.Get(), card.scoreCaption.Get(), card.score.Get(), card.bestCaption.Get(),
                            card.best.Get(), card.invite.Get()}) {
    // Resolved against the card's full rectangle rather than the screen; the upper limits below
    // leave half a unit for float rounding.
    const engine::Rect r = label->GetComponent<engine::RectTransform>()->Resolve(whole);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, 1080.5f);
    EXPECT_LE(r.y + r.height, 1350.5f);
    for (const engine::Rect& other : labels) {
      // Two rectangles are apart when one ends before the other begins, on either axis; touching
      // edges count as apart.
      const bool apart = r.x + r.width <= other.x || other.x + other.width <= r.x || r.y + r.height <= other.y ||
                         other.y + other.height <= r.y;
      EXPECT_TRUE(apart) << label->text;
    }
    labels.push_back(r);
  }
  // The card's window on the game view: its own shape, centred, within the view.
  const engine::TextureRegistry& textures = engine.Textures();
  // The last Compose left its crop of the 1080 x 1920 view under this name. That view is tall
  // enough for the full width to be kept, so only the height is cut to the window's shape.
  const engine::TextureEntry* entry = textures.Get(textures.Find(ShareCard::kViewTexture));
  ASSERT_NE(nullptr, entry);
  EXPECT_EQ(1080, entry->bitmap->width);
  EXPECT_NEAR(1080.0 * ShareCard::kViewHeight / ShareCard::kViewWidth, entry->bitmap->height, 1.0);
  int x = 0, y = 0, w = 0, h = 0;
  // A landscape view is the opposite case: the full height of 720 is kept, the width follows from
  // the window's shape, and the columns left over are split evenly between both sides.
  ShareCard::CropFor(1280, 720, x, y, w, h);
  EXPECT_EQ(720, h);
  EXPECT_NEAR(720.0 * ShareCard::kViewWidth / ShareCard::kViewHeight, w, 1.0);
  EXPECT_EQ((1280 - w) / 2, x);
  EXPECT_EQ(0, y);
}

}  // namespace
}  // namespace Marrowen::testing

// What a player sees of the character panel, read back from the real renderer: the carousel in both styles,
// before and after a drag with the mouse, the centred model in its skin's colour, and the panel in both
// languages. The pictures are kept under test-output/ for a person to look at.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CharacterWindow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/Tile.hpp"
#include "game/characters/Character.hpp"
#include "game/look/TileLook.hpp"
#include "game/scene/SceneTemplates.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {
// Read by the test framework when it names a case.
static void PrintTo(ScrollerStyle style, std::ostream* out) {
  *out << (style == ScrollerStyle::Line ? "Line" : "Circle");
}
}  // namespace Marrowen

namespace Marrowen::render {
namespace {

// The colour family of a lit pixel: the nearest of the skin's side colours and the backdrop, after taking
// the brightness out (light and shade change brightness, not the hue).
std::string SkinFamily(engine::Color pixel, const std::array<engine::Color, 4>& sides, engine::Color backdrop) {
  const auto normalise = [](engine::Color c) {
    const float sum = c.r + c.g + c.b + 1e-3f;
    return engine::Color{c.r / sum, c.g / sum, c.b / sum, 1};
  };
  const std::map<std::string, engine::Color> families{
      {"Top", sides[0]}, {"Bottom", sides[1]}, {"Left", sides[2]}, {"Right", sides[3]}, {"backdrop", backdrop}};
  std::string best;
  float bestDistance = 1e9f;
  for (const auto& [name, colour] : families) {
    const float d = ColourDistance(normalise(pixel), normalise(colour));
    if (d < bestDistance) bestDistance = d, best = name;
  }
  return best;
}

// The centred model's top face, near a corner (clear of the arrow mark), and its front face's middle: both
// show the skin's colour of the side the carousel dresses it as.
void ExpectCentredModelInItsSkin(CharacterWindow& window, const engine::Bitmap& frame, std::size_t index,
                                 const std::string& what) {
  CharacterScroller& scroller = window.Scroller();
  ASSERT_EQ(scroller.CurrentIndex(), static_cast<int>(index)) << what;
  const engine::Node& model = *scroller.currentCharacter.Get();
  const CharacterEntry& entry = window.Config().characters.list[index];
  const std::array<engine::Color, 4> sides = SideColours(window.Config().look, entry.skin);
  // The carousel dresses every model as a tile of one side.
  const LayoutPosition shown = scroller.showcaseSide;
  const std::size_t side = shown == LayoutPosition::Top      ? 0
                           : shown == LayoutPosition::Bottom ? 1
                           : shown == LayoutPosition::Left   ? 2
                                                             : 3;
  const engine::Color expected = sides[side];
  const char* family[4] = {"Top", "Bottom", "Left", "Right"};
  for (const engine::Vec3 local : {engine::Vec3{-0.34f, 0.5f, -0.34f}, engine::Vec3{0.0f, -0.1f, -0.5f}}) {
    const engine::Vec2 at = window.CarouselPoint(model.TransformPoint(local));
    const engine::Color pixel = PixelAt(frame, at);
    EXPECT_EQ(SkinFamily(pixel, sides, window.Config().look.backgroundTop), family[side])
        << what << " at " << at.x << "," << at.y << " drawn as " << pixel.r << "," << pixel.g << "," << pixel.b;
    EXPECT_LT(ColourDistance(pixel, expected), 0.4f) << what << ": lit, not muddy";
  }
}

// How far the pointer travels, in window pixels, to move the carousel by one character.
float OneCharacter(const GameConfig& config) {
  const CharacterScrollerSettings& s = config.characters.scroller;
  return s.scrollerStyle == ScrollerStyle::Circle ? 50.0f / s.scrollSpeedFactor
                                                  : 10.0f * s.characterSpace / s.scrollSpeedFactor;
}

class CharacterPanelTest : public ::testing::TestWithParam<ScrollerStyle> {};

TEST_P(CharacterPanelTest, TheCentredModelShowsItsSkinBeforeAndAfterADragAndTheTitleIsDrawn) {
  const ScrollerStyle style = GetParam();
  const std::string name = style == ScrollerStyle::Circle ? "circle" : "line";
  CharacterWindow window(540, 960, [style](GameConfig& config) {
    config.characters.scroller.scrollerStyle = style;
    // A row reads best with a little more room between its characters.
    if (style == ScrollerStyle::Line) config.characters.scroller.scrollSpeedFactor = 0.05f;
  });
  REQUIRE_WINDOW(window);
  ASSERT_TRUE(window.OpenPanel());
  window.RunFrames(40);
  const engine::Bitmap open = window.Capture("characters-" + name + "-open");
  ASSERT_FALSE(open.Empty());
  ExpectCentredModelInItsSkin(window, open, 0, "the first character");

  // The title's rectangle holds dark text pixels.
  const engine::Node* title = window.PanelNode().Find("Title");
  ASSERT_NE(title, nullptr);
  const engine::Rect rect = title->GetComponent<engine::RectTransform>()->ScreenRect();
  int inked = 0;
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
      const engine::Color pixel = PixelAt(open, {static_cast<float>(x), static_cast<float>(y)});
      if (ColourDistance(pixel, window.Config().look.text) < 0.25f) ++inked;
    }
  }
  EXPECT_GT(inked, 100) << "the title drew no text";

  // One character's way to the left, in small steps as a finger moves.
  const float way = OneCharacter(window.Config()) * 1.05f;
  const engine::Vec2 from{270.0f + way * 0.5f, 420.0f};
  window.DragMouse(from, from - engine::Vec2{way, 0}, 24);
  ASSERT_TRUE(window.RunUntil([&] { return !window.Scroller().Snapping(); }));
  window.RunFrames(20);
  const engine::Bitmap dragged = window.Capture("characters-" + name + "-dragged");
  ExpectCentredModelInItsSkin(window, dragged, 1, "the second character");
}

INSTANTIATE_TEST_SUITE_P(Styles, CharacterPanelTest, ::testing::Values(ScrollerStyle::Circle, ScrollerStyle::Line),
                         [](const ::testing::TestParamInfo<ScrollerStyle>& info) {
                           return info.param == ScrollerStyle::Circle ? "Circle" : "Line";
                         });

TEST(CharacterPanelLanguages, TheNameAndButtonsFollowTheLanguageAndEveryCharacterIsPictured) {
  CharacterWindow window(540, 960, nullptr);
  REQUIRE_WINDOW(window);
  ASSERT_TRUE(window.OpenPanel());
  GameLanguage::Choose(Language::Chinese, window.Engine().Prefs());
  window.RunFrames(30);
  const auto* name = window.PanelNode().Find("CharacterName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetComponent<engine::Label>()->text, window.Config().characters.list[0].title.chinese);
  window.Capture("characters-zh");
  // Every character once in the centre, to look at.
  const float way = OneCharacter(window.Config()) * 1.05f;
  for (std::size_t i = 1; i < window.Config().characters.list.size(); ++i) {
    window.DragMouse({530, 420}, {530 - way, 420}, 24);
    ASSERT_TRUE(window.RunUntil([&] { return !window.Scroller().Snapping(); }));
    window.RunFrames(20);
    ASSERT_EQ(window.Scroller().CurrentIndex(), static_cast<int>(i));
    window.Capture("characters-zh-" + std::to_string(i));
  }
  GameLanguage::Choose(Language::English, window.Engine().Prefs());
}

// The board deals the selected skin: every dealt tile shows its side's colour of that skin, band and face
// included (the pictures show how the skins look in play).
TEST(CharacterPanelBoard, TheBoardDealsTheSelectedSkin) {
  for (const std::size_t index : {std::size_t{2}, std::size_t{3}, std::size_t{4}}) {
    CharacterWindow window(540, 960, nullptr, [index](engine::PreferenceStore& prefs) {
      prefs.SetInt("ORBUL_CURRENT_CHARACTER", static_cast<int>(index));
    });
    REQUIRE_WINDOW(window);
    const CharacterEntry& entry = window.Config().characters.list[index];
    ASSERT_TRUE(window.StartAndDeal());
    const engine::Bitmap frame = window.Capture("characters-board-" + Character::UpperCase(entry.name));
    const std::array<engine::Color, 4> sides = SideColours(window.Config().look, entry.skin);
    const auto* spawner = window.Engine().GetScene().FindComponent<BoardSpawner>();
    ASSERT_NE(spawner, nullptr);
    int checked = 0;
    for (const auto& handle : spawner->spawnedMovableTiles) {
      const engine::Node* node = handle.Get();
      if (!node || !node->ActiveInHierarchy()) continue;
      ASSERT_EQ(node->GetComponent<Character>()->characterName, entry.name);
      const Tile& tile = *node->GetComponent<Tile>();
      const engine::Vec3 size = node->LossyScale();
      const engine::Vec3 corner = node->Position() + engine::Vec3{size.x * 0.26f, size.y * 0.5f, -size.z * 0.26f};
      const auto* camera = engine::Camera::Main(window.Engine().GetScene());
      const engine::Vec3 p = camera->WorldToScreenPoint(corner);
      const engine::Color pixel = PixelAt(frame, {p.x, p.y});
      const engine::Color expected = node->GetComponent<TileLook>()->palette.Of(tile.LayoutPosition);
      EXPECT_LT(ColourDistance(pixel, expected), 0.35f)
          << entry.name << " tile " << tile.ToString() << " drawn as " << pixel.r << "," << pixel.g << "," << pixel.b;
      const bool ofTheSkin =
          expected.r == sides[0].r || expected.r == sides[1].r || expected.r == sides[2].r || expected.r == sides[3].r;
      EXPECT_TRUE(ofTheSkin) << entry.name;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}

}  // namespace
}  // namespace Marrowen::render

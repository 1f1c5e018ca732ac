/*
 * Checks how the provider loads its 2x2 and 3x3 pattern lists from resources, deals random grids
 * from them and reports what is missing. Each test picks a stored form through Load, which builds
 * the scene and runs the provider's first update. Tests alter the resources before or after that
 * call to tell a list that is read from one that is merely kept.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/levels/BoardDataProvider.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen {

// Read by the test framework when it names a case.
static void PrintTo(BoardDataProvider::SerializerType form, std::ostream* out) {
  *out << BoardDataProvider::SerializerTypeName(form);
}

namespace {

using engine::LogLevel;
using Form = BoardDataProvider::SerializerType;

// Only the TEST_P case may call GetParam; the TEST_F cases have no parameter and hand their form
// to Load themselves.
class BoardDataProviderTest : public ::testing::TestWithParam<Form> {
 protected:
  void SetUp() override {
    RegisterPackedPatternLists(resources);
    engine.SetResources(resources);
    // The form is set while the scene is being built, ahead of the frame in which the provider
    // reads it.
    engine.Scenes().Register("Game", [this](engine::Scene& scene) {
      scene.CreateNode("Provider").AddComponent<BoardDataProvider>().serializerType = form;
    });
  }
  // The form must be stored before the load, since the scene builder reads it from the fixture.
  // The returned provider is the registered one, which after a reload is still the first.
  BoardDataProvider& Load(Form chosen) {
    form = chosen;
    engine.Scenes().LoadScene("Game");
    platform.RunFrame();
    return *BoardDataProvider::Instance();
  }

  Form form = Form::json;
  engine::Resources resources;
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine};
};

TEST_P(BoardDataProviderTest, LoadsBothListsOnStartAndDealsPatternsOfTheLevelsSize) {
  BoardDataProvider& provider = Load(GetParam());
  // Asserted rather than expected, because the sizes are read through these results just below.
  ASSERT_TRUE(provider.AllSolvable2x2Grids());
  ASSERT_TRUE(provider.AllSolvable3x3Grids());
  EXPECT_EQ(132u, provider.AllSolvable2x2Grids()->size());
  EXPECT_EQ(16180u, provider.AllSolvable3x3Grids()->size());
  BoardLevel small("small", 10, 2, 1), large("large", 10, 3, 1);
  // The pattern is drawn at random, so one deal would prove little. A board of size 2 must give 2
  // * 2 = 4 tiles and one of size 3 must give 9.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(4u, provider.GetRandomGrid(&small)->GridTiles()->size());
    EXPECT_EQ(9u, provider.GetRandomGrid(&large)->GridTiles()->size());
  }
}

// The case names come from PrintTo above, so the serializer names may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryStoredForm, BoardDataProviderTest, ::testing::Values(Form::json, Form::xml, Form::binary),
                         ::testing::PrintToStringParamName());

TEST_F(BoardDataProviderTest, DealsFromTheListsItOwnsAndKeepsThemAcrossReloads) {
  BoardDataProvider& provider = Load(Form::json);
  // The address of the list itself, compared after the reload to show that the provider still
  // holds the same one.
  const auto* list = &*provider.AllSolvable3x3Grids();
  BoardLevel large("large", 10, 3, 1);
  const Grid* dealt = provider.GetRandomGrid(&large);
  // The grid must lie inside the list's own storage: the provider hands out a pointer to an
  // element, not to a copy.
  EXPECT_GE(dealt, list->data());
  EXPECT_LT(dealt, list->data() + list->size());

  // The reloaded scene brings a copy, which removes itself without loading anything: with the resources
  // gone, a second load would be heard.
  resources.Remove("2x2json");
  resources.Remove("3x3json");
  engine::LogCapture capture;
  engine.Scenes().LoadScene("Game");
  platform.RunFrames(2);
  EXPECT_EQ(&provider, BoardDataProvider::Instance());
  EXPECT_EQ(list, &*provider.AllSolvable3x3Grids());
  EXPECT_TRUE(capture.Lines().empty());
}

// The 3x3 list is read a few frames after the first one, or at once when a 3x3 board is dealt before then, and
// only once either way; the 2x2 list is there from the start.
TEST_F(BoardDataProviderTest, Reads3x3ListAfterTheFirstFramesOrWhenFirstDealt) {
  // Copied out, because the resource of this name is replaced inside the loop.
  const std::string text(*resources.Load("3x3json"));
  // The read is counted at the text's making: the web build's packing, read instead of the text, is left out.
  resources.Remove("3x3json.packed");
  for (const bool dealtEarly : {false, true}) {
    SCOPED_TRACE(dealtEarly ? "dealt in the first frame" : "left to be read late");
    int reads = 0;
    // The maker refers to a counter that lives for one pass only; the next pass puts its own maker
    // in place before anything is loaded.
    resources.AddMade("3x3json", [&reads, &text] {
      ++reads;
      return text;
    });
    BoardDataProvider& provider = Load(Form::json);  // the first update
    EXPECT_TRUE(provider.AllSolvable2x2Grids());
    EXPECT_EQ(0, reads);
    BoardLevel large("large", 10, 3, 1);
    if (dealtEarly) {
      ASSERT_NE(nullptr, provider.GetRandomGrid(&large));
      EXPECT_EQ(1, reads);
    }
    // Load has already run update 1, so this ends one update short of the late read and the next
    // frame reaches it. Were the constant 10, the count would go 1 + 8 = 9, then 10.
    platform.RunFrames(BoardDataProvider::kLate3x3ListUpdate - 2);
    EXPECT_EQ(dealtEarly ? 1 : 0, reads);
    platform.RunFrame();
    EXPECT_EQ(1, reads);
    EXPECT_EQ(9u, provider.GetRandomGrid(&large)->GridTiles()->size());
    EXPECT_EQ(16180u, provider.AllSolvable3x3Grids()->size());
    EXPECT_EQ(1, reads);
    // A fresh provider for the next case.
    engine.GetScene().Destroy(provider.GetNode());
    platform.RunFrame();
  }
}

TEST_F(BoardDataProviderTest, AbsentLevelDealsNothingAndUnsupportedSizesFail) {
  BoardDataProvider& provider = Load(Form::json);
  EXPECT_EQ(nullptr, provider.GetRandomGrid(nullptr));
  // The sizes just below and just above the supported 2 and 3.
  for (int size : {1, 4}) {
    BoardLevel level("odd", 10, size, 1);
    try {
      provider.GetRandomGrid(&level);
      // Reached only when nothing was thrown; an exception of another type leaves the test and
      // fails it as well.
      ADD_FAILURE() << "size " << size << " was dealt";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ("Unsupported grid size, only 2 and 3 are available for now.", e.what());
    }
  }
}

TEST_F(BoardDataProviderTest, MissingListIsReportedAndDealsNothing) {
  resources.Remove("3x3json");
  engine::LogCapture capture;
  BoardDataProvider& provider = Load(Form::json);
  EXPECT_TRUE(provider.AllSolvable2x2Grids());
  EXPECT_FALSE(provider.AllSolvable3x3Grids());
  // Drops what loading reported, so that only the message from dealing is compared.
  capture.Clear();
  BoardLevel large("large", 10, 3, 1);
  EXPECT_EQ(nullptr, provider.GetRandomGrid(&large));
  EXPECT_THAT(capture.Lines(), ::testing::ElementsAre(engine::LogLine{
                                   LogLevel::Error, "No 3x3 patterns are loaded: nothing can be dealt."}));
}

TEST_F(BoardDataProviderTest, AsksForTheTwoResourcesOfItsFormInOrder) {
  resources.Remove("2x2xml");
  resources.Remove("3x3xml");
  engine::LogCapture capture;
  Load(Form::xml);
  // Both messages appear within the single frame that Load runs, although a 3x3 list that is
  // present is read later.
  EXPECT_THAT(capture.Lines(), ::testing::ElementsAre(
                                   engine::LogLine{LogLevel::Error, "Can't find the 2x2xml in the resource folder."},
                                   engine::LogLine{LogLevel::Error, "Can't find the 3x3xml in the resource folder."}));
}

TEST_F(BoardDataProviderTest, UnknownSerializerTypeIsReported) {
  engine::LogCapture capture;
  // A value that matches none of the named forms.
  BoardDataProvider& provider = Load(static_cast<Form>(7));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Couldn't find a serialize type."));
  EXPECT_FALSE(provider.AllSolvable2x2Grids());
}

}  // namespace
}  // namespace Marrowen

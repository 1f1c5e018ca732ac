// UI before the scene: buttons and panels take presses over the colliders behind them; pointer state.
#include <cmath>
#include <limits>

#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "support/SystemsFixture.hpp"

namespace engine::testing {
namespace {

// Sends pointer events at UI elements lying over one large box and checks who receives them. Taps
// and injected events are set up first and RunFrame then handles them, so counts are read after
// the frame; Button::Press skips the pointer and clicks at once. A tap ends in a button's click
// counter, in the box's tap counter, or in an element that swallows it, which is why many tests
// check both counters. The later tests look at per-frame pointer state, the clamping of an image's
// fill, and how rectangles resolve in a parent and on the screen.
class UiInputTest : public SystemsTest {
 protected:
  UiInputTest() {
    TopDownCamera(Projection::Perspective);
    Node& target = Box("Target", {0, 0, 0}, {20, 1, 20});  // fills the screen's middle
    taps = &target.AddComponent<TapCounter>();
  }
  // A UI element of `size` pixels centred at `centre` on the screen.
  Node& Element(const std::string& name, Vec2 centre, Vec2 size, Node* parent = nullptr) {
    Node& node = scene().CreateNode(name, parent);
    auto& rect = node.AddComponent<RectTransform>();
    // Both anchors sit on the parent's top-left corner, so anchoredPosition is measured from there
    // and equals a screen position for elements without a parent on a 1080 x 1920 screen.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return node;
  }
  Button& MakeButton(const std::string& name, Vec2 centre, Vec2 size, int* clicks) {
    Button& button = Element(name, centre, size).AddComponent<Button>();
    // The lambda keeps the bare pointer to a counter that is a local of the test body. That local
    // dies before the fixture does, so no click may be raised during teardown.
    subscriptions.push_back(button.onClick.Subscribe([clicks] { ++*clicks; }));
    return button;
  }

  TapCounter* taps = nullptr;
  std::vector<Subscription> subscriptions;
};

TEST_F(UiInputTest, ButtonOverAColliderTakesTheTapFirst) {
  int clicks = 0;
  MakeButton("Play", {540, 960}, {300, 120}, &clicks);
  platform.Tap({540, 960});
  platform.RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(taps->taps, 0);

  // Beside the button the collider behind takes the tap.
  platform.Tap({540, 1200});
  platform.RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(taps->taps, 1);
}

TEST_F(UiInputTest, ButtonClicksOnlyWhenReleasedOverIt) {
  int clicks = 0;
  MakeButton("Play", {540, 960}, {300, 120}, &clicks);
  engine.GetInput().InjectPointerDown({540, 960});
  platform.RunFrame();
  EXPECT_EQ(clicks, 0);  // pressed, not yet released
  // The button covers y 900 to 1020, so 1500 is well outside it when the pointer is released.
  engine.GetInput().InjectPointerMove({540, 1500});
  engine.GetInput().InjectPointerUp({540, 1500});
  platform.RunFrame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(taps->taps, 0);  // the press went to the button, the release did not tap the scene

  // Pressed beside it and released over it: no click either.
  engine.GetInput().InjectPointerDown({540, 1500});
  engine.GetInput().InjectPointerUp({540, 960});
  platform.RunFrame();
  EXPECT_EQ(clicks, 0);
  // The box took the press and gets the tap, although the release came at the button's centre: the
  // receiver is settled by the press, not by the release.
  EXPECT_EQ(taps->taps, 1);
}

TEST_F(UiInputTest, TopmostElementDecides) {
  int under = 0;
  int over = 0;
  MakeButton("Under", {540, 960}, {400, 400}, &under);
  MakeButton("Over", {540, 960}, {200, 200}, &over);  // created later: drawn on top
  platform.Tap({540, 960});
  // x is 690 here: outside the small button (440 to 640) but inside the large one (340 to 740).
  // Both taps are handled in the same frame, each with its own hit test.
  platform.Tap({540 + 150, 960});  // only under the larger one
  platform.RunFrame();
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1);
}

TEST_F(UiInputTest, ImageChildOfAButtonClicksTheButton) {
  int clicks = 0;
  Button& button = MakeButton("Store", {540, 960}, {300, 300}, &clicks);
  Node& icon = Element("Icon", {0, 0}, {100, 100}, &button.GetNode());
  // Element anchored the icon to the button's top-left corner, which would centre it at (390,
  // 810), away from the tap. Anchored to the middle, its zero position is the button's centre.
  icon.GetComponent<RectTransform>()->anchorMin = icon.GetComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
  icon.AddComponent<Image>();
  // The raycast answers the icon and not the button, so the click counted below has to find its
  // way from the hit node up to its parent.
  EXPECT_EQ(UiRaycast(scene(), {540, 960}).Get(), &icon);
  platform.Tap({540, 960});
  platform.RunFrame();
  EXPECT_EQ(clicks, 1);
}

// Which UI elements hide the scene from a tap at their centre.
TEST_F(UiInputTest, BlockingElements) {
  struct Case {
    const char* name;
    std::function<void(Node&)> dress;
    bool blocks;
  };
  // A bare RectTransform lets the tap through, as do switched-off nodes and components. A button
  // that is not interactable still blocks, so a tap on it does not reach what lies behind.
  const Case cases[] = {
      {"panel", [](Node& n) { n.AddComponent<Panel>(); }, true},
      {"image", [](Node& n) { n.AddComponent<Image>(); }, true},
      {"image without raycast target", [](Node& n) { n.AddComponent<Image>().raycastTarget = false; }, false},
      {"inactive panel",
       [](Node& n) {
         n.AddComponent<Panel>();
         n.SetActive(false);
       },
       false},
      {"disabled image", [](Node& n) { n.AddComponent<Image>().SetEnabled(false); }, false},
      {"plain layout node", [](Node&) {}, false},
      {"non-interactable button", [](Node& n) { n.AddComponent<Button>().interactable = false; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter runs on through all cases, so each one compares against its own starting value.
    const int before = taps->taps;
    Node& element = Element("Element", {540, 960}, {1080, 1920});
    c.dress(element);
    platform.Tap({540, 960});
    platform.RunFrame();
    EXPECT_EQ(taps->taps - before, c.blocks ? 0 : 1);
    // The element fills the whole screen; left in place, a blocking one would swallow the taps of
    // the cases after it.
    scene().Destroy(element);
  }
}

TEST_F(UiInputTest, DisabledOrInactiveButtonDoesNotClick) {
  int clicks = 0;
  Button& button = MakeButton("Play", {540, 960}, {300, 120}, &clicks);
  button.interactable = false;
  // This tap stops at the button without a click and without reaching the box, so the single scene
  // tap expected at the end comes from the later one.
  platform.Tap({540, 960});
  platform.RunFrame();
  button.Press();
  EXPECT_EQ(clicks, 0);
  button.interactable = true;
  button.Press();
  EXPECT_EQ(clicks, 1);
  button.GetNode().SetActive(false);
  button.Press();
  platform.Tap({540, 960});
  platform.RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(taps->taps, 1);  // with the button gone the tap reached the scene
}

TEST_F(UiInputTest, ClickHandlerThatDestroysTheButtonIsSafe) {
  Button& button = Element("Close", {540, 960}, {300, 120}).AddComponent<Button>();
  int clicks = 0;
  // The handler runs while onClick is still being raised and destroys the node that owns it. The
  // button is not touched again after Destroy.
  auto subscription = button.onClick.Subscribe([&] {
    ++clicks;
    scene().Destroy(button.GetNode());
  });
  platform.Tap({540, 960});
  platform.Tap({540, 960});  // the second press finds no button any more
  platform.RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(taps->taps, 1);
}

TEST_F(UiInputTest, ClonedButtonStartsWithoutSubscribers) {
  Node prototype("Entry");
  auto& button = prototype.AddComponent<Button>();
  int clicks = 0;
  auto subscription = button.onClick.Subscribe([&] { ++clicks; });
  Node& clone = scene().Instantiate(prototype);
  EXPECT_FALSE(clone.GetComponent<Button>()->onClick.HasSubscribers());
  clone.GetComponent<Button>()->Press();
  EXPECT_EQ(clicks, 0);
}

// Records the pointer state as components see it during their update.
class PointerProbe : public ComponentOf<PointerProbe> {
 public:
  // Not owned; it must be set before the first frame, because OnUpdate uses it unchecked.
  std::vector<std::string>* journal = nullptr;

 protected:
  void OnUpdate() override {
    const Input& input = GetEngine().GetInput();
    const Vec2 p = input.PointerPosition();
    // One entry per frame: a letter or a dash for pressed, held and released, then the position
    // cut to whole pixels, such as "PH- 10,20".
    journal->push_back(std::string(input.PressedThisFrame() ? "P" : "-") + (input.Held() ? "H" : "-") +
                       (input.ReleasedThisFrame() ? "R" : "-") + " " + std::to_string(int(p.x)) + "," +
                       std::to_string(int(p.y)));
  }
};

TEST_F(SystemsTest, PointerStatePerFrame) {
  scene().CreateNode("Probe").AddComponent<PointerProbe>().journal = &journal;
  Input& input = engine.GetInput();
  input.InjectPointerDown({10, 20});
  platform.RunFrame();
  input.InjectPointerMove({30, 40});
  platform.RunFrame();
  platform.RunFrame();
  input.InjectPointerUp({50, 60});
  platform.RunFrame();
  platform.RunFrame();
  // Press and release fall into one frame, so the probe sees both flags but no hold: "P-R". The
  // stray release further down moves the position to 90,100 and sets no flag.
  platform.Tap({70, 80});
  platform.RunFrame();
  input.InjectPointerUp({90, 100});  // a release without a press
  platform.RunFrame();
  const std::vector<std::string> expected{"PH- 10,20", "-H- 30,40", "-H- 30,40", "--R 50,60",
                                          "--- 50,60", "P-R 70,80", "--- 90,100"};
  EXPECT_EQ(journal, expected);
}

// fill amount is clamped to [0, 1]
TEST(ImageTest, FillAmountClamps) {
  struct Case {
    float in;
    float out;
  };
  // NaN needs its own row because every comparison with it is false, so a clamp built on
  // comparisons alone can let it through; 0 is expected.
  const Case cases[] = {{-1.0f, 0.0f},
                        {0.0f, 0.0f},
                        {0.25f, 0.25f},
                        {1.0f, 1.0f},
                        {1.5f, 1.0f},
                        {-std::numeric_limits<float>::infinity(), 0.0f},
                        {std::numeric_limits<float>::infinity(), 1.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  Image image;
  EXPECT_EQ(image.FillAmount(), 1.0f);
  for (const auto& c : cases) {
    // Starting from 0.5, a call that was simply ignored would leave 0.5 and fail in every row, as
    // no row expects that value.
    image.SetFillAmount(0.5f);
    image.SetFillAmount(c.in);
    EXPECT_EQ(image.FillAmount(), c.out) << "in " << c.in;
  }
}

TEST(RectTransformTest, ResolvesInsideItsParent) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    Rect expected;
  };
  const Rect parent{100, 200, 400, 800};
  // Size is the anchor span times the parent's size plus sizeDelta; the pivot then says which
  // point of the rectangle sits at the anchor. For the centred row, x = 100 + 0.5 · 400 − 0.5 ·
  // 100 = 250. For the bottom bar, y = 200 + 800 − 1 · 100 = 900, as y grows downwards.
  const Case cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {250, 575, 100, 50}},
      {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, parent},
      {"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {-20, -40}, {0.5f, 0.5f}, {110, 220, 380, 760}},
      {"top-left corner, moved", {0, 0}, {0, 0}, {10, 30}, {50, 60}, {0, 0}, {110, 230, 50, 60}},
      {"bottom bar", {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1}, {100, 900, 400, 100}},
  };
  for (const auto& c : cases) {
    RectTransform rect;
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    rect.pivot = c.pivot;
    const Rect r = rect.Resolve(parent);
    // Exact comparison works because all these values are whole numbers or halves, which floats
    // hold without rounding.
    EXPECT_EQ(r, c.expected) << c.name << ": " << r.x << " " << r.y << " " << r.width << " " << r.height;
  }
}

// Layout runs in the canvas's reference pixels (1080 x 1920); a screen of another shape shows the whole
// canvas scaled and centred: on 540 x 1200 at half size, 120 pixels down.
TEST_F(SystemsTest, RectTransformNestsInParentAndCanvas) {
  platform.SetScreenSize({540, 1200});
  Node& panel = scene().CreateNode("Panel");
  panel.AddComponent<RectTransform>().Stretch();
  Node& holder = scene().CreateNode("Holder", &panel);  // not a UI node: passes its parent's rectangle on
  Node& bar = scene().CreateNode("Bar", &holder);
  auto& rect = bar.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  // Stretched across 1080, the bar is 1080 − 100 = 980 wide and centred, so it starts at 50. With
  // the pivot at its top edge, its 80 units of height extend downwards from 0.
  rect.sizeDelta = {-100, 80};
  EXPECT_EQ(panel.GetComponent<RectTransform>()->CanvasRect(), (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(panel.GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 120, 540, 960}));
  EXPECT_EQ(rect.CanvasRect(), (Rect{50, 0, 980, 80}));
  // Canvas to screen: x = 50 · 0.5 = 25, y = 0 · 0.5 + 120 = 120, and the size is halved.
  EXPECT_EQ(rect.ScreenRect(), (Rect{25, 120, 490, 40}));
  EXPECT_EQ(rect.Size(), (Vec2{980, 80}));
  // A press lands on the same element through the same mapping.
  rect.GetNode().AddComponent<Panel>();
  // One pixel inside the bar's top-left corner at (25, 120). The next point lies one pixel above
  // the canvas and hits nothing.
  EXPECT_EQ(UiRaycast(scene(), {26, 121}).Get(), &bar);
  EXPECT_EQ(UiRaycast(scene(), {26, 119}).Get(), nullptr);
}

}  // namespace
}  // namespace engine::testing

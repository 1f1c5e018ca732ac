/*
 * Lays out the share card once as a small tree of UI nodes, then fills and draws it on demand.
 * Build creates the nodes and keeps handles to the ones that change; Compose writes the texts,
 * copies the centred part of the game view into the texture the card's window shows, and has the
 * device draw the tree into a bitmap. The two text functions are independent of the card and
 * choose the wording by language.
 */
#include "game/share/ShareCard.hpp"

#include <algorithm>
#include <cstring>

#include "engine/runtime/DeviceServices.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/share/CapturedImage.hpp"

namespace Marrowen {

namespace {

constexpr engine::Color kBackground{0.918f, 0.945f, 0.973f, 1.0f};  // #EAF1F8
constexpr engine::Color kText{0.122f, 0.165f, 0.216f, 1.0f};        // #1F2A37
constexpr engine::Color kMuted{0.122f, 0.165f, 0.216f, 0.62f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kAccent{0.0f, 0.447f, 0.698f, 1.0f};  // #0072B2
constexpr engine::Color kBadge{0.902f, 0.624f, 0.0f, 1.0f};   // #E69F00
// The title's box ends at 56 + 120 = 176 and the white frame starts at 186, so the two do not
// touch. The window itself runs from 196 to 1016, ahead of the captions at 1060.
constexpr float kViewTop = 196;

// Both anchors are the same point, so sizeDelta is the full size and does not follow the parent.
// `at` is the offset from that point to the middle of the rectangle's edge at pivot height 0.
engine::RectTransform& Place(engine::Node& node, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = {0.5f, 0.0f};
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return rect;
}

engine::Label& Text(engine::Node& parent, const char* name, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size,
                    float fontSize, engine::Color colour) {
  engine::Node& node = parent.AddChild(name);
  Place(node, anchor, at, size);
  auto& label = node.AddComponent<engine::Label>();
  label.fontSize = fontSize;
  label.color = colour;
  return label;
}

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty: an empty string is found at each position and the loop
// would not end.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

}  // namespace

ShareCardTexts ShareCardTextsFor(Language language, std::int32_t score, std::int32_t best, bool newBest) {
  const bool chinese = language == Language::Chinese;
  ShareCardTexts texts;
  texts.title = "Orbul";
  texts.scoreCaption = chinese ? "得分" : "SCORE";
  texts.score = std::to_string(score);
  texts.bestCaption = chinese ? "最高分" : "BEST";
  // The best shown is at least the score: a score of 120 with a stored best of 90 gives 120, so it
  // does not matter whether the caller updated the best first. The badge depends on newBest alone.
  texts.best = std::to_string(std::max(best, score));
  texts.badge = newBest ? (chinese ? "新纪录！" : "New best!") : "";
  texts.invite = chinese ? "你能超过我吗？来玩 Orbul 吧！" : "Can you beat my score? Come and play Orbul!";
  return texts;
}

// `englishMessage` is ignored for Chinese, which has its own sentence with the same placeholders.
// With a score of 120, "scored [score] in" becomes "scored 120 in"; a message without placeholders
// passes through unchanged.
std::string ShareMessageFor(Language language, const std::string& englishMessage, std::int32_t score) {
  const std::string message = language == Language::Chinese
                                  ? std::string("太棒了！我在 [AppName] 里得了 [score] 分！[#AppName]")
                                  : englishMessage;
  return Replace(Replace(Replace(message, "[score]", std::to_string(score)), "[#AppName]", "#Orbul"), "[AppName]",
                 "Orbul");
}

ShareCard& ShareCard::Build(engine::Node& parent) {
  engine::Node& holder = parent.AddChild("ShareCardStage");
  holder.SetActive(false);  // never on screen: drawn only offscreen
  engine::Node& root = holder.AddChild("ShareCard");
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& back = root.AddComponent<engine::Image>();
  back.color = kBackground;
  // The component sits on the inner node, so the tree Compose hands over for drawing starts below
  // the inactive holder.
  ShareCard& card = root.AddComponent<ShareCard>();

  const float w = static_cast<float>(kWidth);
  card.title = &Text(root, "Title", {0.5f, 0.0f}, {0, 56}, {w, 120}, 104, kText);

  engine::Node& frame = root.AddChild("ViewFrame");
  // 10 larger than the window on each side, which leaves a white border around the view.
  Place(frame, {0.5f, 0.0f}, {0, kViewTop - 10}, {kViewWidth + 20, kViewHeight + 20});
  auto& frameFace = frame.AddComponent<engine::Image>();
  frameFace.color = kWhite;
  frameFace.cornerRadius = 44;
  frameFace.shadowColor = {0.122f, 0.165f, 0.216f, 0.22f};
  frameFace.shadowSoftness = 24;
  frameFace.shadowOffset = {0, 10};
  engine::Node& view = root.AddChild("View");
  Place(view, {0.5f, 0.0f}, {0, kViewTop}, {kViewWidth, kViewHeight});
  auto& viewFace = view.AddComponent<engine::Image>();
  // The image refers to its texture by name, so Compose can change the picture later by refilling
  // that texture.
  viewFace.sprite = kViewTexture;
  viewFace.cornerRadius = 36;
  card.view = &viewFace;

  // Anchors at 0.25 and 0.75 put the column centres at 270 and 810; at 540 wide each, the two
  // columns meet in the middle without overlapping.
  const float column = w / 2;
  card.scoreCaption = &Text(root, "ScoreCaption", {0.25f, 0.0f}, {0, 1060}, {column, 52}, 42, kMuted);
  card.score = &Text(root, "Score", {0.25f, 0.0f}, {0, 1116}, {column, 130}, 124, kText);
  card.bestCaption = &Text(root, "BestCaption", {0.75f, 0.0f}, {0, 1060}, {column, 52}, 42, kMuted);
  card.best = &Text(root, "Best", {0.75f, 0.0f}, {0, 1116}, {column, 130}, 124, kText);

  engine::Node& badge = root.AddChild("Badge");
  // Starts at 196 + 820 - 36 = 980 and is 72 high, so it straddles the window's edge at 1016 half
  // and half.
  Place(badge, {0.75f, 0.0f}, {0, kViewTop + kViewHeight - 36}, {340, 72});
  auto& pill = badge.AddComponent<engine::Image>();
  pill.color = kBadge;
  pill.cornerRadius = 36;
  pill.shadowColor = {0.122f, 0.165f, 0.216f, 0.25f};
  pill.shadowSoftness = 10;
  pill.shadowOffset = {0, 4};
  engine::Node& badgeText = badge.AddChild("Text");
  badgeText.AddComponent<engine::RectTransform>().Stretch();
  auto& badgeLabel = badgeText.AddComponent<engine::Label>();
  badgeLabel.fontSize = 40;
  badgeLabel.color = kWhite;
  card.badge = &badgeLabel;
  card.badgeNode = &badge;

  card.invite = &Text(root, "Invite", {0.5f, 0.0f}, {0, 1258}, {w - 80, 64}, 44, kAccent);
  return card;
}

// Compares the view's shape with the window's, 936 / 820 or about 1.141, and cuts the side that is
// too long. A 1080 × 1920 view keeps its width and gets 946 rows from y = 487; a 1920 × 1080 view
// keeps its height and gets 1232 columns from x = 344.
void ShareCard::CropFor(int width, int height, int& x, int& y, int& cropWidth, int& cropHeight) {
  const double aspect = static_cast<double>(kViewWidth) / kViewHeight;
  // An empty view gives an empty crop, which Compose takes as a sign to skip the copy.
  if (width <= 0 || height <= 0) {
    x = y = cropWidth = cropHeight = 0;
    return;
  }
  if (static_cast<double>(width) / height > aspect) {
    cropHeight = height;
    cropWidth = std::max(1, static_cast<int>(height * aspect));
  } else {
    cropWidth = width;
    // A view 1 wide and 5 high would truncate to 0 rows, hence the minimum of 1.
    cropHeight = std::max(1, static_cast<int>(width / aspect));
  }
  x = (width - cropWidth) / 2;
  y = (height - cropHeight) / 2;
}

std::optional<engine::Bitmap> ShareCard::Compose(const engine::Bitmap& viewPixels, const ShareCardTexts& texts) {
  const auto set = [](const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->text = text;
  };
  set(title, texts.title);
  set(scoreCaption, texts.scoreCaption);
  set(score, texts.score);
  set(bestCaption, texts.bestCaption);
  set(best, texts.best);
  set(badge, texts.badge);
  set(invite, texts.invite);
  // Set both ways on each call, because the card is reused: a badge shown for one game has to
  // vanish for the next.
  if (engine::Node* node = badgeNode.Get()) node->SetActive(!texts.badge.empty());

  engine::Engine& engine = GetEngine();
  // The card's window on the game view.
  int x = 0, y = 0, cw = 0, ch = 0;
  CropFor(viewPixels.width, viewPixels.height, x, y, cw, ch);
  // The row copies below rely on four bytes per pixel and a buffer of exactly width × height.
  // Pixels in another form are not copied, and the card is drawn with its window as it was.
  if (cw > 0 && viewPixels.format == engine::PixelFormat::RGBA8 &&
      viewPixels.pixels.size() == static_cast<std::size_t>(viewPixels.width) * viewPixels.height * 4) {
    engine::Bitmap crop;
    crop.width = cw;
    crop.height = ch;
    crop.format = engine::PixelFormat::RGBA8;
    crop.pixels.resize(static_cast<std::size_t>(cw) * ch * 4);
    for (int row = 0; row < ch; ++row) {
      // Rows are copied one by one because the crop is packed to its own width while the source
      // rows keep theirs. In the 1080 × 1920 example, row 0 comes from source row 487.
      std::memcpy(crop.pixels.data() + static_cast<std::size_t>(row) * cw * 4,
                  viewPixels.pixels.data() + (static_cast<std::size_t>(y + row) * viewPixels.width + x) * 4,
                  static_cast<std::size_t>(cw) * 4);
    }
    if (!viewImage_) viewImage_ = std::make_shared<CapturedImage>(kViewTexture);
    viewImage_->CopyFrom(crop, engine.Textures());
  }
  // The layout size and the bitmap size are equal, so one layout unit becomes one pixel.
  return engine.Device().CaptureUi(GetNode(), {static_cast<float>(kWidth), static_cast<float>(kHeight)}, kWidth,
                                   kHeight);
}

}  // namespace Marrowen

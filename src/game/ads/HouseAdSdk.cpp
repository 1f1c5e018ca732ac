/*
 * Runs the advertising interface on the game's own banner, with timed initialisation, timed
 * loading and failures on request. CreateBannerAd passes a queued failure to the new banner; Load
 * builds the nodes hidden and starts a timer on the root, which ends in FinishLoad. The strip
 * appears through Reveal once loading has succeeded and Show has been called, in either order.
 * Release closes the banner, drops its listeners and destroys its nodes, after which Load and Show
 * do nothing.
 */
#include "game/ads/HouseAdSdk.hpp"

#include <algorithm>

#include "engine/runtime/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/texts/GameTexts.hpp"
#include "game/texts/LocalizedText.hpp"

namespace Marrowen::ads {

namespace {

// The gap between the banner and the edges of the free area at rest.
constexpr float kRestGap = (HouseAdSdk::kStripHeight - HouseAdSdk::kBannerHeight) * 0.5f;

engine::RectTransform& Place(engine::Node& node, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position,
                             engine::Vec2 size) {
  auto& rect = node.AddComponent<engine::RectTransform>();
  // Both anchors at one point make sizeDelta the element's plain size.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

engine::Image& Paint(engine::Node& node, engine::Color colour, float radius) {
  auto& image = node.AddComponent<engine::Image>();
  image.color = colour;
  image.cornerRadius = radius;
  // These images take no pointer hits, so taps on them pass to whatever lies behind.
  image.raycastTarget = false;
  return image;
}

engine::Label& Write(engine::Node& node, const LocalText& text, float size, engine::Color colour,
                     engine::TextAlign align) {
  auto& label = node.AddComponent<engine::Label>();
  label.fontSize = size;
  label.color = colour;
  label.align = align;
  node.AddComponent<LocalizedText>().text = text;
  label.text = text.Now();
  return label;
}

engine::Color Shaded(engine::Color colour, float keep) {
  return {colour.r * keep, colour.g * keep, colour.b * keep, colour.a};
}

}  // namespace

HouseAdSdk::HouseAdSdk(engine::Engine& engine, HouseAdSettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

void HouseAdSdk::Init(const AdConfig& config, std::unique_ptr<CustomController> controller) {
  ++initCalls_;
  config_ = config;
  controller_ = std::move(controller);
  // Only the first Init sets the deadline; a later one replaces the configuration and controller
  // without restarting the wait.
  if (!initAt_) initAt_ = engine_.GetTime().GameTime() + settings_.initSeconds;
}

// False until Init has run. The small tolerance lets a clock that falls short of the deadline by
// mere rounding count as there.
bool HouseAdSdk::IsInited() const { return initAt_ && engine_.GetTime().GameTime() + 1e-9 >= *initAt_; }

std::shared_ptr<BannerAd> HouseAdSdk::CreateBannerAd(const AdRequest& request) {
  ++bannersCreated_;
  std::optional<int> code;
  std::optional<std::string> message;
  // The failure goes to the next banner created, not to the next Load of an existing one, and is
  // cleared so that it strikes one banner.
  if (nextFailure_) {
    code = nextFailure_->code;
    message = nextFailure_->message;
    nextFailure_.reset();
  }
  // Shared ownership is required: the banner calls shared_from_this and hands its loader a weak
  // pointer to itself.
  return std::make_shared<HouseBannerAd>(engine_, settings_, request, code, std::move(message));
}

void HouseAdSdk::Release(BannerAd& banner) {
  auto* house = dynamic_cast<HouseBannerAd*>(&banner);
  // A second release of the same banner must not raise the count again.
  if (!house || house->Released()) return;
  house->Release();
  ++bannersReleased_;
}

void HouseAdSdk::FailNextLoad(int code, std::optional<std::string> message) {
  // A second call before a banner is created replaces the first failure.
  nextFailure_ = Failure{code, std::move(message)};
}

HouseBannerAd::HouseBannerAd(engine::Engine& engine, const HouseAdSettings& settings, AdRequest request,
                             std::optional<int> failureCode, std::optional<std::string> failureMessage)
    : engine_(engine),
      settings_(settings),
      request_(request),
      failureCode_(failureCode),
      failureMessage_(std::move(failureMessage)) {}

void HouseBannerAd::SetLoadListener(std::unique_ptr<BannerLoadListener> listener) {
  if (!released_) loadListener_ = std::move(listener);
}

void HouseBannerAd::SetInteractionListener(std::unique_ptr<BannerListener> listener) {
  if (!released_) interactionListener_ = std::move(listener);
}

void HouseBannerAd::Load() {
  // A load under way or already successful is not repeated. After a failure both flags are false,
  // so Load may run again on the nodes already built.
  if (released_ || loading_ || loaded_) return;
  loading_ = true;
  // Has to come before the lookup below, since the loader is a component of the root built here.
  BuildNodes();
  auto* loader = root_ ? root_->GetComponent<HouseBannerLoader>() : nullptr;
  if (loader) loader->StartLoad(settings_.loadSeconds);
}

void HouseBannerAd::FinishLoad() {
  // Release clears loading_, so a timer that ends afterwards reports nothing.
  if (released_ || !loading_) return;
  const std::shared_ptr<HouseBannerAd> keep = shared_from_this();  // a listener may release it
  loading_ = false;
  if (failureCode_) {
    if (loadListener_) loadListener_->OnError(*failureCode_, failureMessage_);
    return;
  }
  loaded_ = true;
  // Reveal may call OnAdShow, and that listener may release the banner, which is why released_ is
  // checked again before the load is reported.
  if (showRequested_) Reveal();
  if (loadListener_ && !released_) loadListener_->OnBannerAdLoad(*this);
}

void HouseBannerAd::Show() {
  if (released_) return;
  // Remembered, so that a Show before the load has finished takes effect in FinishLoad.
  showRequested_ = true;
  if (loaded_) Reveal();
}

void HouseBannerAd::Reveal() {
  engine::Node* strip = strip_.Get();
  if (!strip) return;
  auto* rect = strip->GetComponent<engine::RectTransform>();
  const float room = HouseAdSdk::kStripHeight - HouseAdSdk::kBannerHeight;
  // Baseline 1 measures the offset up from the bottom, baseline 0 down from the top of the free area.
  const float offset = static_cast<float>(offset_);
  // With a room of 24, say, the rest gap is 12: an offset of 8 gives 20 on baseline 1 and 4 on
  // baseline 0, and an offset of 30 is clamped to 24 or 0. The strip thus stays within the free
  // area.
  const float raised = std::clamp(baseline_ == 0 ? room - kRestGap - offset : kRestGap + offset, 0.0f, room);
  // Negative because y grows downwards and the strip hangs from the bottom anchor.
  if (rect) rect->anchoredPosition = {0.0f, -raised};
  // Showing again applies a changed baseline or offset without a second OnAdShow.
  const bool wasShown = shown_;
  strip->SetActive(true);
  // Set before the listener runs, so that a release from inside OnAdShow still reports OnAdClose.
  shown_ = true;
  if (!wasShown && interactionListener_) interactionListener_->OnAdShow();
}

void HouseBannerAd::Release() {
  if (released_) return;
  // Set before OnAdClose, so that a listener calling Release again returns at once.
  released_ = true;
  // Keeps the object alive to the end of this method even if the listener drops the last outside
  // reference.
  const std::shared_ptr<HouseBannerAd> keep = shared_from_this();
  if (shown_ && interactionListener_) interactionListener_->OnAdClose();
  shown_ = false;
  loading_ = false;
  loadListener_.reset();
  interactionListener_.reset();
  if (engine::Node* root = root_.Get(); root && root->GetScene()) root->GetScene()->Destroy(*root);
  root_.Reset();
  strip_.Reset();
}

void HouseBannerAd::BuildNodes() {
  if (root_) return;
  const HouseBannerLook& look = settings_.look;
  engine::Node& root = engine_.GetScene().CreateNode("HouseBannerAd");
  root_ = &root;

  // The card: a light strip with a soft shadow and a thin lower edge, resting on the canvas's bottom.
  engine::Node& strip = root.AddChild("Strip");
  Place(strip, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kRestGap}, {HouseAdSdk::kBannerWidth, HouseAdSdk::kBannerHeight});
  // On tall and landscape screens the zone's fit, not the canvas frame, is what the strip is
  // anchored in.
  strip.AddComponent<engine::UiZone>().fit = look.zone;
  engine::Image& card = Paint(strip, look.card, 28.0f);
  card.edgeColor = look.cardEdge;
  card.edgeHeight = 4.0f;
  card.shadowColor = {0.12f, 0.16f, 0.22f, 0.14f};
  card.shadowSoftness = 16.0f;
  card.shadowOffset = {0.0f, 6.0f};
  strip_ = &strip;

  // The game's icon: its four side colours on a rounded tile.
  engine::Node& icon = strip.AddChild("Icon");
  Place(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {18.0f, -2.0f}, {96.0f, 96.0f});
  Paint(icon, look.iconBack, 24.0f);
  const struct {
    const char* name;
    engine::Color colour;
    engine::Vec2 at;
  } tiles[] = {{"Top", look.top, {-21, -21}},
               {"Right", look.right, {21, -21}},
               {"Left", look.left, {-21, 21}},
               {"Bottom", look.bottom, {21, 21}}};
  for (const auto& tile : tiles) {
    engine::Node& node = icon.AddChild(tile.name);
    // Centres 42 apart and faces 36 wide leave gaps of 6, and 9 to the icon's left and right
    // sides; the shift of 1.5 is half the edge height.
    Place(node, {0.5f, 0.5f}, {0.5f, 0.5f}, {tile.at.x, tile.at.y - 1.5f}, {36.0f, 36.0f});
    engine::Image& face = Paint(node, tile.colour, 9.0f);
    face.edgeColor = Shaded(tile.colour, 0.78f);
    face.edgeHeight = 3.0f;
  }

  engine::Node& title = strip.AddChild("Title");
  Place(title, {0.0f, 0.5f}, {0.0f, 0.5f}, {138.0f, -22.0f}, {640.0f, 56.0f});
  Write(title, Tr("title.name"), 48.0f, look.text, engine::TextAlign::Left);

  engine::Node& tagline = strip.AddChild("Tagline");
  Place(tagline, {0.0f, 0.5f}, {0.0f, 0.5f}, {138.0f, 26.0f}, {720.0f, 44.0f});
  Write(tagline, Tr("ad.tagline"), 36.0f, look.mutedText, engine::TextAlign::Left);

  engine::Node& badge = strip.AddChild("Badge");
  // Small print of 36 reference pixels: 12 CSS px on the narrowest phone.
  Place(badge, {1.0f, 0.0f}, {1.0f, 0.0f}, {-18.0f, 14.0f}, {92.0f, 50.0f});
  Paint(badge, look.badge, 25.0f);
  engine::Node& badgeText = badge.AddChild("Text");
  badgeText.AddComponent<engine::RectTransform>().Stretch();
  Write(badgeText, Tr("ad.badge"), 36.0f, look.mutedText, engine::TextAlign::Center);

  // The strip stays hidden until Reveal. The loader goes on the root, which is not switched off
  // with it.
  strip.SetActive(false);
  auto& loader = root.AddComponent<HouseBannerLoader>();
  // Weak, so the node does not keep the banner alive; if its owners let go during the wait, the
  // lock in CRLoad fails and nothing is reported.
  loader.banner = weak_from_this();
}

void HouseBannerLoader::StartLoad(double seconds) { StartTask(CRLoad(seconds)); }

engine::Task HouseBannerLoader::CRLoad(double seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (std::shared_ptr<HouseBannerAd> loaded = banner.lock()) loaded->FinishLoad();
}

}  // namespace Marrowen::ads

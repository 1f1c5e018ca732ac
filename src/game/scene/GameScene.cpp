/*
 * Assembles the game scene in code: it creates the nodes, adds their components, fills in their
 * settings from GameConfig and links them by plain pointers. RegisterGameScene stores a builder
 * under the scene's name, and that builder calls BuildGameScene, which runs the helpers above it
 * in a fixed order. Later steps use what earlier ones return, such as the screens' handles, the
 * canvas's time bar and the tile templates, so the order cannot be changed freely. The camera, the
 * slab, the shadows and the board's marks share one height, kBoardTop, and the camera and slab
 * share the area measured by ExtentOf.
 */
#include "game/scene/GameScene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioPlayer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/KeyShortcut.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSizeUpdater.hpp"
#include "game/board/BoardSoundEffectPlayer.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/CameraController.hpp"
#include "game/board/CoinSpawner.hpp"
#include "game/board/CountDownSoundPlayer.hpp"
#include "game/board/CountDownTimeDisplayer.hpp"
#include "game/board/CountDownTimer.hpp"
#include "game/board/FailedPushBuzz.hpp"
#include "game/board/MiscSetting.hpp"
#include "game/board/PlayerController.hpp"
#include "game/board/TutorialDisplayer.hpp"
#include "game/controls/SideKeys.hpp"
#include "game/controls/TapReach.hpp"
#include "game/flow/GameManager.hpp"
#include "game/guide/FirstBoardHint.hpp"
#include "game/levels/BoardDataProvider.hpp"
#include "game/look/BoardFraming.hpp"
#include "game/look/BoardTextures.hpp"
#include "game/look/FailedPushMark.hpp"
#include "game/look/TimeBarLook.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/progress/DailyRewardController.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/scene/AdsScene.hpp"
#include "game/scene/CharacterSelectionScene.hpp"
#include "game/scene/PausePanelScene.hpp"
#include "game/scene/SceneTemplates.hpp"
#include "game/scene/ScreenShapesScene.hpp"
#include "game/scene/ScreensScene.hpp"
#include "game/scene/SharePanelScene.hpp"
#include "game/scene/TutorialCloseButton.hpp"
#include "game/sound/SoundManager.hpp"
#include "game/texts/GameTexts.hpp"
#include "game/texts/LocalizedText.hpp"

namespace Marrowen {

namespace {

// Where slots and tiles stand: the top of the input slots, and of the board's slab.
constexpr float kBoardTop = 0.2f;

SoundSlot Slot(const engine::AudioClipPtr& clip) { return std::make_shared<Sound>(Sound{clip}); }

// Each player gets a child node of its own, so its volume is set apart from the others under the
// same parent.
engine::AudioPlayer& AddAudioPlayer(engine::Node& parent, const char* name, float volume) {
  auto& player = parent.AddChild(name).AddComponent<engine::AudioPlayer>();
  player.volume = volume;
  return player;
}

// The long-lived services, each on a node of its own: a reloaded scene's copies remove themselves.
void BuildServices(engine::Scene& scene, const GameSceneSources& sources) {
  const GameConfig& config = sources.config;
  scene.CreateNode("ScoreManager").AddComponent<ScoreManager>();
  // The cast reaches the settings part of the new component, so one assignment fills it from the
  // progress section and leaves the rest of the component as it was constructed. The same pattern
  // is used below for the daily reward, sound, board and misc settings.
  static_cast<CoinSettings&>(scene.CreateNode("CoinManager").AddComponent<CoinManager>()) = config.progress;
  static_cast<DailyRewardSettings&>(scene.CreateNode("DailyRewardController").AddComponent<DailyRewardController>()) =
      config.progress;

  engine::Node& soundNode = scene.CreateNode("SoundManager");
  auto& sound = soundNode.AddComponent<SoundManager>();
  static_cast<SoundSettings&>(sound) = config.sound;
  sound.bgmSource = &AddAudioPlayer(soundNode, "Music", config.sound.musicVolume);
  sound.sfxSource = &AddAudioPlayer(soundNode, "Effects", config.sound.effectsVolume);
  // Special effects have a separate player but share the effects volume; there is no setting of
  // their own for them.
  sound.specialSfxSource = &AddAudioPlayer(soundNode, "SpecialEffects", config.sound.effectsVolume);
  const SynthClips& clips = sources.clips;
  sound.background = Slot(clips.music);
  sound.SetEffectClips(clips);

  auto& provider = scene.CreateNode("Marrowen.BoardDataProvider").AddComponent<BoardDataProvider>();
  // There is no branch for "json": the provider then keeps its default serializer. Parse has
  // already refused texts other than the three known forms.
  if (config.patternForm == "xml") {
    provider.serializerType = BoardDataProvider::SerializerType::xml;
  } else if (config.patternForm == "binary") {
    provider.serializerType = BoardDataProvider::SerializerType::binary;
  }
}

// The part of the board plane the layouts of every grid size of the levels cover, with a margin: the slab
// under them and the box the camera frames. Slots are placed from each layout's first slot centre, so a
// layout reaches half a slot pitch beyond it, and the pitch depends on the grid size.
struct BoardExtent {
  float minX, maxX, minZ, maxZ;
  engine::Vec3 Centre() const { return {(minX + maxX) * 0.5f, kBoardTop, (minZ + maxZ) * 0.5f}; }
  float Width() const { return maxX - minX; }
  float Depth() const { return maxZ - minZ; }
};

// With boundaries -3 and 3, a is 2. Grid size 2 gives a pitch of 1 and, with margin 0.3, x from
// -3.8 to 2.8 and z from -2.8 to 3.8. Grid size 3 gives a pitch of about 0.667, x from -3.63 to
// 2.97 and z from -2.97 to 3.63. Together they cover x from -3.8 to 2.97 and z from -2.97 to 3.8.
BoardExtent ExtentOf(const GameConfig& config, float margin) {
  const float left = config.board.leftBoundary;
  const float a = (std::fabs(left) + std::fabs(config.board.rightBoundary)) / 3.0f;
  // Starts inside out, so the first level replaces all four bounds. This relies on the level list
  // not being empty, which Parse ensures.
  BoardExtent extent{1e9f, -1e9f, 1e9f, -1e9f};
  for (const BoardLevel& level : config.levels) {
    // Parse admits only grid sizes 2 and 3, so this never divides by zero.
    const float pitch = a / static_cast<float>(level.GridSize());
    // The half pitch is subtracted on both x bounds but added on both z bounds: the layout is
    // shifted towards lower x and higher z, so its centre is not the midpoint of the boundaries.
    extent.minX = std::min(extent.minX, left - pitch * 0.5f - margin);
    extent.maxX = std::max(extent.maxX, left + 3 * a - pitch * 0.5f + margin);
    extent.minZ = std::min(extent.minZ, left + pitch * 0.5f - margin);
    extent.maxZ = std::max(extent.maxZ, left + 3 * a + pitch * 0.5f + margin);
  }
  return extent;
}

// Used for both the camera's box and the slab. Giving them different margins would make the
// framing disagree with the slab that is seen.
constexpr float kSlabMargin = 0.3f;

// The camera looks down at the board at an angle, framed to fit the board's part of the layout; a key light
// from the upper left front, a soft sky and ground ambient and round contact shadows on the board.
void BuildCameraAndLight(engine::Scene& scene, const GameConfig& config) {
  const GameConfig::Look& look = config.look;
  engine::Node& cameraNode = scene.CreateNode("Main Camera");
  auto& camera = cameraNode.AddComponent<engine::Camera>();
  camera.isMain = true;
  camera.fieldOfView = 38.0f;
  camera.nearClipPlane = 1.0f;
  camera.farClipPlane = 60.0f;
  camera.clearMode = engine::ClearMode::Gradient;
  camera.backgroundColor = look.backgroundTop;
  camera.backgroundColorBottom = look.backgroundBottom;
  auto& framing = cameraNode.AddComponent<BoardFraming>();
  const BoardExtent extent = ExtentOf(config, kSlabMargin);
  framing.boardCentre = extent.Centre();
  // Width and depth follow the measured layout, while the half height is a fixed allowance that
  // does not depend on the configuration.
  framing.boardHalfExtents = {extent.Width() * 0.5f, 0.45f, extent.Depth() * 0.5f};
  framing.tiltDegrees = look.cameraTilt;
  framing.distance = look.cameraDistance;
  // Called once the centre, extents, tilt and distance are set; framing earlier would work from
  // the component's defaults.
  framing.Frame();
  cameraNode.AddComponent<CameraController>();

  engine::Node& lightNode = scene.CreateNode("Directional Light");
  lightNode.SetRotation(engine::Quat::Euler(52.0f, 35.0f, 0.0f));
  lightNode.AddComponent<engine::Light>().intensity = 1.0f;

  auto& render = scene.CreateNode("RenderSettings").AddComponent<engine::RenderSettings>();
  render.ambientSky = look.ambientSky;
  render.ambientGround = look.ambientGround;
  render.contactShadows = true;
  // The contact shadows lie in the plane of the slab's top. If kBoardTop moves, the slab, the
  // shadows and the marks move with it.
  render.shadowPlaneY = kBoardTop;
  render.shadowOpacity = look.shadowOpacity;
  render.shadowSoftness = 0.22f;
  render.shadowFadeHeight = 1.5f;
}

// The rounded slab the tiles lie on; its top is where slots and tiles stand.
void BuildBoardSlab(engine::Scene& scene, const GameConfig& config) {
  const GameConfig::Look& look = config.look;
  const BoardExtent extent = ExtentOf(config, kSlabMargin);
  constexpr float kThickness = 0.5f;
  engine::Node& slab = scene.CreateNode("BoardSlab");
  // Lowered by half the thickness so that the top face lands on kBoardTop: the centre is at 0.2 -
  // 0.25 = -0.05, and the slab reaches from -0.3 to 0.2.
  slab.SetPosition(extent.Centre() - engine::Vec3{0.0f, kThickness * 0.5f, 0.0f});
  slab.SetLocalScale({extent.Width(), kThickness, extent.Depth()});
  auto& mesh = slab.AddComponent<engine::MeshRenderer>();
  mesh.mesh = engine::PrimitiveMesh::Cube;
  mesh.material.color = look.boardSlab;
  mesh.material.sideColor = look.boardEdge;
  mesh.material.bevel = 0.35f;
  // The slab is the surface that receives the shadows, so it casts none itself.
  mesh.castShadows = false;
}

// Pins the rectangle to a single anchor point by making both anchors equal, and gives it a fixed
// size. Rectangles that should fill their parent call Stretch instead.
engine::RectTransform& AddRect(engine::Node& node, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

// Returns the label so that callers can go on to set alignment, wrapping or a LocalizedText on its
// node.
engine::Label& AddLabel(engine::Node& parent, const char* name, const std::string& text, float size,
                        engine::Color colour, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 box) {
  engine::Node& node = parent.AddChild(name);
  AddRect(node, anchor, position, box);
  auto& label = node.AddComponent<engine::Label>();
  label.text = text;
  label.fontSize = size;
  label.color = colour;
  return label;
}

// A rounded button with a darker lower edge and a caption; `keys` press it from the keyboard.
engine::Button& AddButton(engine::Node& parent, const char* name, const std::string& caption, bool primary,
                          const GameConfig::Look& look, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          std::vector<engine::Key> keys) {
  // The caption is a child node named "Caption", and BuildCanvas finds it by that name to attach
  // the translated text, so the name must stay the same in both places.
  engine::Node& node = parent.AddChild(name);
  AddRect(node, anchor, position, size);
  auto& image = node.AddComponent<engine::Image>();
  image.color = primary ? look.primaryButton : look.secondaryButton;
  image.edgeColor = primary ? look.primaryButtonEdge : look.secondaryButtonEdge;
  image.edgeHeight = 6.0f;
  image.cornerRadius = primary ? 48.0f : 32.0f;
  image.shadowColor = {0.12f, 0.16f, 0.22f, 0.18f};
  image.shadowSoftness = 18.0f;
  image.shadowOffset = {0.0f, 10.0f};
  auto& button = node.AddComponent<engine::Button>();
  // The caption's box is as large as the button and centred on it, so centred text sits in the
  // middle whatever the button's size.
  auto& label = AddLabel(node, "Caption", caption, primary ? 72.0f : 56.0f, primary ? look.textOnColour : look.text,
                         {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  label.align = engine::TextAlign::Center;
  // A button without keys gets no KeyShortcut component at all. The list is taken by value and
  // moved in, so it must not be used after this line.
  if (!keys.empty()) node.AddComponent<engine::KeyShortcut>().keys = std::move(keys);
  return button;
}

// Pointers into the scene's nodes that BuildGameScene needs for wiring after the canvas is built.
// They own nothing and are valid only as long as those nodes live.
struct Canvas {
  engine::Image* timeBar;
  engine::Node* tutorialPanel;
  TutorialCloseButton* tutorialClose;
};

Canvas BuildCanvas(engine::Scene& scene, const GameConfig& config) {
  const GameConfig::Look& look = config.look;
  engine::Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<engine::RectTransform>().Stretch();

  // The time bar above the board, on a rounded track.
  engine::Node& track = canvas.AddChild("TimeBarTrack");
  // Anchor y 0 is the top edge and y grows downwards, so the track hangs 400 units below the top.
  // The tutorial's close button uses anchor y 1 with a negative offset to stand above the bottom
  // edge.
  AddRect(track, {0.5f, 0.0f}, {0.0f, 400.0f}, {860.0f, 28.0f});
  auto& trackImage = track.AddComponent<engine::Image>();
  trackImage.color = look.timeBarTrack;
  trackImage.cornerRadius = 14.0f;
  // The time bar is only for show, so neither the track nor the two bars in it take part in
  // pointer hits.
  trackImage.raycastTarget = false;
  // The countdown's bar holds its value per counted second and is not drawn; the bar drawn over the track
  // runs smoothly by the game time (TimeBarLook).
  engine::Node& bar = track.AddChild("TimeBar");
  bar.AddComponent<engine::RectTransform>().Stretch();
  auto& timeBar = bar.AddComponent<engine::Image>();
  timeBar.type = engine::ImageType::Filled;
  timeBar.fillMethod = engine::FillMethod::Horizontal;
  timeBar.raycastTarget = false;
  // Only the image component is switched off. It must still exist, because MiscSetting's
  // timeSlider points at it.
  timeBar.SetEnabled(false);
  engine::Node& drawn = track.AddChild("TimeBarDrawn");
  drawn.AddComponent<engine::RectTransform>().Stretch();
  auto& drawnBar = drawn.AddComponent<engine::Image>();
  drawnBar.type = engine::ImageType::Filled;
  drawnBar.fillMethod = engine::FillMethod::Horizontal;
  drawnBar.color = look.timeBarPlenty;
  drawnBar.cornerRadius = 14.0f;
  drawnBar.raycastTarget = false;
  // Holds the three colours for the drawn bar; the plenty colour is also set on the image itself,
  // so the bar has a proper colour from the start.
  auto& barLook = drawn.AddComponent<TimeBarLook>();
  barLook.plenty = look.timeBarPlenty;
  barLook.hurry = look.timeBarHurry;
  barLook.late = look.timeBarLate;

  engine::Node& tutorial = canvas.AddChild("TutorialPanel");
  tutorial.AddComponent<engine::RectTransform>().Stretch();
  auto& cover = tutorial.AddComponent<engine::Panel>();
  cover.color = {0.95f, 0.97f, 0.98f, 0.92f};
  cover.coversScreen = true;
  const LocalText& hintText = Tr("howTo.hint");
  auto& hint =
      AddLabel(tutorial, "Hint", hintText.Now(), 56.0f, look.text, {0.5f, 0.5f}, {0.0f, -120.0f}, {900.0f, 400.0f});
  hint.wrap = true;
  hint.GetNode().AddComponent<LocalizedText>().text = hintText;
  engine::Button& closeButton =
      AddButton(tutorial, "CloseButton", "Got it", true, look, {0.5f, 1.0f}, {0.0f, -300.0f}, {520.0f, 160.0f},
                {engine::Key::Enter, engine::Key::Space, engine::Key::Escape});
  // The English caption passed to AddButton is only the starting text; this component carries the
  // translated entry for it.
  closeButton.GetNode().Find("Caption")->AddComponent<LocalizedText>().text = Tr("button.gotIt");
  // Its tutorialDisplayer is still unset here, because the displayer is created later;
  // BuildGameScene links the two through the returned Canvas.
  auto& closeControl = closeButton.GetNode().AddComponent<TutorialCloseButton>();
  // The panel starts hidden. The pointers to it and to its close control are returned all the
  // same, for whoever shows it later.
  tutorial.SetActive(false);
  return {&timeBar, &tutorial, &closeControl};
}

}  // namespace

// Runs in stages: services, textures, camera and slab, then the user interface, the board, the
// misc components, the marks and controls, and last the character panel, the banner and the layout
// for different screen shapes.
void BuildGameScene(engine::Scene& scene, const GameSceneSources& sources) {
  const GameConfig& config = sources.config;
  BuildServices(scene, sources);
  BuildScreenshotSharing(scene);
  RegisterBoardTextures(scene.GetEngine().Textures());
  BuildCameraAndLight(scene, config);
  BuildBoardSlab(scene, config);
  // The screens first: the tutorial panel of the canvas lies over them.
  const ScreensHandles screens = BuildScreens(scene, config);
  Canvas canvas = BuildCanvas(scene, config);
  // The bar's parent is the track, so the screens are given the track together with both bars
  // beneath it.
  AdoptCountDownSlider(screens, *canvas.timeBar->GetNode().Parent());
  DressTutorial(*canvas.tutorialPanel, config);
  BuildPausePanel(scene, screens, *canvas.tutorialPanel, config);
  // Made before the board, since the board and misc settings below take their tile and coin
  // templates from here.
  SceneTemplates templates = MakeSceneTemplates(config.look);

  scene.CreateNode("GameManager").AddComponent<GameManager>().targetFrameRate = config.targetFrameRate;

  engine::Node& boardNode = scene.CreateNode("Board");
  engine::Node& inputHolder = boardNode.AddChild("InputTiles");
  engine::Node& movableHolder = boardNode.AddChild("MovableTiles");
  // The board's components are all added first and linked afterwards, because BoardSetting points
  // at each of them while most of them point back at it. Their addresses have to exist before
  // either side can be filled in.
  auto& settings = boardNode.AddComponent<BoardSetting>();
  auto& board = boardNode.AddComponent<Board>();
  auto& sizeUpdater = boardNode.AddComponent<BoardSizeUpdater>();
  auto& spawner = boardNode.AddComponent<BoardSpawner>();
  auto& movement = boardNode.AddComponent<BoardMovement>();
  auto& levelHandler = boardNode.AddComponent<BoardLevelHandler>();
  // BoardSetting is the meeting point of the board: other components hold a pointer to it and
  // reach the movement, the spawner or the level handler through it. A component added here needs
  // its pointer set in this block.
  settings.board = &board;
  settings.boardLevelHandler = &levelHandler;
  settings.boardMovement = &movement;
  settings.boardSizeUpdater = &sizeUpdater;
  settings.boardSpawner = &spawner;
  // Copies the timing and boundary values in one go; the pointers set just above lie outside this
  // part and are kept.
  static_cast<BoardSettingValues&>(settings) = config.board;
  settings.boardLevels = config.levels;
  settings.inputTilesHolder = &inputHolder;
  settings.movableTilesHolder = &movableHolder;
  settings.inputTileTemplate = templates.inputTile;
  settings.movableTileTemplate = templates.movableTile;
  sizeUpdater.boardSetting = &settings;
  spawner.boardSetting = &settings;
  movement.boardSetting = &settings;
  levelHandler.boardSetting = &settings;

  engine::Node& miscNode = scene.CreateNode("Misc");
  auto& misc = miscNode.AddComponent<MiscSetting>();
  // The bar resets before the first tick of a board, so the displayer comes before the timer.
  auto& displayer = miscNode.AddComponent<CountDownTimeDisplayer>();
  auto& countDown = miscNode.AddComponent<CountDownTimer>();
  auto& tickPlayer = miscNode.AddComponent<CountDownSoundPlayer>();
  auto& tutorial = miscNode.AddComponent<TutorialDisplayer>();
  misc.countDownTimer = &countDown;
  // This is the undrawn bar that holds the countdown's value, not the visible one, which
  // TimeBarLook drives.
  misc.timeSlider = canvas.timeBar;
  misc.coinTemplate = templates.coin;
  static_cast<MiscSettingValues&>(misc) = config.misc;
  misc.tutorialPanel = canvas.tutorialPanel;
  countDown.boardSetting = &settings;
  displayer.boardSetting = &settings;
  displayer.miscSetting = &misc;
  tickPlayer.miscSetting = &misc;
  tutorial.miscSetting = &misc;
  // Closes the loop left open in BuildCanvas: the close control now knows the displayer that
  // belongs to its panel.
  canvas.tutorialClose->tutorialDisplayer = &tutorial;

  // Sits on the board's node but needs both settings, so it can only be wired once the misc
  // settings exist.
  auto& coins = boardNode.AddComponent<CoinSpawner>();
  coins.boardSetting = &settings;
  coins.miscSetting = &misc;
  boardNode.AddComponent<BoardSoundEffectPlayer>().boardSetting = &settings;
  boardNode.AddComponent<FailedPushBuzz>().boardSetting = &settings;
  // Marks on the board, at the world origin: where a failed push got stuck, and the first board's hint.
  engine::Node& marks = scene.CreateNode("BoardMarks");
  auto& failedMark = marks.AddComponent<FailedPushMark>();
  failedMark.boardSetting = &settings;
  failedMark.colour = config.look.timeBarLate;
  // Raised slightly above the slab so that the mark does not flicker against its surface. The
  // first board's hint is at 0.006, a little higher still, so the two marks do not share a plane
  // either.
  failedMark.markHeight = kBoardTop + 0.004f;
  auto& hint = marks.AddComponent<FirstBoardHint>();
  hint.boardSetting = &settings;
  hint.colour = config.look.primaryButton;
  hint.markHeight = kBoardTop + 0.006f;

  scene.CreateNode("Player").AddComponent<PlayerController>().boardSetting = &settings;
  engine::Node& controls = scene.CreateNode("SideKeys");
  controls.AddComponent<SideKeys>();
  controls.AddComponent<TapReach>();
  // The character panel, closed; the screens open and close it.
  ConnectCharacterSelection(screens, BuildCharacterSelection(*screens.root, config, settings));
  // An SDK passed in with the sources is used as it is; without one, the house SDK is made here,
  // so a direct call to BuildGameScene also works with an empty pointer.
  BuildBannerAd(scene, config, sources.adSdk ? sources.adSdk : MakeHouseAdSdk(scene.GetEngine(), config),
                sources.debugAds);
  // Tall and landscape screens: the zones of the HUD, the middle, the thumb zone and the panels' cards.
  ApplyScreenShapes(scene);
  // Comes at the very end, when the screens, canvas and panels exist and the screen shapes have
  // been applied to them.
  ApplyPanelTransitions(scene);
}

void RegisterGameScene(engine::Engine& engine, const GameSceneSources& sources) {
  // The sources are referenced, not copied: they must outlive the engine's scenes.
  const GameConfig* config = &sources.config;
  const SynthClips* clips = &sources.clips;
  const bool debugAds = sources.debugAds;
  // Made once at registration and shared with the builder, so a reloaded scene goes on with the
  // same SDK object instead of creating another.
  std::shared_ptr<ads::AdSdk> adSdk = sources.adSdk ? sources.adSdk : MakeHouseAdSdk(engine, sources.config);
  // The builder keeps the addresses of the configuration and clips, a copy of the debug flag and a
  // share in the SDK's ownership. Capturing by value matters, because these local variables are
  // gone by the time a scene is built.
  engine.Scenes().Register(kGameSceneName, [config, clips, debugAds, adSdk](engine::Scene& scene) {
    BuildGameScene(scene, GameSceneSources{*config, *clips, debugAds, adSdk});
  });
}

}  // namespace Marrowen

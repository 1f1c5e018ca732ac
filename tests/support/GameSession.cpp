/*
 * Drives the whole game on the headless platform and keeps a timed record of what it announces.
 * The constructor resets static game state, registers the resources and subscribes to the static
 * events; Load then brings up the scene, runs one frame and subscribes to the events of that
 * scene's own objects. Tests act through taps on the platform and wait with the RunUntil methods,
 * which run frames until a condition holds. The flag dealComplete_ links the two sides: the
 * recorders set it and RunUntilDealt waits for it.
 */
#include "GameSession.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "game/autoplay/BoardReader.hpp"
#include "game/board/Coin.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GameSettingsResource.hpp"
#include "game/sound/SynthClips.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen::e2e {

namespace {

// Synthesising the clips takes a while: once per sample rate for the whole test program.
const SynthClips& ClipsAt(int sampleRate) {
  // Elements of a std::map stay where they are when others are added, so the returned reference
  // remains valid for later sessions.
  static std::map<int, SynthClips> made;
  auto found = made.find(sampleRate);
  if (found == made.end()) found = made.emplace(sampleRate, MakeDefaultClips(sampleRate)).first;
  return found->second;
}

template <typename T>
T& Required(T* component, const char* what) {
  // A missing component ends the test with an exception that names it, instead of a null
  // dereference.
  if (component == nullptr) throw std::logic_error(std::string("the scene has no ") + what);
  return *component;
}

}  // namespace

GameConfig AuthoredConfig() {
  engine::Resources resources;
  RegisterGameSettings(resources);
  return GameConfig::Parse(*resources.Load(kGameSettingsResource));
}

Grid PatternOfRows(const std::vector<std::vector<LayoutPosition>>& rows) {
  // The row count gives both dimensions, so every row needs at least that many entries; rows are
  // not checked, and further entries are ignored.
  const auto n = static_cast<int32_t>(rows.size());
  Array2D<LayoutPosition> cells(n, n, LayoutPosition::None);
  for (int32_t row = 0; row < n; ++row) {
    for (int32_t column = 0; column < n; ++column) cells(row, column) = rows[row][column];
  }
  return Grid(cells);
}

Grid CrossPattern() {
  return PatternOfRows({{LayoutPosition::Left, LayoutPosition::Bottom}, {LayoutPosition::Top, LayoutPosition::Right}});
}

GameSession::GameSession(std::unique_ptr<engine::PreferenceStore> prefs) {
  // Static members outlive a session, so what an earlier test left in them is cleared before
  // anything else runs.
  GameManager::isRestart = false;
  GameManager::SetGameCount(0);
  // Replaced before the language is loaded, because that reads from the engine's preferences.
  if (prefs) engine.SetPrefs(std::move(prefs));
  GameLanguage::Load(engine.Prefs(), GameLanguage::DesktopLocale());
  RegisterPackedPatternLists(engine.GetResources());
  RegisterGameSettings(engine.GetResources());

  // Subscribed here and not in Watch, so that requests and deals raised while Load is running are
  // recorded too. A request marks the board as not dealt until the spawner reports that it is
  // ready.
  requestRecorder_ = BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const BoardLevel& level) {
    dealComplete_ = false;
    requests.push_back({level.Name(), level.GridSize(), level.TotalTime(), Now()});
  });
  dealRecorder_ = BoardSpawner::SpawnMovableInput.Subscribe([this](bool ready) {
    dealComplete_ = ready;
    if (!ready) return;
    std::size_t tiles = 0;
    // Empty entries in the list are left out of the count.
    for (const auto& node : Spawner().spawnedMovableTiles) tiles += node ? 1 : 0;
    deals.push_back({TheBoard().GridSize, Timer().TotalTime(), tiles, Now()});
  });
  stateRecorder_ = GameManager::GameStateChanged.Subscribe([this](GameState newState, GameState oldState) {
    stateChanges.push_back({newState, oldState, Now()});
  });
  scoreRecorder_ = ScoreManager::ScoreUpdated.Subscribe([this](std::int32_t score) { scores.push_back(score); });
  coinRecorder_ = CoinManager::CoinsUpdated.Subscribe([this](std::int32_t coins) { coinBalances.push_back(coins); });
}

GameSession::~GameSession() = default;

void GameSession::Load() {
  // The scene is registered once per session; a further Load only loads it again.
  if (!registered_) {
    RegisterGameScene(engine, {config, ClipsAt(engine.Audio()->SampleRate())});
    registered_ = true;
  }
  engine.Scenes().LoadScene(kGameSceneName);
  platform.RunFrame();
  Watch();
}

// These events belong to objects of the loaded scene, so each Load subscribes anew and the
// assignments replace the former subscriptions. What these objects raise during the first frame
// comes too early to be recorded.
void GameSession::Watch() {
  boardFailRecorder_ = Handler().OnBoardFail.Subscribe([this] { boardFails.push_back(Now()); });
  tickRecorder_ = Timer().OnOneSecondPassed.Subscribe([this](float passed, float total) {
    ticks.push_back({passed, total, Now()});
  });
  pushRecorder_ =
      Movement().OnALayoutFinishMoving.Subscribe([this](MoveType moveType, const std::vector<IntVector2>* cells) {
        // The cells come as a pointer that may be null, recorded as an empty list; otherwise they
        // are copied, so the record does not depend on the sender's list.
        pushes.push_back({moveType, cells ? *cells : std::vector<IntVector2>{}, Now()});
      });
}

GameManager& GameSession::Manager() { return Required(GameManager::Instance(), "GameManager"); }
ScoreManager& GameSession::Score() { return Required(ScoreManager::Instance(), "ScoreManager"); }
CoinManager& GameSession::Coins() { return Required(CoinManager::Instance(), "CoinManager"); }
BoardSetting& GameSession::Setting() {
  return Required(engine.GetScene().FindComponent<BoardSetting>(), "BoardSetting");
}
Board& GameSession::TheBoard() { return *Setting().board; }
BoardSpawner& GameSession::Spawner() { return *Setting().boardSpawner; }
BoardMovement& GameSession::Movement() { return *Setting().boardMovement; }
BoardLevelHandler& GameSession::Handler() { return *Setting().boardLevelHandler; }
MiscSetting& GameSession::Misc() { return Required(engine.GetScene().FindComponent<MiscSetting>(), "MiscSetting"); }
CountDownTimer& GameSession::Timer() { return *Misc().countDownTimer; }

std::vector<Coin*> GameSession::LiveCoins() {
  std::vector<Coin*> found;
  for (const auto& root : engine.GetScene().Roots()) {
    if (!root->IsDestroyed()) root->GetComponentsInChildren(found);
  }
  return found;
}

void GameSession::DealPatterns(std::vector<Grid> patterns) {
  // std::function has to be copyable, and sharing the queue makes all copies draw from the same
  // patterns. After two patterns the third call answers nothing.
  auto queue = std::make_shared<std::deque<Grid>>(patterns.begin(), patterns.end());
  Spawner().patternSource = [queue](const BoardLevel&) -> std::optional<Grid> {
    if (queue->empty()) return std::nullopt;
    Grid next = queue->front();
    queue->pop_front();
    return next;
  };
}

Autoplay& GameSession::AddAutoplay() { return engine.GetScene().CreateNode("Autoplay").AddComponent<Autoplay>(); }

bool GameSession::CloseTutorial() {
  engine::Node* panel = Misc().tutorialPanel.Get();
  if (panel == nullptr) return false;
  // An already hidden panel counts as closed; a missing panel, or one without a button to tap,
  // answers false.
  if (!panel->ActiveInHierarchy()) return true;
  const auto* button = panel->GetComponentInChildren<engine::Button>();
  const auto* rect = button ? button->GetNode().GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) return false;
  platform.Tap(rect->ScreenRect().Center());
  platform.RunFrame();
  return !panel->ActiveInHierarchy();
}

bool GameSession::TapSide(LayoutPosition side) {
  const std::vector<LayoutPosition>& pushed = Movement().clickedLayout;
  // Remembered as a bool before the tap, because the reference follows the live list, which the
  // tap may change.
  const bool pushedBefore = std::find(pushed.begin(), pushed.end(), side) != pushed.end();
  bool tapped = false;
  for (const engine::Node* target : TapTargetsOf(TheBoard(), side)) {
    // Stops at the first target that takes the tap, so a side is pushed at most once.
    if ((tapped = platform.TapNode(*target))) break;
  }
  if (!tapped) return false;
  platform.RunFrame();
  const std::vector<LayoutPosition>& after = Movement().clickedLayout;
  // True only when this tap added the side: tapping one that was already pushed answers false.
  return !pushedBefore && std::find(after.begin(), after.end(), side) != after.end();
}

// Works out the order from the tiles on the board, not from the patterns handed to DealPatterns.
// It stops at the first side that fails, leaving earlier pushes in place.
bool GameSession::SolveBoard() {
  const std::optional<Grid> pattern = ReadDealtPattern(TheBoard());
  if (!pattern) return false;
  const auto order = FindSolvingOrder(*pattern);
  if (!order) return false;
  for (LayoutPosition side : *order) {
    if (!TapSide(side)) return false;
  }
  return true;
}

bool GameSession::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  // The division is cut to a whole number and one is added, so even a limit of zero seconds gives
  // a count of 1; with a step of 0.25, 3 seconds would give 13.
  return platform.RunUntil(done, static_cast<int>(maxSeconds / kStep) + 1);
}

bool GameSession::RunUntilDealt(double maxSeconds) {
  // The flag stays set until the next board request, so a call between a deal and that request is
  // satisfied by the deal already made.
  return RunUntil([this] { return dealComplete_; }, maxSeconds);
}

bool GameSession::RunUntilState(GameState state, double maxSeconds) {
  // The instance is checked first because Manager() throws while there is none.
  return RunUntil([this, state] { return GameManager::Instance() && Manager().GetGameState() == state; }, maxSeconds);
}

}  // namespace Marrowen::e2e

#pragma once
// Why a game ended, as the board decided it: the board's time ran out, or a push did not fit. When both
// happen in one game (the time runs out during the pause after a failed push), the failed push is the reason.
namespace Marrowen {

enum class GameEndReason {
  None,           // still playing, or ended by a control (no failed board)
  TimeRanOut,     // the board's countdown reached its end
  PushDidNotFit,  // a pushed side's tiles did not all fit into the middle grid
};

const char* GameEndReasonName(GameEndReason reason);

// The reason that stands when a second one is reported for the same board: a failed push outranks the time.
inline GameEndReason StrongerReason(GameEndReason recorded, GameEndReason reported) {
  if (recorded == GameEndReason::PushDidNotFit) return recorded;
  return reported == GameEndReason::None ? recorded : reported;
}

}  // namespace Marrowen

#pragma once
// One level of the game: the middle grid's size, the seconds allowed per board, and how many boards are
// played before the next level. Authored data, read-only while the game runs.
#include <cstdint>
#include <string>

namespace Marrowen {

class BoardLevel {
 public:
  BoardLevel() = default;
  BoardLevel(std::string name, float totalTime, int32_t gridSize, int32_t length)
      : name(std::move(name)), totalTime(totalTime), gridSize(gridSize), length(length) {}

  float TotalTime() const { return totalTime; }
  int32_t GridSize() const { return gridSize; }
  int32_t Length() const { return length; }
  // The asset's name, used by the authoring checks.
  const std::string& Name() const { return name; }

  // Authoring-time checks, run when an author edits the level (never while the game runs): logs a negative
  // time and a negative length, in that order.
  void Validate() const;

 private:
  std::string name = "BoardLevel";
  float totalTime = 10.0f;
  int32_t gridSize = 2;
  int32_t length = 1;
};

}  // namespace Marrowen

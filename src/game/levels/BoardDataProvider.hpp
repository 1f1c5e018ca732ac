#pragma once
// Holds the complete lists of solvable 2x2 and 3x3 patterns, loaded once per launch from the packed
// resources, and deals a random pattern for a level. One shared instance serves the whole run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BoardLevel.hpp"
#include "game/data/ISerializeHelper.hpp"
#include "game/instances/Singleton.hpp"
#include "game/puzzle/Grid.hpp"

namespace Marrowen {

class BoardDataProvider : public Singleton<BoardDataProvider> {
 public:
  enum class SerializerType : std::int32_t { json = 0, xml = 1, binary = 2 };
  static const char* SerializerTypeName(SerializerType type);

  BoardDataProvider() = default;
  BoardDataProvider(const BoardDataProvider& other);

  SerializerType serializerType = SerializerType::json;
  std::string saveFileName2x2 = "2x2";
  std::string saveFileName3x3 = "3x3";

  // A pattern for the level's grid size, or null for an absent level. The pattern belongs to the provider.
  const Grid* GetRandomGrid(const BoardLevel* boardLevel);
  std::unique_ptr<ISerializeHelper> GetSerializeHelper() const;

  const std::optional<std::vector<Grid>>& AllSolvable2x2Grids() const { return allSolvable2x2Grids; }
  const std::optional<std::vector<Grid>>& AllSolvable3x3Grids() const { return allSolvable3x3Grids; }

 protected:
  void OnStart() override;

 private:
  std::optional<std::vector<Grid>> allSolvable2x2Grids;
  std::optional<std::vector<Grid>> allSolvable3x3Grids;
  std::unique_ptr<ISerializeHelper> serializeHelper;
};

}  // namespace Marrowen

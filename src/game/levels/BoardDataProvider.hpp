#pragma once
// Holds the complete lists of solvable 2x2 and 3x3 patterns, loaded once per launch from the packed
// resources, and deals a random pattern for a level. One shared instance serves the whole run. The 2x2 list is
// read at start; the 3x3 list (sixteen thousand patterns, which the levels need only after their first boards)
// a few frames after the first frame is shown, or when it is first asked for if that comes sooner. A 3x3 list
// missing from the resources is reported at start all the same.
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
  // Reads the list now if it has not been read yet.
  const std::optional<std::vector<Grid>>& AllSolvable3x3Grids() const;

  // The update at which the 3x3 list is read if nothing asked for it before: the first update comes before the
  // first frame is drawn; the sound effects and the music made after that frame where there are no threads
  // for them have the two updates after it.
  static constexpr int kLate3x3ListUpdate = 4;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Load3x3List() const;

  std::optional<std::vector<Grid>> allSolvable2x2Grids;
  // Read when first asked for, also through a const provider.
  mutable std::optional<std::vector<Grid>> allSolvable3x3Grids;
  std::unique_ptr<ISerializeHelper> serializeHelper;
  mutable bool tried3x3_ = false;  // whether the 3x3 list's load has been tried (it may have failed)
  int updates_ = 0;
};

}  // namespace Marrowen

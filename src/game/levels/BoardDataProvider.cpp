/*
 * Loads two lists of grids through one serializer and picks a random grid from the list that
 * matches a level's size. OnStart has to run first, because it creates the serializer that both
 * reads need. The 3x3 read can be set off by the start, by an update or by a request, and all of
 * these meet in Load3x3List, which tries once. Standard exceptions from a read are logged and go
 * no further, so callers learn of a failed list through a null grid.
 */
#include "game/levels/BoardDataProvider.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "game/data/BinaryHelper.hpp"
#include "game/data/JsonCollectionHelper.hpp"
#include "game/data/XmlHelper.hpp"

namespace Marrowen {

// The text doubles as the ending of the resource name: with the default settings the 2x2 list is
// looked up as "2x2json".
const char* BoardDataProvider::SerializerTypeName(SerializerType type) {
  switch (type) {
    case SerializerType::json:
      return "json";
    case SerializerType::xml:
      return "xml";
    case SerializerType::binary:
      return "binary";
  }
  return "";
}

// A copy carries the authored settings only; its lists load on its own start.
BoardDataProvider::BoardDataProvider(const BoardDataProvider& other)
    : Singleton<BoardDataProvider>(other),
      serializerType(other.serializerType),
      saveFileName2x2(other.saveFileName2x2),
      saveFileName3x3(other.saveFileName3x3) {}

std::unique_ptr<ISerializeHelper> BoardDataProvider::GetSerializeHelper() const {
  const engine::Resources& resources = GetEngine().GetResources();
  switch (serializerType) {
    case SerializerType::json:
      return std::make_unique<JsonCollectionHelper>(resources);
    case SerializerType::xml:
      return std::make_unique<XmlHelper>(resources);
    case SerializerType::binary:
      return std::make_unique<BinaryHelper>(resources);
  }
  return nullptr;
}

void BoardDataProvider::OnStart() {
  // A duplicate leaves serializeHelper null, so a request for its 3x3 list finds nothing to read
  // with.
  if (IsDuplicate()) return;
  serializeHelper = GetSerializeHelper();
  if (!serializeHelper) {
    engine::Log::Error("Couldn't find a serialize type.");
    return;
  }
  const std::string suffix = SerializerTypeName(serializerType);
  try {
    serializeHelper->TryResourcesLoad(saveFileName2x2 + suffix, allSolvable2x2Grids);
  } catch (const engine::MissingReferenceError&) {
    engine::Log::Error("Null grids list!!! Check the load progress.");
  } catch (const std::exception& e) {
    engine::Log::Error("{0}", e.what());
  }
  // A list that is not there is reported now, in order after the 2x2 one; reading it costs nothing then.
  if (!GetEngine().GetResources().Has(saveFileName3x3 + suffix)) Load3x3List();
}

void BoardDataProvider::OnUpdate() {
  if (tried3x3_ || IsDuplicate()) return;
  if (++updates_ >= kLate3x3ListUpdate) Load3x3List();
}

void BoardDataProvider::Load3x3List() const {
  if (tried3x3_ || !serializeHelper) return;
  // Set before the read, so a failed load is not repeated on every request. A call made before the
  // serializer exists returns earlier and does not use up the one try.
  tried3x3_ = true;
  try {
    serializeHelper->TryResourcesLoad(saveFileName3x3 + SerializerTypeName(serializerType), allSolvable3x3Grids);
  } catch (const engine::MissingReferenceError&) {
    engine::Log::Error("Null grids list!!! Check the load progress.");
  } catch (const std::exception& e) {
    engine::Log::Error("{0}", e.what());
  }
}

const std::optional<std::vector<Grid>>& BoardDataProvider::AllSolvable3x3Grids() const {
  Load3x3List();
  return allSolvable3x3Grids;
}

const Grid* BoardDataProvider::GetRandomGrid(const BoardLevel* boardLevel) {
  if (!boardLevel) return nullptr;
  const std::optional<std::vector<Grid>>* list = nullptr;
  switch (boardLevel->GridSize()) {
    case 2:
      list = &allSolvable2x2Grids;
      break;
    case 3:
      // Goes through the accessor so that a 3x3 level dealt early triggers the read itself.
      list = &AllSolvable3x3Grids();
      break;
    default:
      throw std::invalid_argument("Unsupported grid size, only 2 and 3 are available for now.");
  }
  // A list that failed to load deals nothing rather than reading past an empty list.
  if (!*list || (*list)->empty()) {
    engine::Log::Error("No {0}x{0} patterns are loaded: nothing can be dealt.", boardLevel->GridSize());
    return nullptr;
  }
  const auto& grids = **list;
  // The index is used unchecked, so this relies on Range leaving out its upper bound: 5 grids need
  // 0 to 4.
  int index = GetEngine().GetRandom().Range(0, static_cast<int>(grids.size()));
  return &grids[static_cast<std::size_t>(index)];
}

}  // namespace Marrowen

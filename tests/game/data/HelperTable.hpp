#pragma once
// The three list helpers by name, so that one test body covers every stored form of the pattern lists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/BinaryHelper.hpp"
#include "game/data/JsonCollectionHelper.hpp"
#include "game/data/JsonHelper.hpp"
#include "game/data/XmlHelper.hpp"

namespace testing_support {

struct HelperKind {
  std::string name;  // the serializer's name, as in the resource names
  std::function<std::unique_ptr<Marrowen::ISerializeHelper>(const engine::Resources&)> make;
};

inline std::vector<HelperKind> ListHelpers() {
  return {
      {"json", [](const engine::Resources& r) { return std::make_unique<Marrowen::JsonCollectionHelper>(r); }},
      {"xml", [](const engine::Resources& r) { return std::make_unique<Marrowen::XmlHelper>(r); }},
      {"binary", [](const engine::Resources& r) { return std::make_unique<Marrowen::BinaryHelper>(r); }},
  };
}

}  // namespace testing_support

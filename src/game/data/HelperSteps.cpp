#include "game/data/HelperSteps.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.hpp"

namespace Marrowen::detail {

std::optional<std::string_view> FindResource(const engine::Resources& resources, const std::string& loadPath,
                                             ValueToLoad& output) {
  auto bytes = resources.Load(loadPath);
  if (!bytes) {
    output.Reset();
    engine::Log::Error("Can't find the {0} in the resource folder.", loadPath);
  }
  return bytes;
}

std::string DescribeFailure(const std::exception& failure) {
  const char* mangled = typeid(failure).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string kind = status == 0 && demangled ? demangled.get() : mangled;
  return kind + ": " + failure.what();
}

}  // namespace Marrowen::detail

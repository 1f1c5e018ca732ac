#pragma once
// The readable name of a class type from its mangled name (std::type_info::name() of the Itanium C++ ABI):
// "N8Marrowen17BoardDataProviderE" → "Marrowen::BoardDataProvider", "St12out_of_range" → "std::out_of_range".
// It reads only what names of plain classes use: nested source names, "St" for std, anonymous namespaces
// (written "(anonymous namespace)" as the ABI's own demangler writes them). Any other form (a template, a local
// class, a builtin type) gives nullopt, so a program need not carry the ABI's whole demangler.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<std::string> ReadableClassName(std::string_view mangled);

}  // namespace engine

#pragma once
// The namespace-qualified name of a type, written with dots: Marrowen::BoardDataProvider →
// "Marrowen.BoardDataProvider".
#include <string>
#include <typeinfo>

namespace Marrowen {

std::string QualifiedTypeName(const std::type_info& type);

template <typename T>
std::string QualifiedTypeName() {
  return QualifiedTypeName(typeid(T));
}

}  // namespace Marrowen

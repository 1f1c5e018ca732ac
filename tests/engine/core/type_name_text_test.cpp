// Class names read from their mangled form agree with the ABI's own demangler, for every form the reader takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/TypeNameText.hpp"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace engine {

struct PlainInEngine {};
namespace deeper {
struct Nested {
  struct Inner {};
};
}  // namespace deeper

namespace {
// The unnamed namespace has no name of its own in the source; the demangled text shows it as
// "(anonymous namespace)".
struct Hidden {};
template <typename T>
struct Templated {};
}  // namespace

}  // namespace engine

struct AtTopLevel {};

namespace {

std::string AbiName(const char* mangled) {
#if __has_include(<cxxabi.h>)
  int status = 0;
  // The demangler returns a buffer from malloc, which the caller must release with free, hence the
  // deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
#else
  return mangled;
#endif
}

TEST(ReadableClassName, PlainClassesReadAsTheAbiDemanglerReadsThem) {
  // Covers names at the top level, nested in namespaces and classes, inside an unnamed namespace,
  // and from std, which the Itanium ABI shortens to St.
  const std::type_info* types[] = {&typeid(engine::PlainInEngine),
                                   &typeid(engine::deeper::Nested),
                                   &typeid(engine::deeper::Nested::Inner),
                                   &typeid(engine::Hidden),
                                   &typeid(AtTopLevel),
                                   &typeid(std::out_of_range),
                                   &typeid(std::exception),
                                   &typeid(std::bad_alloc)};
  for (const std::type_info* type : types) {
    const auto name = engine::ReadableClassName(type->name());
    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(name.has_value()) << type->name();
    EXPECT_EQ(AbiName(type->name()), *name);
  }
  // Fixed texts, so that these two checks do not depend on the demangler's answer.
  EXPECT_EQ("engine::deeper::Nested::Inner", engine::ReadableClassName(typeid(engine::deeper::Nested::Inner).name()));
  EXPECT_EQ("engine::(anonymous namespace)::Hidden", engine::ReadableClassName(typeid(engine::Hidden).name()));
}

TEST(ReadableClassName, OtherFormsAreLeftToTheCaller) {
  // A class inside a function has a mangled form that includes the function, unlike the plain
  // nested names above.
  struct Local {};
  // In the Itanium form each name follows its length. The handwritten entries break that: "N3Fo"
  // promises three characters and has two, "99Foo" points far past the end, "N0E" has a zero
  // length, and "N3FooE3" goes on after its end mark. The reader must refuse them without reading
  // beyond the text.
  const char* names[] = {typeid(engine::Templated<int>).name(),
                         typeid(Local).name(),
                         typeid(int).name(),
                         typeid(int*).name(),
                         "",
                         "N",
                         "N3FooE3",
                         "3Foo3",
                         "N3Fo",
                         "99Foo",
                         "N0E",
                         "NK3FooE"};
  for (const char* name : names) EXPECT_EQ(std::nullopt, engine::ReadableClassName(name)) << name;
}

}  // namespace

#include "engine/storage/Resources.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// A made resource is written at its first load only, kept from then on, and replaced or removed like the others.
TEST(ResourcesTest, MadeResourceIsWrittenAtItsFirstLoadOnly) {
  Resources resources;
  int made = 0;
  resources.AddMade("list", [&made] {
    ++made;
    return std::string("unpacked");
  });
  EXPECT_TRUE(resources.Has("list"));
  EXPECT_EQ(0, made) << "registering makes nothing";
  const auto first = resources.Load("list");
  ASSERT_TRUE(first);
  EXPECT_EQ("unpacked", *first);
  const auto second = resources.Load("list");
  EXPECT_EQ(1, made);
  EXPECT_EQ(first->data(), second->data()) << "the same bytes, kept";

  resources.AddMade("list", [] { return std::string("again"); });
  EXPECT_EQ("again", *resources.Load("list")) << "registering anew replaces the made bytes";
  resources.AddStatic("list", "static");
  EXPECT_EQ("static", *resources.Load("list"));
  resources.AddMade("other", [&made] {
    ++made;
    return std::string("never");
  });
  resources.Add("other", "copied");
  EXPECT_EQ("copied", *resources.Load("other")) << "a copy replaces a resource still to be made";
  resources.AddMade("gone", [&made] {
    ++made;
    return std::string("never");
  });
  resources.Remove("gone");
  EXPECT_FALSE(resources.Has("gone"));
  EXPECT_FALSE(resources.Load("gone"));
  EXPECT_EQ(1, made);
}

// A maker that fails leaves the resource absent rather than running again at every load.
TEST(ResourcesTest, FailedMakerLeavesTheResourceAbsent) {
  Resources resources;
  int runs = 0;
  resources.AddMade("broken", [&runs]() -> std::string {
    ++runs;
    throw std::runtime_error("not a packed list");
  });
  EXPECT_THROW(resources.Load("broken"), std::runtime_error);
  EXPECT_FALSE(resources.Has("broken"));
  EXPECT_FALSE(resources.Load("broken"));
  EXPECT_EQ(1, runs);
}

}  // namespace
}  // namespace engine

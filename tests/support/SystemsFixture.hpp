#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/TapReceiver.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace engine {
// Read by the test framework when it names a case; here, so that every test file prints a projection alike.
inline void PrintTo(Projection projection, std::ostream* out) {
  *out << (projection == Projection::Perspective ? "Perspective" : "Orthographic");
}
}  // namespace engine

namespace engine::testing {

// Counts the taps on its node.
class TapCounter : public ComponentOf<TapCounter>, public TapReceiver {
 public:
  int taps = 0;
  void OnTap() override { ++taps; }
};

// Writes "self>other" for every contact begin on its node into a shared journal.
class ContactLog : public ComponentOf<ContactLog>, public ContactReceiver {
 public:
  explicit ContactLog(std::vector<std::string>* journal) : journal_(journal) {}
  std::function<void(Node& other)> then;  // runs after the entry is written
  void OnContactBegin(Node& other) override {
    journal_->push_back(GetNode().Name() + ">" + other.Name());
    if (then) then(other);
  }

 private:
  std::vector<std::string>* journal_;
};

// An engine on the headless platform with an empty live scene that tests fill.
class SystemsTest : public ::testing::Test {
 protected:
  SystemsTest() {
    engine.Scenes().Register("Systems", [](Scene&) {});
    engine.Scenes().LoadScene("Systems");
  }

  Scene& scene() { return engine.GetScene(); }

  Node& Box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
    Node& node = scene().CreateNode(name);
    node.SetPosition(position);
    node.AddComponent<BoxCollider>().size = size;
    return node;
  }
  Node& Sphere(const std::string& name, Vec3 position, float radius) {
    Node& node = scene().CreateNode(name);
    node.SetPosition(position);
    node.AddComponent<SphereCollider>().radius = radius;
    return node;
  }
  // A camera high above the origin looking straight down: world +z at the top of the screen.
  Camera& TopDownCamera(Projection projection, float height = 20) {
    Node& node = scene().CreateNode("Camera");
    node.SetPosition({0, height, 0});
    node.SetRotation(Quat::Euler(90, 0, 0));
    Camera& camera = node.AddComponent<Camera>();
    camera.projection = projection;
    camera.orthographicSize = 10;  // about as much of the ground as the perspective view shows
    camera.isMain = true;
    return camera;
  }

  std::vector<std::string> journal;  // outlives the components that write to it
  Engine engine;
  platform::headless::HeadlessPlatform platform{engine, 1.0 / 30.0};
};

}  // namespace engine::testing

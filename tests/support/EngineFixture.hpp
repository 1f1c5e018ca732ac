#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace engine::testing {

// An engine on the headless platform with one scene built by the test.
class EngineTest : public ::testing::Test {
 protected:
  void LoadScene(std::function<void(Scene&)> build, const std::string& name = "Test") {
    engine.Scenes().Register(name, std::move(build));
    engine.Scenes().LoadScene(name);
  }
  Scene& scene() { return engine.GetScene(); }

  std::vector<std::string> journal;  // declared first: outlives the components that write to it
  Engine engine;
  platform::headless::HeadlessPlatform platform{engine, 0.1};
};

// Records its call-ins into a shared journal as "name:CallIn".
class Recorder : public ComponentOf<Recorder> {
 public:
  Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  std::vector<std::string>* journal_;
  std::string name_;

 protected:
  void OnCreate() override { journal_->push_back(name_ + ":Create"); }
  void OnEnable() override { journal_->push_back(name_ + ":Enable"); }
  void OnStart() override { journal_->push_back(name_ + ":Start"); }
  void OnUpdate() override { journal_->push_back(name_ + ":Update"); }
  void OnDisable() override { journal_->push_back(name_ + ":Disable"); }
  void OnDestroy() override { journal_->push_back(name_ + ":Destroy"); }
};

}  // namespace engine::testing

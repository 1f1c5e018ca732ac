#pragma once
// The live scene: owns the root nodes and drives the components' call-ins. Nodes marked to be kept across
// loads survive LoadScene; everything else is destroyed and the new scene is built in its place.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(engine) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return engine_; }
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }

  // A new root node (or child of `parent`); in a live scene its components' creation runs as they are added.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  // Clones a template (a node tree outside the scene) under `parent`, or as a root.
  Node& Instantiate(const Node& prototype, Node* parent = nullptr);
  Node& Instantiate(const Node& prototype, Vec3 position, Node* parent = nullptr);

  // Destroys at once: the node and its subtree read as absent from here on.
  void Destroy(Node& node);
  void DestroyAtEndOfFrame(Node& node);
  // Keeps a node (moved to the roots) across scene loads.
  void KeepAcrossLoads(Node& node);

  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  // Finds a node by path from the roots: "Board/Tiles/Left".
  Node* Find(std::string_view path) const;
  template <typename T>
  T* FindComponent() const {
    for (const auto& root : roots_) {
      if (auto* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }

  // --- used by the engine and the nodes
  bool IsBuilding() const { return building_; }
  void Awaken(Node& node);
  void AwakenComponent(Component& component);
  void Deactivate(Node& node);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void RunStarts();
  void RunUpdates();
  void RunEndOfFrameDestroys();
  void FreeDestroyed();
  // Replaces every node not kept across loads by the nodes `build` creates.
  void Load(std::string name, int buildIndex, const std::function<void(Scene&)>& build);
  void Clear();

 private:
  friend class Node;
  void CallIn(Component& component, void (Component::*callIn)());
  void DestroySubtree(Node& node);
  void EndSubtree(Node& node);
  std::unique_ptr<Node> Detach(Node& node);
  void AddRoot(std::unique_ptr<Node> node);

  Engine& engine_;
  std::string name_;
  int buildIndex_ = -1;
  bool building_ = false;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<Node>> pendingDestroys_;
  std::vector<std::unique_ptr<Node>> destroyed_;  // freed at the end of the frame, so no call-in runs on freed memory
  std::vector<Component*> updateList_;
};

}  // namespace engine

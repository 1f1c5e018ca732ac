#pragma once
// The death effect of a failed tile: a few particles thrown out along the node's forward axis (+z turned by
// the node's rotation), shrinking as they fly; the effect removes its own node when they are spent.
#include <memory>
#include <vector>

#include "engine/core/Task.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class ParticleBurst : public engine::ComponentOf<ParticleBurst> {
 public:
  int particleCount = 6;
  float lifetime = 0.5f;       // seconds of game time
  float speed = 3.0f;          // world units per second along the forward axis
  float scatter = 2.0f;        // world units per second of random spread
  float particleSize = 0.15f;  // starting scale of a particle
  // Cloned for every particle (e.g. a small mesh); a bare node when absent.
  std::shared_ptr<const engine::Node> particleTemplate;

  // Live particles (children of this node) while the burst runs.
  std::size_t LiveParticles() const { return particles_.size(); }

 protected:
  void OnCreate() override;

 private:
  struct Particle {
    engine::Handle<engine::Node> node;
    engine::Vec3 scatter;  // its own random drift, added to the forward speed
  };
  engine::Task Fly();

  std::vector<Particle> particles_;
};

// A node template carrying a ParticleBurst, ready to be cloned where a tile dies; its particles are clones of
// `particleTemplate`, or small white cubes when none is given.
std::unique_ptr<engine::Node> MakeDeathEffectTemplate(std::shared_ptr<const engine::Node> particleTemplate = nullptr);

}  // namespace Marrowen

/*
 * Creation places the particles at the node and starts the flight task, which moves and shrinks
 * them each frame and finally destroys the node.
 */
#include "game/board/ParticleBurst.hpp"

#include <algorithm>

#include "engine/render/MeshRenderer.hpp"
#include "engine/runtime/Engine.hpp"

namespace Marrowen {

void ParticleBurst::OnCreate() {
  engine::Node& node = GetNode();
  engine::Scene& scene = *node.GetScene();
  auto& random = GetEngine().GetRandom();
  particles_.clear();
  // Less motion asked for: a third of the pieces (at least one, so the moment still shows).
  const int count =
      GetEngine().ReducedMotion() ? std::max(std::min(particleCount, 1), (particleCount + 2) / 3) : particleCount;
  // With less motion a count of 6 gives (6 + 2) / 3 = 2, 1 stays 1 and 0 stays 0.
  for (int i = 0; i < count; ++i) {
    engine::Node& particle =
        particleTemplate ? scene.Instantiate(*particleTemplate, node.Position(), &node) : node.AddChild("Particle");
    particle.SetPosition(node.Position());
    particle.SetLocalScale({particleSize, particleSize, particleSize});
    // A handle lets Fly skip a particle that is destroyed in flight.
    particles_.push_back({particle.GetHandle(), random.InsideUnitSphere() * scatter});
  }
  StartTask(Fly());
}

engine::Task ParticleBurst::Fly() {
  float elapsed = 0;
  while (elapsed < lifetime) {
    co_await engine::NextFrame();
    const float dt = GetEngine().GetTime().DeltaTime();
    elapsed += dt;
    // The size falls in a straight line: 0.15 is 0.075 after half the lifetime. The last frame may
    // overshoot the lifetime, and the lower limit keeps its scale from going negative.
    const float size = particleSize * std::max(0.0f, 1.0f - elapsed / lifetime);
    // Read every step, so a heading given after the clone still counts.
    const engine::Vec3 forward = GetNode().Rotation().Rotate({0, 0, 1}) * speed;
    for (auto& particle : particles_) {
      if (engine::Node* p = particle.node.Get()) {
        p->SetPosition(p->Position() + (forward + particle.scatter) * dt);
        p->SetLocalScale({size, size, size});
      }
    }
  }
  // LiveParticles reads 0 from here on; destroying the node comes last, as this component goes
  // with it.
  particles_.clear();
  engine::Node& node = GetNode();
  node.GetScene()->Destroy(node);
}

std::unique_ptr<engine::Node> MakeDeathEffectTemplate(std::shared_ptr<const engine::Node> particleTemplate) {
  if (!particleTemplate) {
    auto cube = std::make_shared<engine::Node>("Particle");
    cube->AddComponent<engine::MeshRenderer>().castShadows = false;
    particleTemplate = std::move(cube);
  }
  auto effect = std::make_unique<engine::Node>("DeathEffect");
  effect->AddComponent<ParticleBurst>().particleTemplate = std::move(particleTemplate);
  return effect;
}

}  // namespace Marrowen

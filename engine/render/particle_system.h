#pragma once
// CPU particle systems: emission by rate and timed bursts, random start lifetime, speed and
// size within ranges, start colour (changeable while playing: new particles take it), gravity,
// drag, colour and size over life, an optional ground plane to bounce on, and simulation in
// scaled or unscaled time, in local or world space. Particles are camera-facing quads.
// Simulated in the late frame step with or without a window.
//
// Content: {"type": "ParticleSystem", "duration": 1, "looping": false, "playOnAwake": true,
//   "startDelay": 0, "startLifetime": [0.5, 1], "startSpeed": [2, 4], "startSize": 0.3,
//   "startColor": "#ffffff", "gravityModifier": 1, "drag": 0, "rateOverTime": 0,
//   "bursts": [{"time": 0, "count": 30, "cycles": 1, "interval": 0.1}], "maxParticles": 500,
//   "shape": "Sphere" | "Hemisphere" | "Cone" | "Circle" | "Point", "shapeRadius": 0.2,
//   "shapeAngle": 25, "colorOverLifetime": {...}, "sizeOverLifetime": [[0,1,0,0],[1,0,0,0]],
//   "simulationSpace": "Local" | "World", "useUnscaledTime": false, "collisionPlane": "",
//   "bounce": 0.5, "randomSeed": 0, "material": "Particle"}
// Ranges are a number or [min, max]. The cone opens along the local +z axis, the hemisphere
// and circle along +y. The colour and size over life apply when given (gradient keys, curve
// keys). The collision plane is the object's x-z plane at its height (object path; none when
// empty). Switching the object off stops and clears the system; switching it on plays it
// again when playOnAwake.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/render/renderer.h"

namespace eng {

class Transform;

struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;
    ParticleRange() = default;
    ParticleRange(float v) : min(v), max(v) {}
    ParticleRange(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;  // 0 repeats for the whole duration
    float interval = 0.1f;
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Circle };
enum class SimulationSpace { Local, World };

struct Particle {
    glm::vec3 position;  // in the simulation space
    glm::vec3 velocity;
    math::Color startColor;
    float startSize;
    float lifetime;
    float age;
};

class ParticleSystem : public Renderer {
  public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    math::Color startColor = math::Color::white();
    float gravityModifier = 0.0f;
    float drag = 0.0f;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;
    math::Gradient colorOverLifetime;       // used when it has keys
    math::AnimationCurve sizeOverLifetime;  // used when it has keys
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    Ref<GameObject> collisionPlane;
    float bounce = 0.5f;
    std::uint32_t randomSeed = 0;  // 0: a seed of its own per system

    void play(bool withChildren = true);
    // Stops emitting; with clear, also removes the living particles.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    void emit(int count);
    // Advances the system by dt seconds (the late frame step calls it).
    void simulate(float dt);
    void setCollisionPlane(Transform* plane);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !stopped_; }
    bool isAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    math::Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    glm::vec3 worldPosition(const Particle& p) const;

    Bounds bounds() const override;
    void submit(RenderList& out, const CameraView& view) const override;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    const Material* defaultMaterial() const override;

  private:
    float random01();
    float range(const ParticleRange& r) { return r.min + (r.max - r.min) * random01(); }
    void spawn();
    template <class F>
    void forEachSystem(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool stopped_ = false;
    float time_ = 0.0f;       // since play, delay included
    float emitCarry_ = 0.0f;  // fractional particles owed by the rate
    std::vector<int> burstsDone_;
    std::uint32_t rng_ = 0;
};

}  // namespace eng

/*
 * Runs a particle emitter on the CPU and draws its particles as quads facing the camera. Each late
 * update calls simulate, which first ages, moves and bounces the living particles and drops the
 * expired ones, then spawns what the rate and the bursts owe. Emission needs playing_ set and
 * stopped_ clear; living particles are simulated either way, so a stopped system fades out by
 * itself. Positions and velocities are stored in the simulation space, so collision, bounds and
 * drawing convert those of a local system to world space first.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_list.h"

namespace eng {

template <>
struct Codec<ParticleRange> : PlainCopy<ParticleRange> {
    // Takes a single number or a pair. The pair is sorted, so [5, 2] means the same as [2, 5];
    // anything else reports an error and yields an empty setter.
    static Setter<ParticleRange> decode(const nlohmann::json& j, DecodeContext& ctx) {
        float a = 0, b = 0;
        if (codec::readFloat(j, a))
            return constantSetter(ParticleRange(a));
        if (j.is_array() && j.size() == 2 && codec::readFloat(j[0], a) && codec::readFloat(j[1], b))
            return constantSetter(ParticleRange(std::min(a, b), std::max(a, b)));
        ctx.error("expected a number or [min, max], got " + codec::kindOf(j));
        return {};
    }
};

namespace {

constexpr float kGravity = 9.81f;
std::uint32_t nextSeed = 0x9e3779b9u;

}  // namespace

float ParticleSystem::random01() {
    // xorshift32: visual noise of its own, leaving the game's random sequence alone.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result starts at 0 and stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::awake() {
    if (randomSeed) {
        rng_ = randomSeed;
    } else {
        // Systems without a seed of their own step this shared state in awake, so each starts from
        // a different point. A nonzero randomSeed bypasses it and repeats the same sequence.
        nextSeed = nextSeed * 1664525u + 1013904223u;
        // Xorshift can never leave a state of 0, so the low bit is forced on.
        rng_ = nextSeed | 1u;
    }
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    // Starts this system alone; a child system has its own playOnAwake and its own onEnable.
    if (playOnAwake)
        play(false);
}

void ParticleSystem::onDisable() {
    Renderer::onDisable();
    // Clearing the flag makes the next play() restart from time 0 instead of returning early as
    // already playing.
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::lateUpdate() {
    simulate(static_cast<float>(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()));
}

template <class F>
void ParticleSystem::forEachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* s : gameObject().getComponentsInChildren<ParticleSystem>(true))
        f(*s);
}

void ParticleSystem::play(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) {
        if (s.playing_ && !s.stopped_)
            return;  // already playing: carry on
        // Restarts the clock, the fractional particle and the burst counts. Particles still alive
        // from an earlier run are kept.
        s.playing_ = true;
        s.stopped_ = false;
        s.time_ = 0.0f;
        s.emitCarry_ = 0.0f;
        s.burstsDone_.assign(s.bursts.size(), 0);
    });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    forEachSystem(withChildren, [clearParticles](ParticleSystem& s) {
        // playing_ stays set; stopped_ alone ends the emission, and it is also what lets play()
        // start the system again.
        s.stopped_ = true;
        if (clearParticles)
            s.particles_.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::setCollisionPlane(Transform* plane) {
    // Keeps the game object rather than the transform; simulate looks it up each step and skips
    // the collision when there is none.
    collisionPlane = plane ? &plane->gameObject() : nullptr;
}

void ParticleSystem::spawn() {
    // At the limit the particle is dropped, not postponed: simulate has already taken it off the
    // amount owed.
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    glm::vec3 dir(0, 0, 1), offset(0.0f);
    auto unitSphere = [&]() {
        // A uniform height z and a uniform angle spread the directions evenly over the sphere. The
        // max guards the root against a slightly negative rounding result.
        const float z = random01() * 2.0f - 1.0f, a = random01() * 6.2831853f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return glm::vec3(r * std::cos(a), r * std::sin(a), z);
    };
    switch (shape) {
        case ParticleShape::Point:
            dir = unitSphere();
            break;
        case ParticleShape::Sphere:
            dir = unitSphere();
            // The cube root fills the volume evenly: half the radius holds only 1/8 of the ball,
            // and cbrt(1/8) is 1/2. A plain random radius would crowd the centre.
            offset = dir * (shapeRadius * std::cbrt(random01()));
            break;
        case ParticleShape::Hemisphere:
            dir = unitSphere();
            // Folding the lower half upwards keeps the spread even and needs no second draw.
            dir.y = std::abs(dir.y);
            offset = dir * (shapeRadius * std::cbrt(random01()));
            break;
        case ParticleShape::Cone: {
            // One angle and one radius serve both offset and direction, so particles fan out from
            // the axis: at the rim they lean by nearly shapeAngle, at the centre they go straight
            // along z. The square root spreads them evenly over the disc.
            const float a = random01() * 6.2831853f, r = std::sqrt(random01());
            // The clamp stops short of 90 degrees, where the tangent grows without bound.
            const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
            offset = glm::vec3(std::cos(a), std::sin(a), 0.0f) * (r * shapeRadius);
            dir =
                glm::normalize(glm::vec3(std::cos(a) * r * spread, std::sin(a) * r * spread, 1.0f));
            break;
        }
        case ParticleShape::Circle: {
            const float a = random01() * 6.2831853f;
            dir = glm::vec3(std::cos(a), 0.0f, std::sin(a));
            offset = dir * (shapeRadius * std::sqrt(random01()));
            break;
        }
    }
    Particle p;
    p.position = offset;
    p.velocity = dir * range(startSpeed);
    // World particles take the emitter's matrix once, at birth, and no longer follow it
    // afterwards. The velocity uses the 3 × 3 part, so it is rotated and scaled but not shifted.
    if (simulationSpace == SimulationSpace::World) {
        const glm::mat4 m = transform().localToWorldMatrix();
        p.position = glm::vec3(m * glm::vec4(offset, 1.0f));
        p.velocity = glm::mat3(m) * p.velocity;
    }
    p.startColor = startColor;
    p.startSize = range(startSize);
    // The floor keeps age / lifetime, used for colour and size, from dividing by zero.
    p.lifetime = std::max(range(startLifetime), 1e-3f);
    p.age = 0.0f;
    particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i)
        spawn();
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0.0f)
        dt = 0.0f;
    // Move and age the living particles.
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Gravity points down in the world, so a rotated local system needs it turned into its own
    // axes.
    if (simulationSpace == SimulationSpace::Local)
        gravity = transform().inverseTransformDirection(gravity);
    const GameObject* planeObject = collisionPlane.get();
    // Only the height of the plane object counts; its tilt is ignored.
    const float planeY = planeObject ? planeObject->transform().position().y : 0.0f;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    // With drag 2 and a step of 0.1 s a particle keeps 0.8 of its speed. The clamp at 0 keeps a
    // long step from reversing the motion.
    const float dragFactor = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * dragFactor;
        p.position += p.velocity * dt;
        if (planeObject) {
            glm::vec3 world = simulationSpace == SimulationSpace::World
                                  ? p.position
                                  : glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
            if (world.y < planeY) {
                // Bounce in world space, then back into the simulation space.
                glm::vec3 v = simulationSpace == SimulationSpace::World
                                  ? p.velocity
                                  : glm::mat3(toWorld) * p.velocity;
                world.y = planeY;
                // Only a falling particle is turned round, so one already rising is not sent back
                // down. With bounce 0.5, -4 becomes 2.
                if (v.y < 0.0f)
                    v.y = -v.y * bounce;
                if (simulationSpace == SimulationSpace::World) {
                    p.position = world;
                    p.velocity = v;
                } else {
                    // The inverse of the full 3 × 3 matrix undoes the scale as well as the
                    // rotation applied to the velocity above.
                    p.position = transform().inverseTransformPoint(world);
                    p.velocity = glm::inverse(glm::mat3(toWorld)) * v;
                }
            }
        }
    }
    // Expired particles go before the spawning below, which frees their places under maxParticles.
    // New particles are first moved in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_ || stopped_)
        return;
    const float before = time_;
    time_ += dt;
    // Both ends of the step are counted from the end of the delay. With a delay of 1, a step from
    // 0.9 to 1.1 emits for 0.1 s.
    const float start = std::max(before - startDelay, 0.0f);
    const float end = time_ - startDelay;
    if (end < 0.0f)
        return;
    const float length = std::max(duration, 1e-3f);
    // Rate: particles owed over the emitting part of this step.
    const float emitting = looping ? end - start : std::max(0.0f, std::min(end, length) - start);
    emitCarry_ += rateOverTime * emitting;
    // A hair of slack so that 60 steps of 1/60 s at 10 a second make 10, not 9.
    const int owed = static_cast<int>(emitCarry_ + 1e-4f);
    // The fraction stays for later steps, so low rates still emit. The slack can leave it a hair
    // below 0, which the next steps make up.
    emitCarry_ -= static_cast<float>(owed);
    emit(owed);
    // Bursts: each cycle fires once when its time is passed (in every loop when looping).
    burstsDone_.resize(bursts.size(), 0);
    const float cycleTime = looping ? std::fmod(end, length) : std::min(end, length);
    // With length 2, a step from 1.9 to 2.1 goes from loop 0 to loop 1, so all bursts become due
    // again and cycleTime restarts at 0.1.
    const bool wrapped = looping && std::floor(end / length) > std::floor(start / length);
    if (wrapped)
        std::fill(burstsDone_.begin(), burstsDone_.end(), 0);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        // A count of 0 or less means repeating for as long as the time allows.
        const int cycles = b.cycles > 0 ? b.cycles : 1 << 20;
        // A loop, since one long step can pass several cycles: time 0 and interval 0.5 fire at 0,
        // 0.5 and 1.0 within a step of 1.2 s. The floor on the interval keeps the times moving
        // forward.
        while (burstsDone_[i] < cycles) {
            const float at =
                b.time + static_cast<float>(burstsDone_[i]) * std::max(b.interval, 1e-3f);
            if (at > cycleTime || at > length)
                break;
            emit(b.count);
            ++burstsDone_[i];
        }
    }
    // Comes last, so the final step still emits its share and its bursts.
    if (!looping && end >= length)
        stopped_ = true;  // finished emitting; living particles run out
}

math::Color ParticleSystem::colorOf(const Particle& p) const {
    math::Color c = p.startColor;
    // An empty gradient is skipped, leaving the start colour as it is; otherwise the two are
    // multiplied.
    if (!colorOverLifetime.colorKeys.empty() || !colorOverLifetime.alphaKeys.empty())
        c = c * colorOverLifetime.evaluate(p.age / p.lifetime);
    return c;
}

float ParticleSystem::sizeOf(const Particle& p) const {
    float s = p.startSize;
    if (!sizeOverLifetime.keys.empty())
        s *= sizeOverLifetime.evaluate(p.age / p.lifetime);
    return s;
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World)
        return p.position;
    return transform().transformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
    // Starts as a point at the emitter, so a system without particles still has a place.
    Bounds b(transform().position(), glm::vec3(0.0f));
    float largest = 0.0f;
    for (const Particle& p : particles_) {
        b.encapsulate(worldPosition(p));
        largest = std::max(largest, p.startSize);
    }
    b.expand(largest);
    return b;
}

void ParticleSystem::submit(RenderList& out, const CameraView& view) const {
    if (particles_.empty())
        return;
    // The view rotation is orthonormal, so its transpose is its inverse, and the first two columns
    // are the camera's right and up in the world.
    const glm::mat3 toWorld = glm::transpose(glm::mat3(view.view));
    const glm::vec3 right = toWorld[0], up = toWorld[1];
    const glm::vec3 normal = -view.forward;
    // Marks where this system's indices begin in the shared stream, so that a single draw can
    // cover them all.
    const auto first = static_cast<std::uint32_t>(out.stream.indices.size());
    const glm::mat4 m = transform().localToWorldMatrix();
    for (const Particle& p : particles_) {
        const glm::vec3 c = simulationSpace == SimulationSpace::World
                                ? p.position
                                : glm::vec3(m * glm::vec4(p.position, 1.0f));
        const float h = sizeOf(p) * 0.5f;
        const math::Color color = colorOf(p);
        // Invisible particles add no vertices, so the count below can be 0 even with particles
        // alive.
        if (h <= 0.0f || color.a <= 0.0f)
            continue;
        // Taken before the four corners are added, because the quad's indices count from it.
        const std::uint32_t base = out.stream.base();
        out.stream.vertices.push_back({c - right * h - up * h, normal, {0, 0}, color});
        out.stream.vertices.push_back({c + right * h - up * h, normal, {1, 0}, color});
        out.stream.vertices.push_back({c + right * h + up * h, normal, {1, 1}, color});
        out.stream.vertices.push_back({c - right * h + up * h, normal, {0, 1}, color});
        out.stream.quad(base, base + 1, base + 2, base + 3);
    }
    const auto count = static_cast<std::uint32_t>(out.stream.indices.size()) - first;
    if (count)
        out.addStream(*this, drawMaterial(0), first, count, bounds().center);
}

const Material* ParticleSystem::defaultMaterial() const {
    return Material::builtin("Particle");
}

namespace {
// The && chain runs left to right, so the enums and the burst type are registered before the
// system whose fields use them.
[[maybe_unused]] const bool registered =
    registerEnum<ParticleShape>({{"Point", ParticleShape::Point},
                                 {"Sphere", ParticleShape::Sphere},
                                 {"Hemisphere", ParticleShape::Hemisphere},
                                 {"Cone", ParticleShape::Cone},
                                 {"Circle", ParticleShape::Circle}}) &&
    registerEnum<SimulationSpace>(
        {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}}) &&
    reflect<ParticleBurst>("ParticleBurst")
        .field("time", &ParticleBurst::time)
        .field("count", &ParticleBurst::count)
        .field("cycles", &ParticleBurst::cycles)
        .field("interval", &ParticleBurst::interval) &&
    reflect<ParticleSystem, Renderer>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startDelay", &ParticleSystem::startDelay)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("drag", &ParticleSystem::drag)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("shape", &ParticleSystem::shape)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .field("collisionPlane", &ParticleSystem::collisionPlane)
        .field("bounce", &ParticleSystem::bounce)
        .field("randomSeed", &ParticleSystem::randomSeed);
}  // namespace

}  // namespace eng

/*
 * Scatters the pieces of a box and removes them. When the component starts, each piece that exists
 * gets its own random direction and spin, and two coroutines then work on it side by side: one
 * moves and turns it, the other shrinks it and finally destroys it. They share nothing but the
 * piece, so both look it up again each frame and stop if it has gone.
 */
#include "game/meta/shattered_lucky_box.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/vec.h"

namespace striker {
namespace {

using S = ShatteredLuckyBoxController;
[[maybe_unused]] const bool registered = eng::reflect<S>("ShatteredLuckyBoxController")
                                             .field("throwCurve", &S::throwCurve)
                                             .field("heightCurve", &S::heightCurve)
                                             .field("piece", &S::piece);

constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr float kSpin = 20.0f;

}  // namespace

void ShatteredLuckyBoxController::start() {
    for (const auto& ref : piece) {
        eng::GameObject* p = ref.get();
        if (!p)
            continue;
        const float h = p->transform().position().y;
        const float u = eng::Random::range(1.1f, 1.5f);
        const float v = eng::Random::range(-2.5f, 2.5f);
        // A higher piece flies further back: at height 1.2 with u = 1.2 it travels 1 unit, at
        // height 2.4 it travels 2. The sideways part is independent of height.
        const glm::vec3 direction = kBack * (h / u) + glm::vec3(v, 0.0f, 0.0f);
        const float w = eng::Random::range(1.0f, 2.0f);
        const glm::vec3 spin = (kRight * w + eng::Random::insideUnitSphere()) * kSpin;
        startCoroutine(Throw(ref, direction, spin, h));
        startCoroutine(Shrink(ref));
    }
}

eng::Routine ShatteredLuckyBoxController::Throw(eng::Ref<eng::GameObject> target,
                                                glm::vec3 direction, glm::vec3 spin, float height) {
    eng::GameObject* p = target.get();
    if (!p)
        co_return;
    const glm::vec3 start = p->transform().position();
    const glm::vec3 angles = p->transform().eulerAngles();
    float t = 0.0f;
    while (t < 1.0f) {
        if (!(p = target.get()) || p->isDestroyed())
            co_return;
        t += eng::Time::deltaTime() / kThrowSeconds;
        // The height curve shapes the target's y, and the throw curve then blends from the start
        // to that moving target.
        const glm::vec3 aim(start.x + direction.x, height * heightCurve.evaluate(t),
                            start.z + direction.z);
        p->transform().setPosition(eng::math::lerp(start, aim, throwCurve.evaluate(t)));
        p->transform().setEulerAngles(
            eng::math::lerp(angles, angles + spin, eng::math::smooth01(t)));
        co_await eng::NextFrame{};
    }
}

eng::Routine ShatteredLuckyBoxController::Shrink(eng::Ref<eng::GameObject> target) {
    // The delay puts the end at about 0.15 + 0.8 = 0.95 seconds, after the throw has finished.
    co_await eng::WaitForSeconds{kShrinkDelay};
    eng::GameObject* p = target.get();
    if (!p)
        co_return;
    const glm::vec3 scale = p->transform().localScale();
    float t = 0.0f;
    while (true) {
        if (!(p = target.get()) || p->isDestroyed())
            co_return;
        // Tested before t advances, so the piece spends one frame at zero scale before it is
        // destroyed.
        if (t >= 1.0f) {
            eng::destroy(p);
            co_return;
        }
        t += eng::Time::deltaTime() / kThrowSeconds;
        p->transform().setLocalScale(
            eng::math::lerp(scale, glm::vec3(0.0f), eng::math::smooth01(t)));
        co_await eng::NextFrame{};
    }
}

}  // namespace striker

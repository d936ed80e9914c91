/*
 * Moves its object by a random step on each update and records "probe" events in the trace: one at
 * the start, one when the pointer goes down or up, and one with the world position at a fixed
 * frame interval.
 */
#include "engine/core/trace_probe.h"

#include "engine/assets/reflect.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace eng {
namespace {
[[maybe_unused]] const bool registered = reflect<TraceProbe>("TraceProbe")
                                             .field("every", &TraceProbe::every)
                                             .field("speed", &TraceProbe::speed);

nlohmann::json vec(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
}  // namespace

void TraceProbe::start() {
    trace::write("probe", {{"name", name()}, {"started", true}});
}

void TraceProbe::update() {
    transform().translate(Random::insideUnitSphere() * speed * Time::deltaTime(), true);
    if (Input::pointerDown() || Input::pointerUp()) {
        const glm::vec2 p = Input::pointerPosition();
        trace::write("probe", {{"name", name()},
                               {"pointer", Input::pointerDown() ? "down" : "up"},
                               {"x", p.x},
                               {"y", p.y}});
    }
    // The first test turns position lines off for zero or negative values and guards the modulo.
    // With 30, the first line comes on the 30th update.
    if (every > 0 && ++frames_ % every == 0) {
        trace::write("probe", {{"name", name()}, {"pos", vec(transform().position())}});
    }
}

}  // namespace eng

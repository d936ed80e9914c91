/*
 * Holds one process-wide clock with a scaled and an unscaled running time. beginFrame() sets both
 * frame times and adds them to the totals, and endFrame() raises the frame count, which thus stays
 * the same throughout a frame. Between beginFixedStep() and endFixedStep() deltaTime() returns the
 * fixed step instead.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace eng {
namespace {

struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    // Totals are doubles so that small frame times still add up accurately after a long run.
    double scaled = 0.0;
    double unscaled = 0.0;
    double sceneLoadedAt = 0.0;
    std::uint64_t frames = 0;
    bool fixed = false;
    int targetFps = 60;
};

Clock& clock() {
    static Clock c;
    return c;
}

}  // namespace

float Time::deltaTime() {
    return clock().fixed ? kFixedDeltaTime : clock().delta;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDelta;
}
float Time::timeScale() {
    return clock().scale;
}
void Time::setTimeScale(float scale) {
    clock().scale = std::max(0.0f, scale);
}
double Time::time() {
    return clock().scaled;
}
double Time::timeSinceLevelLoad() {
    return clock().scaled - clock().sceneLoadedAt;
}
double Time::unscaledTime() {
    return clock().unscaled;
}
std::uint64_t Time::frameCount() {
    return clock().frames;
}
bool Time::inFixedStep() {
    return clock().fixed;
}
int Time::targetFrameRate() {
    return clock().targetFps;
}
void Time::setTargetFrameRate(int fps) {
    clock().targetFps = fps;
}

void Time::beginFrame(double realSeconds) {
    Clock& c = clock();
    c.unscaledDelta = std::clamp(static_cast<float>(realSeconds), 0.0f, kMaxDeltaTime);
    // Clamped again after scaling: a 0.5 s stall becomes 0.1 unscaled, and at scale 2 the
    // resulting 0.2 is cut back to 0.1.
    c.delta = std::min(c.unscaledDelta * c.scale, kMaxDeltaTime);
    c.unscaled += c.unscaledDelta;
    c.scaled += c.delta;
}

void Time::beginFixedStep() {
    clock().fixed = true;
}
void Time::endFixedStep() {
    clock().fixed = false;
}
void Time::endFrame() {
    ++clock().frames;
}
void Time::markSceneLoaded() {
    clock().sceneLoadedAt = clock().scaled;
}
void Time::reset() {
    // Also restores the time scale and target frame rate to their defaults.
    clock() = Clock{};
}

}  // namespace eng

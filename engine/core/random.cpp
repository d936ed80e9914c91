/*
 * Draws numbers, ranges and points from one process-wide state of four words. Each public draw
 * goes through next(), so an additional draw anywhere shifts the results of all later ones. Saving
 * the state and setting it again replays the same sequence.
 */
#include "engine/core/random.h"

#include <cmath>

namespace eng {
namespace {

Random::State& current() {
    static Random::State s = {123456789u, 362436069u, 521288629u, 88675123u};
    return s;
}

}  // namespace

void Random::seed(std::uint32_t seed) {
    // Spread the seed over the four words the way a linear congruential step does, so that
    // nearby seeds give unrelated sequences; the state is never all zero.
    State& s = current();
    std::uint32_t x = seed;
    for (auto& word : s) {
        x = 1812433253u * (x ^ (x >> 30)) + 1u;
        word = x;
    }
    // Four zero words would make next() return zero forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) {
        s[0] = 1;
    }
}

std::uint32_t Random::next() {
    State& s = current();
    // Taken before the shift below overwrites s[0]; s[3] still holds its old value when the last
    // step mixes it in.
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

float Random::value() {
    // 23 random bits mapped onto [0, 1] with both ends reachable.
    return static_cast<float>(next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The difference is taken in 64 bits because it can exceed an int. For range(3, 7) the span is
    // 4, and a draw of 10 gives 10 % 4 = 2, so the result is 5.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
        // Points in the cube's corners are redrawn, which keeps the spread even; the number of
        // draws therefore varies from call to call.
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) {
            return p;
        }
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(range(-1.f, 1.f), range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y <= 1.f) {
            return p;
        }
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Very short vectors are redrawn, since dividing by a length near zero loses precision.
        if (len > 1e-3f) {
            return p / len;
        }
    }
}

Random::State Random::state() {
    return current();
}

void Random::setState(const State& state) {
    current() = state;
}

}  // namespace eng

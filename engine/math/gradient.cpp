#include "engine/math/gradient.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace eng::math {

namespace {

// The value of keys at t. Keys need not be sorted, so the neighbours are found by a scan
// (gradients hold a handful of keys).
template <typename Key, typename Value, typename Get, typename Mix>
Value sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value fallback, Get get,
             Mix mix) {
    const Key* before = nullptr;  // latest key at or before t
    const Key* after = nullptr;   // earliest key after t
    for (const Key& k : keys) {
        if (k.time <= t) {
            if (!before || k.time >= before->time) {
                before = &k;
            }
        } else if (!after || k.time < after->time) {
            after = &k;
        }
    }
    if (!before && !after) {
        return fallback;  // no keys, or t is NaN
    }
    if (!after) {
        return get(*before);
    }
    if (!before) {
        return get(*after);
    }
    if (mode == Gradient::Mode::Fixed) {
        // The stretch up to a key shows that key's value, so t on a key still shows it.
        return get(before->time == t ? *before : *after);
    }
    const float f = (t - before->time) / (after->time - before->time);
    return mix(get(*before), get(*after), f);
}

}  // namespace

Color Gradient::evaluate(float t) const {
    Color c = sample(
        colorKeys, t, mode, Color::white(), [](const ColorKey& k) { return k.color; },
        [](const Color& x, const Color& y, float f) { return lerp(x, y, f); });
    c.a = sample(
        alphaKeys, t, mode, 1.0f, [](const AlphaKey& k) { return k.alpha; },
        [](float x, float y, float f) { return lerp(x, y, f); });
    return c;
}

Gradient Gradient::solid(Color c) {
    Gradient g;
    g.colorKeys = {{c, 0.0f}};
    g.alphaKeys = {{c.a, 0.0f}};
    return g;
}

Gradient Gradient::twoColor(Color a, Color b) {
    Gradient g;
    g.colorKeys = {{a, 0.0f}, {b, 1.0f}};
    g.alphaKeys = {{a.a, 0.0f}, {b.a, 1.0f}};
    return g;
}

}  // namespace eng::math

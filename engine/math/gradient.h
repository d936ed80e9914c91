#pragma once
// Colour ramp over [0, 1] with separate colour and alpha keys.
#include <vector>

#include "engine/math/color.h"

namespace eng::math {

struct ColorKey {
    Color color;  // alpha ignored: alpha comes from the alpha keys
    float time = 0;
};

struct AlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
  public:
    // Blend interpolates between neighbouring keys; Fixed holds each key's value over the
    // stretch that ends at it.
    enum class Mode { Blend, Fixed };

    std::vector<ColorKey> colorKeys;  // any order
    std::vector<AlphaKey> alphaKeys;  // any order
    Mode mode = Mode::Blend;

    // Colour and alpha are found separately, held at the end keys outside their range; white
    // without colour keys, opaque without alpha keys.
    Color evaluate(float t) const;

    static Gradient solid(Color c);
    static Gradient twoColor(Color a, Color b);
};

}  // namespace eng::math

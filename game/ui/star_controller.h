#pragma once
// The row of rating stars: the pressed star and those before it light up.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

namespace striker {

class Star : public eng::Component {
  public:
    eng::Ref<eng::Image> myImage;

    // Bound to the star's button.
    void Pressed();
};

class StarController : public eng::Component {
  public:
    std::vector<eng::Ref<Star>> stars;
    const eng::Sprite* pressedStar = nullptr;
    const eng::Sprite* emptyStar = nullptr;
    const eng::Sprite* fullStar = nullptr;
    int lastStarIndex = 0;

    void StarPressed(Star* star);
};

}  // namespace striker

/*
 * Turns a press on a star into a rating. The star looks up its row among its parents; the row
 * redraws its stars around the pressed one and passes the count, starting at one, to the rating
 * dialog above it.
 */
#include "game/ui/star_controller.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_event.h"
#include "game/ui/rate_us_screen.h"

namespace striker {
namespace {

[[maybe_unused]] const bool registered =
    eng::reflect<Star>("Star").field("myImage", &Star::myImage) &&
    eng::reflect<StarController>("StarController")
        .field("stars", &StarController::stars)
        .field("pressedStar", &StarController::pressedStar)
        .field("emptyStar", &StarController::emptyStar)
        .field("fullStar", &StarController::fullStar) &&
    eng::ui::registerCall<Star>("Star.Pressed", &Star::Pressed);

}  // namespace

void Star::Pressed() {
    if (auto* row = gameObject().getComponentInParent<StarController>())
        row->StarPressed(this);
}

void StarController::StarPressed(Star* star) {
    int pressed = -1;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i].get() == star)
            pressed = static_cast<int>(i);
    }
    // A star that is not in the list changes neither the pictures nor the rating.
    if (pressed < 0)
        return;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Star* s = stars[i].get();
        eng::Image* image = s ? s->myImage.get() : nullptr;
        // A slot without a star or image is not drawn but still counts as a place in the rating.
        if (!image)
            continue;
        const int index = static_cast<int>(i);
        // Pressing the third of five stars gives pressed = 2: stars 0 and 1 turn full, 2 gets the
        // pressed sprite, 3 and 4 turn empty, and the count becomes 3.
        image->sprite = index < pressed ? fullStar : index == pressed ? pressedStar : emptyStar;
    }
    lastStarIndex = pressed + 1;
    if (auto* screen = gameObject().getComponentInParent<RateUsScreen>())
        screen->StarPressed(lastStarIndex);
}

}  // namespace striker

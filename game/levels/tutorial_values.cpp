#include "game/levels/tutorial_values.h"

#include "engine/assets/reflect.h"

namespace {

[[maybe_unused]] const bool registered = eng::reflect<TutorialValues>("TutorialValues")
                                             .field("charge", &TutorialValues::charge)
                                             .field("rotation", &TutorialValues::rotation)
                                             .field("lineLength", &TutorialValues::lineLength)
                                             .field("angle", &TutorialValues::angle);

}  // namespace

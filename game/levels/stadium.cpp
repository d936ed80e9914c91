/*
 * Makes the fields of Stadium known to the engine's reflection by name during static
 * initialisation. The component has no logic here; the level generator reads its fields.
 */
#include "game/levels/stadium.h"

#include "engine/assets/reflect.h"

namespace {

// The variable is never read; initialising it runs the chain. A new member of Stadium needs its
// own entry here to be reachable by name, and each string repeats the member's exact spelling,
// capitals included.
[[maybe_unused]] const bool registered =
    eng::reflect<Stadium>("Stadium")
        .field("custom", &Stadium::custom)
        .field("leftParent", &Stadium::leftParent)
        .field("leftObject", &Stadium::leftObject)
        .field("rightParent", &Stadium::rightParent)
        .field("rightObject", &Stadium::rightObject)
        .field("frontParent", &Stadium::frontParent)
        .field("frontObject", &Stadium::frontObject)
        .field("frontCornerLeftObject", &Stadium::frontCornerLeftObject)
        .field("frontCornerRightObject", &Stadium::frontCornerRightObject)
        .field("backParent", &Stadium::backParent)
        .field("backObject", &Stadium::backObject)
        .field("backCornerLeftObject", &Stadium::backCornerLeftObject)
        .field("backCornerRightObject", &Stadium::backCornerRightObject)
        .field("ShowoffCameraStartPoint", &Stadium::ShowoffCameraStartPoint)
        .field("bigGameCameraStartPoint", &Stadium::bigGameCameraStartPoint)
        .field("skyBox", &Stadium::skyBox)
        .field("minFans", &Stadium::minFans)
        .field("maxFans", &Stadium::maxFans);

}  // namespace

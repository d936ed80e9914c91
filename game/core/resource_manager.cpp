/*
 * Exposes the asset holder's fields to the engine's reflection by name and publishes the scene's
 * instance through The::resourceManager, where other code such as the prize pool finds its
 * catalogues.
 */
#include "game/core/resource_manager.h"

#include "engine/assets/reflect.h"
#include "game/core/the.h"

namespace striker {
namespace {
using R = ResourceManager;
// Each string is the name its member is known by in reflection, so renaming a member in C++ leaves
// the string as it is. A new member needs its own entry to be reachable by name.
[[maybe_unused]] const bool registered =
    eng::reflect<R>("ResourceManager")
        .field("shatteredLuckyBox", &R::shatteredLuckyBox)
        .field("prizeKickCoin", &R::prizeKickCoin)
        .field("enemyBaseMaterial", &R::enemyBaseMaterial)
        .field("winnersTemplate", &R::winnersTemplate)
        .field("uiCurrencyObject", &R::uiCurrencyObject)
        .field("targetObject", &R::targetObject)
        .field("baseCircleColor", &R::baseCircleColor)
        .field("enemyCircleColor", &R::enemyCircleColor)
        .field("friendlyCircleColor", &R::friendlyCircleColor)
        .field("baseEmissionColor", &R::baseEmissionColor)
        .field("enemyEmissionColor", &R::enemyEmissionColor)
        .field("friendlyEmissionColor", &R::friendlyEmissionColor)
        .field("ballShadow", &R::ballShadow)
        .field("fan", &R::fan)
        .field("levelColors", &R::levelColors)
        .field("levelCollection", &R::levelCollection)
        .field("stageCollection", &R::stageCollection)
        .field("luckyLadder", &R::luckyLadder)
        .field("ballSkins", &R::ballSkins)
        .field("shirtSkins", &R::shirtSkins)
        .field("hatSkins", &R::hatSkins);
}  // namespace

// A later instance replaces the earlier one as the published holder.
void ResourceManager::awake() {
    The::resourceManager = this;
}

}  // namespace striker

/*
 * Makes the level records known to the asset reflection under fixed text names: colour schemes,
 * levels, big games, the two collections and character stats. It holds no level logic; it runs
 * once during static initialisation, and the flag exists only to trigger that.
 */
#include "game/levels/level.h"

#include "engine/assets/reflect.h"

namespace {

// The && chain registers the types from left to right and would stop at the first that yields
// false. BigGameLevel names Level as its base and lists just its own fields, so a field added to
// Level belongs in Level's list. The strings are separate from the member names, so renaming a
// member does not change the registered name.
[[maybe_unused]] const bool registered =
    eng::reflect<LevelColors>("LevelColors")
        .field("stadiumColors", &LevelColors::stadiumColors)
        .field("fieldColor", &LevelColors::fieldColor)
        .field("fieldTexture", &LevelColors::fieldTexture)
        .field("goalieFieldColor", &LevelColors::goalieFieldColor)
        .field("goalColor", &LevelColors::goalColor)
        .field("skyBoxTintColor", &LevelColors::skyBoxTintColor)
        .field("enemyMaterial", &LevelColors::enemyMaterial) &&
    eng::reflect<Level>("Level")
        .field("field", &Level::field)
        .field("stadium", &Level::stadium)
        .field("enemySpeed", &Level::enemySpeed)
        .field("enemyIntelligence", &Level::enemyIntelligence)
        .field("enemyGoalieIntelligence", &Level::enemyGoalieIntelligence)
        .field("enemyColor", &Level::enemyColor)
        .field("levelTime", &Level::levelTime)
        .field("isBonusLevel", &Level::isBonusLevel) &&
    eng::reflect<BigGameLevel, Level>("BigGameLevel")
        .field("levelColors", &BigGameLevel::levelColors)
        .field("shirtSkin", &BigGameLevel::shirtSkin)
        .field("rewardSkins", &BigGameLevel::rewardSkins)
        .field("flag", &BigGameLevel::flag)
        .field("countryName", &BigGameLevel::countryName)
        .field("collisionParticleColor", &BigGameLevel::collisionParticleColor) &&
    eng::reflect<LevelCollection>("LevelCollection").field("levels", &LevelCollection::levels) &&
    eng::reflect<StageCollection>("StageCollection").field("stages", &StageCollection::stages) &&
    eng::reflect<Player>("Player")
        .field("speed", &Player::speed)
        .field("strength", &Player::strength)
        .field("intelligence", &Player::intelligence)
        .field("defence", &Player::defence);

}  // namespace

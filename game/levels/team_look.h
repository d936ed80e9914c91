#pragma once
// Which skins each side wears: the player's selected shirt and hat (the base shirt when a big
// game's opponents wear the same one), and the opponents' big-game shirt.
#include <string>

#include "game/levels/level.h"
#include "game/meta/skins.h"

namespace striker::teamLook {

// The shirt key of the player's side in this level (`big` is null outside big games).
std::string OwnShirtKey(const BigGameLevel* big);
// The first catalogue skin with this key; with `firstWhenNone` the first skin when none has it.
const ShirtSkin* FindShirt(const std::string& key, bool firstWhenNone);
const HatSkin* FindHat(const std::string& key, bool firstWhenNone);
// The opposing team's shirt in a big game, or null.
const ShirtSkin* BigGameShirt(const BigGameLevel* big);

}  // namespace striker::teamLook

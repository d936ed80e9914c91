#pragma once
// The skin catalogue of the scene's resource holder and what the player owns and wears of it.
// Everyone who dresses something (ball, characters, fans, previews) looks skins up here.
#include <string>
#include <vector>

#include "game/meta/skins.h"

namespace striker::skins {

// The catalogue lists of the resource holder (empty without one).
const std::vector<const BallSkin*>& Balls();
const std::vector<const ShirtSkin*>& Shirts();
const std::vector<const HatSkin*>& Hats();

// The catalogue skin with this key; with `firstWhenNone` the first skin of the kind when none
// has it. Null when the kind is empty (or nothing matches without `firstWhenNone`).
const BallSkin* FindBall(const std::string& key, bool firstWhenNone = true);
const ShirtSkin* FindShirt(const std::string& key, bool firstWhenNone = true);
const HatSkin* FindHat(const std::string& key, bool firstWhenNone = true);

// The skins the saved record wears (the first of the kind when the key is unknown).
const BallSkin* WornBall();
const ShirtSkin* WornShirt();
const HatSkin* WornHat();

// The saved record's unlocked keys and selected key of a kind.
std::vector<std::string>& Unlocked(ShopType type);
std::string& Selected(ShopType type);
bool Owns(ShopType type, const std::string& key);
// Grants a skin: unlocked (once) and worn. Does not save.
void Unlock(ShopType type, const std::string& key);

// Some catalogue shirt is not owned yet (the lucky ladder has something to give).
bool AnyShirtLocked();

}  // namespace striker::skins

/*
 * Joins two sources: the skin lists held by the resource manager and the keys kept in the save
 * data. The kinds share one linear search, and the worn skins are that same search fed with the
 * saved selected key. Ownership works on keys alone and does not consult the catalogue, so a key
 * that no skin has can still be unlocked and selected; a later worn lookup then falls back to the
 * first skin.
 */
#include "game/meta/skin_catalogue.h"

#include <algorithm>

#include "game/core/resource_manager.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"

namespace striker::skins {
namespace {

template <class Skin>
const std::vector<const Skin*>& List(std::vector<const Skin*> ResourceManager::*list) {
    // Static because a reference is returned: the empty list has to outlive the call.
    static const std::vector<const Skin*> none;
    const ResourceManager* r = The::resourceManager.get();
    return r ? r->*list : none;
}

// Null entries are skipped, for the fallback too. With the list {null, a, b}, looking up "c" gives
// a, or null when firstWhenNone is false. If two skins share a key, the earlier one wins.
template <class Skin>
const Skin* Find(const std::vector<const Skin*>& list, const std::string& key, bool firstWhenNone) {
    const Skin* first = nullptr;
    for (const Skin* skin : list) {
        if (!skin)
            continue;
        if (skin->key == key)
            return skin;
        if (!first)
            first = skin;
    }
    return firstWhenNone ? first : nullptr;
}

}  // namespace

const std::vector<const BallSkin*>& Balls() {
    return List(&ResourceManager::ballSkins);
}
const std::vector<const ShirtSkin*>& Shirts() {
    return List(&ResourceManager::shirtSkins);
}
const std::vector<const HatSkin*>& Hats() {
    return List(&ResourceManager::hatSkins);
}

const BallSkin* FindBall(const std::string& key, bool firstWhenNone) {
    return Find(Balls(), key, firstWhenNone);
}
const ShirtSkin* FindShirt(const std::string& key, bool firstWhenNone) {
    return Find(Shirts(), key, firstWhenNone);
}
const HatSkin* FindHat(const std::string& key, bool firstWhenNone) {
    return Find(Hats(), key, firstWhenNone);
}

const BallSkin* WornBall() {
    return FindBall(Var::saveData.selectedBallSkin);
}
const ShirtSkin* WornShirt() {
    return FindShirt(Var::saveData.selectedShirtSkin);
}
const HatSkin* WornHat() {
    return FindHat(Var::saveData.selectedHatSkin);
}

// Hands out a reference into the save data, so callers such as Unlock change the record in place.
std::vector<std::string>& Unlocked(ShopType type) {
    SaveData& s = Var::saveData;
    switch (type) {
        case ShopType::Shirt:
            return s.unlockedShirts;
        case ShopType::Hats:
            return s.unlockedHats;
        case ShopType::Ball:
            break;
    }
    return s.unlockedBalls;
}

std::string& Selected(ShopType type) {
    SaveData& s = Var::saveData;
    switch (type) {
        case ShopType::Shirt:
            return s.selectedShirtSkin;
        case ShopType::Hats:
            return s.selectedHatSkin;
        case ShopType::Ball:
            break;
    }
    return s.selectedBallSkin;
}

bool Owns(ShopType type, const std::string& key) {
    const auto& list = Unlocked(type);
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Unlocking an owned key adds no second entry but still changes the selection.
void Unlock(ShopType type, const std::string& key) {
    if (!Owns(type, key))
        Unlocked(type).push_back(key);
    Selected(type) = key;
}

bool AnyShirtLocked() {
    for (const ShirtSkin* shirt : Shirts()) {
        if (shirt && !Owns(ShopType::Shirt, shirt->key))
            return true;
    }
    return false;
}

}  // namespace striker::skins

/*
 * Picks skins by key from the resource manager's catalogues and settles which shirt the player's
 * side wears. The shirt and hat lookups share one template, while a big game's shirt is found in
 * the asset database by name.
 */
#include "game/levels/team_look.h"

#include "engine/assets/asset.h"
#include "game/core/resource_manager.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/warn_once.h"

namespace striker::teamLook {
namespace {

// An empty or absent catalogue gives null even with `firstWhenNone`; `kind` serves only the
// warning.
template <class Skin>
const Skin* Find(const std::vector<const Skin*>* list, const std::string& key, bool firstWhenNone,
                 const char* kind) {
    if (!list || list->empty()) {
        WarnOnce("No ", kind, " skins; the characters keep their template look");
        return nullptr;
    }
    for (const Skin* skin : *list) {
        if (skin && skin->key == key)
            return skin;
    }
    return firstWhenNone ? list->front() : nullptr;
}

ResourceManager* Resources() {
    return The::resourceManager.get();
}

}  // namespace

const ShirtSkin* BigGameShirt(const BigGameLevel* big) {
    if (!big || big->shirtSkin.empty())
        return nullptr;
    return eng::AssetDatabase::instance().find<ShirtSkin>(big->shirtSkin);
}

std::string OwnShirtKey(const BigGameLevel* big) {
    const std::string& selected = Var::saveData.selectedShirtSkin;
    const ShirtSkin* theirs = BigGameShirt(big);
    // When the opponents' shirt has the selected key, the player's side falls back to the base
    // key, so the teams can be told apart.
    return theirs && theirs->key == selected ? Var::BASE_SKIN_KEY : selected;
}

const ShirtSkin* FindShirt(const std::string& key, bool firstWhenNone) {
    ResourceManager* r = Resources();
    // A missing resource manager is treated like an empty catalogue.
    return Find(r ? &r->shirtSkins : nullptr, key, firstWhenNone, "shirt");
}

const HatSkin* FindHat(const std::string& key, bool firstWhenNone) {
    ResourceManager* r = Resources();
    return Find(r ? &r->hatSkins : nullptr, key, firstWhenNone, "hat");
}

}  // namespace striker::teamLook

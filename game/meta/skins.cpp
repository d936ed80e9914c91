/*
 * Ties text names to the enum values and skin members declared in the header, so that the engine's
 * reflection can reach them by name. It has no functions to call: the work happens while the
 * program's static objects are initialised.
 */
#include "game/meta/skins.h"

#include "engine/assets/reflect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace striker {
namespace {
// The && chain runs left to right, so both enums are registered before the skins whose fields use
// them, and a false result would skip everything after it. The names are plain strings: renaming a
// member leaves its text name as it was, and a new member stays unknown to reflection until it
// gets a line here.
[[maybe_unused]] const bool registered =
    eng::registerEnum<ItemType>({{"Standart", ItemType::Standart},
                                 {"Rare", ItemType::Rare},
                                 {"Prize_Kick", ItemType::Prize_Kick},
                                 {"Prize_Kick_Cash", ItemType::Prize_Kick_Cash}}) &&
    eng::registerEnum<ShopType>(
        {{"Ball", ShopType::Ball}, {"Shirt", ShopType::Shirt}, {"Hats", ShopType::Hats}}) &&
    eng::reflect<BallSkin>("BallSkin")
        .field("key", &BallSkin::key)
        .field("mesh", &BallSkin::mesh)
        .field("material", &BallSkin::material)
        .field("texture", &BallSkin::texture)
        .field("itemType", &BallSkin::itemType)
        .field("dropLevel", &BallSkin::dropLevel)
        .field("trailMaterial", &BallSkin::trailMaterial)
        .field("trailColor", &BallSkin::trailColor) &&
    eng::reflect<ShirtSkin>("ShirtSkin")
        .field("key", &ShirtSkin::key)
        .field("material", &ShirtSkin::material)
        .field("color", &ShirtSkin::color)
        .field("itemType", &ShirtSkin::itemType)
        .field("texture", &ShirtSkin::texture) &&
    eng::reflect<HatSkin>("HatSkin")
        .field("key", &HatSkin::key)
        .field("material", &HatSkin::material)
        .field("texture", &HatSkin::texture)
        .field("mesh", &HatSkin::mesh)
        .field("itemType", &HatSkin::itemType)
        .field("dropLevel", &HatSkin::dropLevel)
        .field("shopOffsetPos", &HatSkin::shopOffsetPos);
}  // namespace
}  // namespace striker

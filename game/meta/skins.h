#pragma once
// Skin records: what the player can wear. Read-only data assets; the key is what the save file
// stores.
#include <string>

#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"

namespace eng {
class Material;
class Mesh;
class Texture;
}  // namespace eng

namespace striker {

enum class ItemType : int { Standart = 0, Rare = 1, Prize_Kick = 2, Prize_Kick_Cash = 3 };
enum class ShopType : int { Ball = 0, Shirt = 1, Hats = 2 };

class BallSkin : public eng::Asset {
  public:
    std::string key;
    const eng::Mesh* mesh = nullptr;
    const eng::Material* material = nullptr;
    const eng::Texture* texture = nullptr;  // replaces the material's main texture when set
    ItemType itemType = ItemType::Standart;
    int dropLevel = 0;
    const eng::Material* trailMaterial = nullptr;
    eng::math::Gradient trailColor;
};

class ShirtSkin : public eng::Asset {
  public:
    std::string key;
    const eng::Material* material = nullptr;
    eng::math::Color color = eng::math::Color::white();
    ItemType itemType = ItemType::Standart;
    const eng::Texture* texture = nullptr;
};

class HatSkin : public eng::Asset {
  public:
    std::string key;
    const eng::Material* material = nullptr;
    const eng::Texture* texture = nullptr;
    const eng::Mesh* mesh = nullptr;
    ItemType itemType = ItemType::Standart;
    int dropLevel = 0;
    float shopOffsetPos = 0.0f;
};

}  // namespace striker

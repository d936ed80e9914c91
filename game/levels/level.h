#pragma once
// Level records: the data assets a level is built from. They are read-only at run time; the
// remote catalogue makes changed copies instead of touching the authored assets.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/prefab.h"
#include "engine/math/color.h"

// One colour scheme of a level. Materials and textures are named by asset name and looked up by
// the renderer when the stadium is dressed.
class LevelColors : public eng::Asset {
  public:
    std::string stadiumColors;  // material given to every mesh of the stadium
    eng::math::Color fieldColor = eng::math::Color::white();
    std::string fieldTexture;  // main texture of the field plane
    eng::math::Color goalieFieldColor = eng::math::Color::white();
    eng::math::Color goalColor = eng::math::Color::white();
    eng::math::Color skyBoxTintColor = eng::math::Color::white();
    std::string enemyMaterial;  // base material of the opponents' shirts in a big game
};

class Level : public eng::Asset {
  public:
    // The stages in playing order; the count is the number of goals needed.
    std::vector<eng::Prefab> field;
    eng::Prefab stadium;
    float enemySpeed = 1.0f;
    float enemyIntelligence = 1.0f;
    float enemyGoalieIntelligence = 1.0f;
    eng::math::Color enemyColor = eng::math::Color::red();
    float levelTime = 60.0f;  // seconds; the clock only runs in big games
    bool isBonusLevel = false;

    // A copy of the same kind (a big game stays a big game).
    virtual std::unique_ptr<Level> Copy() const { return std::make_unique<Level>(*this); }
};

class BigGameLevel : public Level {
  public:
    const LevelColors* levelColors = nullptr;
    // Skins are named by asset name (the skin's key decides which team wears what).
    std::string shirtSkin;
    std::vector<std::string> rewardSkins;
    std::string flag;         // sprite of the opposing team's flag
    std::string countryName;  // localisation key of the opposing team's name
    eng::math::Color collisionParticleColor = eng::math::Color::red();

    std::unique_ptr<Level> Copy() const override { return std::make_unique<BigGameLevel>(*this); }
};

// Every level the remote level list may name.
class LevelCollection : public eng::Asset {
  public:
    std::vector<const Level*> levels;
};

// Every stage template the remote level list may name.
class StageCollection : public eng::Asset {
  public:
    std::vector<eng::Prefab> stages;
};

// The stats of a character.
class Player : public eng::Asset {
  public:
    float speed = 1.0f;
    float strength = 1.0f;
    float intelligence = 1.0f;
    float defence = 0.0f;
};

#pragma once
// The scene's asset holder: editor-set templates, colours and catalogues the game reads.
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "game/levels/level.h"
#include "game/meta/skins.h"

namespace striker {

class ResourceManager : public eng::Component {
  public:
    eng::Prefab shatteredLuckyBox;
    eng::Prefab prizeKickCoin;
    std::string enemyBaseMaterial;
    eng::Prefab winnersTemplate;
    eng::Prefab uiCurrencyObject;
    eng::Prefab targetObject;
    eng::math::Color baseCircleColor = eng::math::Color::white();
    eng::math::Color enemyCircleColor = eng::math::Color::red();
    eng::math::Color friendlyCircleColor = eng::math::Color::blue();
    eng::math::Color baseEmissionColor = eng::math::Color::black();
    eng::math::Color enemyEmissionColor = eng::math::Color::red();
    eng::math::Color friendlyEmissionColor = eng::math::Color::blue();
    eng::Prefab ballShadow;
    eng::Prefab fan;
    std::vector<const LevelColors*> levelColors;
    const LevelCollection* levelCollection = nullptr;
    const StageCollection* stageCollection = nullptr;
    eng::Prefab luckyLadder;
    // The skin catalogue; in each kind the skin keyed Var::BASE_SKIN_KEY is the default.
    std::vector<const BallSkin*> ballSkins;
    std::vector<const ShirtSkin*> shirtSkins;
    std::vector<const HatSkin*> hatSkins;

    // Registered before every other controller of the scene.
    int executionOrder() const override { return -200; }

  protected:
    void awake() override;
};

}  // namespace striker

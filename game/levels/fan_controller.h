#pragma once
// One member of the crowd: cheers from a random point of its cheer, supports one side or the
// other, and wears that side's colours.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/render/mesh_renderer.h"

namespace striker {

class ShirtSkin;

class FanController : public eng::Component {
  public:
    eng::Ref<eng::Animator> animator;
    // The body whose material takes the shirt.
    eng::Ref<eng::MeshRenderer> meshRenderer;
    // The two sides' plain colours when no shirt skin applies.
    const eng::Material* friendlyColor = nullptr;
    const eng::Material* enemyColor = nullptr;
    bool isEnemy = false;

    void SetSkin(const ShirtSkin& skin);
    void SetSkinEnemy(const ShirtSkin& skin);
    void SetTriggerVictorydle();
    void SetTriggerDefeatIdle();

  protected:
    void start() override;

  private:
    void Wear(const eng::Material* material);
    eng::Routine PlayLater(std::string state);
    eng::RoutineHandle pose_;
};

}  // namespace striker

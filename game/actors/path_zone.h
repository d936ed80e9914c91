#pragma once
// Who stands in a trigger volume laid along the pending shot: opponents (and play-ending
// obstacles) and teammates, each listed once. Entering and leaving change the looks of the
// characters and the colour of the aim line; the two volumes (the straight path and the landing
// area of an arc) differ in the few points their hooks decide.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace striker {

class BaseControl;
class ResourceManager;

class PathZone : public eng::Component {
  public:
    std::vector<eng::Ref<eng::GameObject>> enemiesInZone;
    std::vector<eng::Ref<eng::GameObject>> friendlyInZone;

    // Gives everyone listed their normal look back and clears the lists.
    void ResetColors();

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

  protected:
    // Picks the colour from the lists.
    virtual void Recolor() = 0;
    // The landing marker raises a highlighted teammate above the darkened tutorial background.
    virtual bool liftsTeammates() const { return false; }
    // The path checker gives the striker's ring back when an opponent leaves.
    virtual bool ringBackOnEnemyExit() const { return true; }
    // The striker, if there is one.
    static BaseControl* Striker();
    static bool Listed(const std::vector<eng::Ref<eng::GameObject>>& list,
                       const eng::GameObject* object);
    static void Unlist(std::vector<eng::Ref<eng::GameObject>>& list, const eng::GameObject* object);
    static void NormalLook(BaseControl* character);
};

}  // namespace striker

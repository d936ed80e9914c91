#pragma once
// The trigger box laid along a straight ground pass; colours the ground line by who is nearest
// in the way.
#include "engine/core/ref.h"
#include "game/actors/path_zone.h"

namespace eng {
class BoxCollider;
}

namespace striker {

class LinePathChecker : public PathZone {
  public:
    eng::Ref<eng::BoxCollider> boxCollider;

    // The box starts 1 unit ahead of the striker and reaches `size` units further along.
    void SetSize(float size);
    void SetColor();

  protected:
    void awake() override;
    void onEnable() override;
    void Recolor() override { SetColor(); }
};

}  // namespace striker

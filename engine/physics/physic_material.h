#pragma once
// Surface properties of a collider, authored as a data asset:
//   {"type": "PhysicMaterial", "name": "Bouncy", "bounciness": 0.8, "dynamicFriction": 0.2,
//    "bounceCombine": "Maximum"}
// Two touching surfaces combine their values with the higher-priority mode of the two
// (Average < Minimum < Multiply < Maximum). A collider without material uses the defaults below.
#include "engine/assets/asset.h"

namespace eng {

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicMaterial : public Asset {
  public:
    float dynamicFriction = 0.6f;
    // Kept for content compatibility; the solver uses one friction coefficient (dynamicFriction).
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The values a collider without a material uses.
    static const PhysicMaterial& defaults();
    static float combine(float a, float b, PhysicMaterialCombine modeA,
                         PhysicMaterialCombine modeB);
};

}  // namespace eng

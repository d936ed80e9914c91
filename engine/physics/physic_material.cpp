/*
 * Supplies the shared fallback material and blends one surface value of two touching colliders.
 */
#include "engine/physics/physic_material.h"

#include <algorithm>

namespace eng {

const PhysicMaterial& PhysicMaterial::defaults() {
    static const PhysicMaterial material;
    return material;
}

float PhysicMaterial::combine(float a, float b, PhysicMaterialCombine modeA,
                              PhysicMaterialCombine modeB) {
    // Relies on the numeric order of the enum: 0.2 with Average against 0.8 with Maximum gives
    // 0.8, whichever side comes first.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
        default:
            return 0.5f * (a + b);
    }
}

}  // namespace eng

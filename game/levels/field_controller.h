#pragma once
// Root of a stage template: the field plane and its size in field units, and what the stage
// allows (an opposing goalkeeper, mirroring, goal target layouts).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/levels/target_type.h"

class FieldController : public eng::Component {
  public:
    eng::Ref<eng::GameObject> fieldObject;
    // Inactive once the stage is built; switched on by the first received pass.
    eng::Ref<eng::GameObject> backCollider;
    int width = 0;   // field units; also the stand pieces behind each goal
    int length = 0;  // field units; also the side stand pieces
    bool hasGoalie = true;
    bool canBeMirrored = false;
    std::vector<eng::Ref<eng::GameObject>> objectsToMirror;
    std::vector<TargetType> targetType;

    // Scales the field plane to width x length field units of `unit` each.
    void SetSize(float unit);
};

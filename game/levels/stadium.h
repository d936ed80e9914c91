#pragma once
// Root of a stadium template: where its stand pieces go and the points the camera shows start at.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class Stadium : public eng::Component {
  public:
    // A hand-built stadium: no modular stands, the field unit is the chunk length.
    bool custom = false;
    eng::Ref<eng::GameObject> leftParent, leftObject;
    // The right piece's length defines the field unit on modular stadiums.
    eng::Ref<eng::GameObject> rightParent, rightObject;
    eng::Ref<eng::GameObject> frontParent, frontObject, frontCornerLeftObject,
        frontCornerRightObject;
    eng::Ref<eng::GameObject> backParent, backObject, backCornerLeftObject, backCornerRightObject;
    glm::vec3 ShowoffCameraStartPoint{0.0f};
    glm::vec3 bigGameCameraStartPoint{0.0f};
    std::string skyBox;  // sky material shown with this stadium, by asset name
    int minFans = 0;
    int maxFans = 0;
};

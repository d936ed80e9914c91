#pragma once
// Fades the player's own goal to see-through while it stands between the camera and the play.
// Every play starts with the camera above and behind the own goal, looking down at the own
// keeper with the ball just in front of the goal line: drawn solid, the crossbar and the net
// would cover the striker, the ball and the start of the aim line. Level generation adds this
// to the own goal only; the opponents' goal is never between the camera and the play.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace striker {

class NearGoalFade : public eng::Component {
  public:
    // Share of the authored opacity kept while the goal is in the way.
    static constexpr float kSeeThroughAlpha = 0.3f;
    // Fade rate per second of real time (the aim slows the game down).
    static constexpr float kFadeSpeed = 5.0f;

    // 1 drawn as authored, kSeeThroughAlpha fully see-through.
    float opacity() const { return opacity_; }

  protected:
    void lateUpdate() override;

  private:
    struct Part {
        eng::Material* material;
        float alpha;
        eng::BlendMode blend;
    };
    void Collect();
    // The ball or its holder is hidden behind the goal from the main camera.
    bool InTheWay() const;
    void Apply();

    std::vector<Part> parts_;
    bool collected_ = false;
    float opacity_ = 1.0f;
};

}  // namespace striker

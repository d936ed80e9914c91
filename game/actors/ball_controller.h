#pragma once
// The ball: held at a character's feet, kicked into free flight, braked to a stop at the end of
// a play, or pulled into the goalkeeper's hands. Decides whether gravity and vertical movement
// are allowed (ground passes stay on the ground, arcs fly) and spins while a character dribbles.
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody.h"

namespace eng {
class MeshFilter;
class MeshRenderer;
class SphereCollider;
}  // namespace eng

namespace striker {

class BaseControl;
class BallShadowController;

class BallController : public eng::Component {
  public:
    eng::Ref<eng::Rigidbody> rigidbody;
    // The last character that held the ball.
    eng::Ref<BaseControl> previousController;
    // The character currently or last holding the ball.
    eng::Ref<BaseControl> striker;
    eng::Ref<BallShadowController> ballShadow;
    bool rolling = false;
    bool stopBall = false;
    float startSpeedDecrease = 2.0f;
    float maxSpeedDecreased = 8.0f;
    float speedDecrease = 3.0f;
    bool onGround = false;
    eng::Ref<eng::MeshRenderer> meshRenderer;
    eng::Ref<eng::MeshFilter> meshFilter;
    eng::Ref<eng::SphereCollider> collider;
    eng::RoutineHandle rotateWhenRunningCoroutine;

    void SetSkin();
    void ChangeRenderQueue(int amount);
    void SetBall(eng::GameObject* parent, glm::vec3 position, BaseControl* control);
    void ResetBall();
    void SetBallOnGoalKeeperCatch(BaseControl* control);
    void AddForce(glm::vec3 direction, eng::ForceMode mode, float chargePower);
    void StopBall();
    void StopBallOnGoal();
    glm::vec3 NextPointAfterTime(float time) const;
    glm::vec3 GetVelocity() const;
    float GetBallMass() const;
    void RotateWhenRunning();
    void StopRotateWhenRunning();

    // Whether gravity acts on the ball in this level (arc shooting or the arc tutorial).
    bool GravityOn() const;
    // The key of the ball skin worn.
    const std::string& SkinKey() const { return skinKey_; }
    // The ball's part of the state dump.
    nlohmann::json Dump() const;

    // Constraint sets of the ball's body.
    static constexpr eng::RigidbodyConstraints kFrozen = eng::RigidbodyConstraints::FreezeAll;
    static constexpr eng::RigidbodyConstraints kSpin = eng::RigidbodyConstraints::FreezePosition |
                                                       eng::RigidbodyConstraints::FreezeRotationY |
                                                       eng::RigidbodyConstraints::FreezeRotationZ;
    static constexpr eng::RigidbodyConstraints kGround = eng::RigidbodyConstraints::FreezePositionY;
    static constexpr eng::RigidbodyConstraints kFree = eng::RigidbodyConstraints::None;

    static constexpr float kCatchGlideTime = 0.3f;

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  public:
    void onCollisionEnter(const eng::Collision& collision) override;
    void onCollisionStay(const eng::Collision& collision) override;
    void onCollisionExit(const eng::Collision& collision) override;

  private:
    void Brake();
    eng::Routine RotateWhenRunningRoutine();
    eng::Routine CatchGlide(eng::Ref<BaseControl> keeper);
    eng::Routine StopBallNextFrame();
    std::string skinKey_;
};

}  // namespace striker

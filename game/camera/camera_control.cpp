/*
 * Keeps the camera on the play and reports its state for dumps. Once the ball exists, an opening
 * routine sets the first pose; from then on the late update trails the ball after a kick, or
 * frames the striker and ball while a shot is being prepared. A running show owns the transform,
 * so following pauses for it, though the field of view keeps stepping. The follow modes share one
 * velocity, which lets the motion carry over when the phase changes.
 */
#include "game/camera/camera_control.h"

#include <glm/geometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/core/scheduler.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vec.h"
#include "game/actors/base_control.h"
#include "game/camera/camera_subjects.h"
#include "game/camera/framing_rules.h"
#include "game/core/game_logic.h"
#include "game/core/phase.h"
#include "game/core/the.h"
#include "game/core/var.h"

namespace striker {
namespace {

using C = CameraControl;
// Initialising this constant performs the registration; its value is not read here. The strings
// are separate from the member names, so renaming a member does not rename its field.
[[maybe_unused]] const bool registered =
    eng::reflect<C>("CameraControl")
        .field("rotationCurve", &C::rotationCurve)
        .field("moveCurve", &C::moveCurve)
        .field("stadiumShowCurve", &C::stadiumShowCurve)
        .field("stadiumShowRotationCurve", &C::stadiumShowRotationCurve)
        .field("fowSpeed", &C::fowSpeed)
        .field("background", &C::background)
        .field("rotationBeforePrizeCurve", &C::rotationBeforePrizeCurve)
        .field("smoothSpeed", &C::smoothSpeed);

nlohmann::json vec(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

// Without a game logic this gives 0, which leaves the follow smoothing at its base value.
float goalDistanceMultiplier() {
    GameLogic* logic = The::GameLogic.get();
    return logic ? logic->GetGoalDistanceMultiplier() : 0.0f;
}

}  // namespace

void CameraControl::awake() {
    The::CameraControl = this;
    camera = getComponent<eng::Camera>();
    // The section holds a Ref and not a bare this, so a dump taken after the camera is gone yields
    // null instead of reading a dead object.
    eng::stateDump::addSection("camera", [ref = eng::Ref<CameraControl>(this)] {
        CameraControl* self = ref.get();
        return self ? self->Dump() : nlohmann::json(nullptr);
    });
}

void CameraControl::onDestroy() {
    // If another camera has awoken since, the global points to that one and the section is left to
    // it.
    if (The::CameraControl.get() == this)
        eng::stateDump::removeSection("camera");
}

void CameraControl::start() {
    if (eng::SpriteRenderer* bg = background.get())
        bg->gameObject().setActive(false);
    offset = {Var::CAMERA_X_OFFSET, Var::CAMERA_Y_OFFSET, Var::CAMERA_Z_OFFSET};
    aimOffset = {Var::CAMERA_X_AIM_OFFSET, Var::CAMERA_Y_AIM_OFFSET, Var::CAMERA_Z_AIM_OFFSET};
    luckyLadderOffset = {Var::CAMERA_LUCKY_LADDER_X_OFFSET, Var::CAMERA_LUCKY_LADDER_Y_OFFSET,
                         Var::CAMERA_LUCKY_LADDER_Z_OFFSET};
    luckyLadderRotation = {Var::CAMERA_LUCKY_LADDER_X_ROTATION, Var::CAMERA_LUCKY_LADDER_Y_ROTATION,
                           Var::CAMERA_LUCKY_LADDER_Z_ROTATION};
    endStadiumShowRotation = {Var::CAMERA_END_X_ROTATION, Var::CAMERA_END_Y_ROTATION,
                              Var::CAMERA_END_Z_ROTATION};
    currentOffset = offset;
    // Started last because the routine places the camera through SetCamera, which reads the offset
    // filled above.
    openingCoroutine_ = startCoroutine(OpeningPlacement());
}

eng::Routine CameraControl::OpeningPlacement() {
    // The ball registers in the level's first-frame step, which may come after this one.
    co_await eng::WaitUntil{[] { return cameraSubjects::HaveBall(); }};
    UpdateZoomOffset(false);
    SetCamera();
    // Set only after the pose is applied; if no ball ever registers, the wait above does not end
    // and this line is not reached.
    placed_ = true;
}

void CameraControl::SetCamera() {
    GameLogic* logic = The::GameLogic.get();
    eng::Transform& t = transform();
    // Tested before the stadium show, so the big game's pose wins when both flags are set.
    if (logic && logic->bigGame && GameLogic::showBigGameNeeded) {
        // Heading towards the goal, pitch from the presentation point.
        const cameraSubjects::Pose start = cameraSubjects::BigGameCameraStartPoint();
        // The position must be set first, since lookAt turns the camera from where it stands.
        t.setPosition(start.position);
        t.lookAt(cameraSubjects::GoalPosition());
        const glm::vec3 own = t.eulerAngles();
        // For example, if lookAt gives (20, 35, 0) and the start pitch is 12, the result is (12,
        // 35, 0).
        t.setEulerAngles({start.euler.x, own.y, own.z});
    } else if (GameLogic::showStadiumNeeded) {
        const cameraSubjects::Pose start = cameraSubjects::CameraStartPoint();
        t.setPosition(start.position);
        t.setEulerAngles(start.euler);
    } else {
        // The rotation stays as authored: the stadium show ends on that same view.
        t.setPosition(cameraSubjects::BallPosition() + offset);
    }
}

bool CameraControl::IsGoalCamera() const {
    return framing::IsGoalCamera(framing::MatchFacts::Current());
}

// A handle can outlive its routine, so a non-empty one still has to be checked with the scheduler.
bool CameraControl::IsRunning(const eng::RoutineHandle& handle) const {
    return handle && eng::Scheduler::instance().isRunning(handle);
}

void CameraControl::lateUpdate() {
    // Following during a show would overwrite the pose the show has just written.
    if (!GameLogic::showStadiumNeeded && !IsShowRunning())
        Follow();
    UpdateFieldOfView();
}

void CameraControl::Follow() {
    GameLogic* logic = The::GameLogic.get();
    if (!logic)
        return;
    const float now = static_cast<float>(eng::Time::timeSinceLevelLoad());
    const float dt = eng::Time::deltaTime();
    eng::Transform& t = transform();
    // The delay counts from the last frame spent in Aim: with aimTime at 12.0 and a delay of 0.5,
    // trailing begins after 12.5.
    if (logic->GamePhase == Phase::Roll && now > aimTime + Var::BALL_FOLLOW_DELAY) {
        // The camera holds still for a moment after the kick, then trails the ball.
        targetPosition = cameraSubjects::BallPosition();
        const float m = goalDistanceMultiplier();
        // The factor stretches the smoothing time, so the camera lags more as the multiplier
        // grows: 0 gives 1.0 times smoothSpeed, 1 gives 1.5 times.
        t.setPosition(eng::math::smoothDamp(t.position(), targetPosition + currentOffset, velocity,
                                            smoothSpeed * (0.5f * m + 1.0f), eng::math::kInfinity,
                                            dt));
    }
    if (logic->GamePhase == Phase::Aim) {
        BaseControl* striker = cameraSubjects::Striker();
        if (striker && cameraSubjects::IsPlayerAiming()) {
            const eng::Transform& s = striker->transform();
            targetPosition =
                framing::AimLookPoint(s.position(), s.forward(), goalDistanceMultiplier());
            t.setPosition(eng::math::smoothDamp(t.position(), targetPosition + aimOffset, velocity,
                                                smoothSpeed, eng::math::kInfinity, dt));
        } else {
            targetPosition = cameraSubjects::BallPosition();
            // Uses the plain offset, not currentOffset as in Roll, with a smoothing time 1.7 times
            // longer than while aiming, so the drift back to the ball is gentler.
            t.setPosition(eng::math::smoothDamp(t.position(), targetPosition + offset, velocity,
                                                smoothSpeed * 1.7f, eng::math::kInfinity, dt));
        }
        // Refreshed on each Aim frame, aiming or not, so the hold after a kick starts from the
        // release.
        aimTime = now;
    }
}

void CameraControl::UpdateFieldOfView() {
    eng::Camera* cam = camera.get();
    if (!cam)
        return;
    // Unscaled time keeps the zoom at full pace in slow motion, while the position above follows
    // scaled time.
    cam->fieldOfView = framing::FieldOfViewStep(cam->fieldOfView, cameraSubjects::AimDrag(),
                                                goalDistanceMultiplier(),
                                                eng::Time::unscaledDeltaTime(), fowSpeed);
}

nlohmann::json CameraControl::Dump() const {
    const eng::Transform& t = transform();
    nlohmann::json sequences = nlohmann::json::array();
    const std::pair<const char*, const eng::RoutineHandle*> named[] = {
        {"opening", &openingCoroutine_},
        {"rotate", &rotateCoroutine},
        {"move", &moveCoroutine},
        {"strikerTurn", &strikerTurnCoroutine_},
        {"stadiumShow", &stadiumShowCoroutine_},
        {"bigGameShow", &bigGameShowCoroutine_},
        {"orbit", &rotateAroundCoroutine},
        {"luckyLadder", &luckyLadderCoroutine},
        {"closer", &closerCoroutine_},
        {"background", &backgroundFadeCoroutine}};
    // Several routines may run at once, so names are collected in a list, which stays an empty
    // array when none runs.
    for (const auto& [name, handle] : named) {
        if (IsRunning(*handle))
            sequences.push_back(name);
    }
    const eng::Camera* cam = camera.get();
    return {{"position", vec(t.position())},        {"euler", vec(t.eulerAngles())},
            {"fov", cam ? cam->fieldOfView : 0.0f}, {"target", vec(targetPosition)},
            {"zoomOffset", vec(zoomOffset)},        {"sequences", sequences},
            {"orbitTurned", orbitTurned_},          {"continueButton", continueShown_}};
}

}  // namespace striker

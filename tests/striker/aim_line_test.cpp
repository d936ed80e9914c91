// The aim line on the engine: who stands in the way colours it, and its points ease between the
// straight ground line and the predicted arc with its landing marker.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "../core/fixture.h"
#include "../support/scratch.h"
#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/data_folder.h"
#include "engine/render/line_renderer.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/actors/friendly_control.h"
#include "game/actors/landing_location_controller.h"
#include "game/actors/line_path_checker.h"
#include "game/actors/player_control.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/field/animated_obstacle.h"
#include "game/levels/tutorial_values.h"
#include "game/services/local_service.h"

namespace striker {
namespace {

// Builds a small match by hand, then drives the aim code directly: trigger callbacks for the
// colours, SetArcLine and SetStraightLine for the shape. The points ease from frame to frame, so a
// settled shape is checked after many draws. Point 0 is the far tip of the line and the last point
// is the end near the striker. In the line's own coordinates height is negative y: -0.5 is half a
// unit above the ground, and values below -1 are high in the air.
class AimLineTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::dataFolder::set(dir.path());
        LocalService::instance().reset();
        // The statics are reset before GameTime and the save data are set, since a later reset
        // could undo those values.
        GameLogic::ResetStatics();
        GameLogic::GameTime = 100.0f;  // a match under way: the controller starts none
        Var::saveData = SaveData{};
        Var::saveData.tutorialPassed = true;
        Var::saveData.match = Var::ARC_TUTORIAL;  // arcs are shot from here on
        Var::SHOW_TUTORIAL = false;
        world.create("ResourceManager")->addComponent<ResourceManager>();
        logic = world.create("GameLogic")->addComponent<GameLogic>();
        player = eng::instantiate(eng::Prefab{"PlayerControl"})->getComponent<PlayerControl>();
        landing = eng::instantiate(eng::Prefab{"LandingLocation"})
                      ->getComponent<LandingLocationController>();
        eng::GameObject* b = eng::instantiate(eng::Prefab{"Ball"});
        b->transform().setPosition({0, kBallHeight, 0});
        ball = b->getComponent<BallController>();
        striker = spawn("Friendly", {0, 0, 0})->getComponent<FriendlyControl>();
        // The striker is selected before the first frame runs, so the player's own update already
        // finds someone to aim from.
        player->selectedBlock = striker;
        frames(1);
        // Phase and playing flag are set after that first frame, so start-up code run by it cannot
        // overwrite them.
        logic->GamePhase = Phase::Aim;
        logic->playing = true;
        checker = player->linePathChecker.get();
        line = player->lineRenderer.get();
    }
    eng::GameObject* spawn(const char* name, glm::vec3 at) {
        eng::GameObject* go = eng::instantiate(eng::Prefab{name});
        go->transform().setPosition(at);
        return go;
    }
    // The result is dereferenced unchecked, so the object must already have a collider.
    eng::Collider& colliderOf(eng::GameObject* go) { return *go->getComponent<eng::Collider>(); }

    // Compares the number of colour keys and their red, green and blue exactly. Alpha and key
    // times are left out, so two gradients that differ just in those count as the same.
    static bool Same(const eng::math::Gradient& a, const eng::math::Gradient& b) {
        if (a.colorKeys.size() != b.colorKeys.size())
            return false;
        for (std::size_t i = 0; i < a.colorKeys.size(); ++i) {
            const auto& x = a.colorKeys[i].color;
            const auto& y = b.colorKeys[i].color;
            if (x.r != y.r || x.g != y.g || x.b != y.b)
                return false;
        }
        return true;
    }
    // One frame of the aim line at a pull's charge and elevation, as an aim frame draws it.
    void drawArc(float charge, float angle, int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            // Charge and angle are set after the frame and right before the draw, so nothing the
            // frame runs can change them in between.
            player->charge = charge;
            player->shootAngle = angle;
            player->SetArcLine(10.0f);
        }
    }
    // Leaves the charge as it was, so after drawArc the straight line uses the charge of that arc.
    void drawStraight(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            player->shootAngle = 0.0f;
            player->SetStraightLine(10.0f);
        }
    }

    static constexpr float kBallHeight = 0.5f;
    scratch::Dir dir{"aim-line"};
    // Borrowed pointers to components of scene objects, filled in by SetUp; the fixture never
    // deletes them.
    GameLogic* logic = nullptr;
    PlayerControl* player = nullptr;
    LandingLocationController* landing = nullptr;
    BallController* ball = nullptr;
    FriendlyControl* striker = nullptr;
    LinePathChecker* checker = nullptr;
    eng::LineRenderer* line = nullptr;
};

// Who stands on the ground path, by distance from the striker, and the colour the line takes.
struct PathCase {
    // Becomes the test's name suffix, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // The order here is the order in which the objects enter the checker.
    std::vector<std::pair<const char*, glm::vec3>> inPath;  // template, position
    const char* expected;                                   // "neutral", "friendly", "enemy"
};

// Distances are from the striker at the origin. In the tie both stand at sqrt(1 + 36), about 6.08,
// and the opponent enters first, so the teammate wins by rule and not by order. In the last row
// the soft block is nearer, at 3 against 8, yet the teammate sets the colour.
const PathCase kPathCases[] = {
    {"Empty", {}, "neutral"},
    {"TeammateOnly", {{"Friendly", {0, 0, 6}}}, "friendly"},
    {"OpponentOnly", {{"Enemy", {0, 0, 6}}}, "enemy"},
    {"TeammateNearer", {{"Friendly", {0, 0, 4}}, {"Enemy", {0, 0, 8}}}, "friendly"},
    {"OpponentNearer", {{"Enemy", {0, 0, 4}}, {"Friendly", {0, 0, 8}}}, "enemy"},
    {"EqualDistanceGoesToTheTeammate",
     {{"Enemy", {-1, 0, 6}}, {"Friendly", {1, 0, 6}}},
     "friendly"},
    {"PlayEndingBlockCountsAsAnOpponent", {{"Block", {0, 0, 3}}, {"Friendly", {0, 0, 8}}}, "enemy"},
    {"HarmlessBlockIsNoOne", {{"SoftBlock", {0, 0, 3}}, {"Friendly", {0, 0, 8}}}, "friendly"},
};

class PathColours : public AimLineTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathColours, TheNearestInTheWayColoursTheGroundLine) {
    checker->gameObject().setActive(true);
    for (const auto& [what, at] : GetParam().inPath) {
        eng::GameObject* go = nullptr;
        // Names containing "Block" are not templates: the obstacle is put together here, and just
        // the exact name "Block" gets outOfBounds, which makes it count as an opponent.
        if (std::string(what).find("Block") != std::string::npos) {
            go = world.create("MovingBlock");
            go->transform().setPosition(at);
            go->addComponent<eng::BoxCollider>();
            go->addComponent<AnimatedObstacle>()->outOfBounds = std::string(what) == "Block";
        } else {
            go = spawn(what, at);
        }
        // The callback is called by hand, so the result does not depend on the checker's shape or
        // on a physics step.
        checker->onTriggerEnter(colliderOf(go));
    }
    const std::string expected = GetParam().expected;
    // Anything other than "enemy" or "friendly" falls through to neutral, so a mistyped
    // expectation would be tested as neutral.
    const eng::math::Gradient& want = expected == "enemy"      ? player->enemyFloorGradient
                                      : expected == "friendly" ? player->friendlyFloorGradient
                                                               : player->neutralFloorGradient;
    EXPECT_TRUE(Same(player->floorGradient, want));
    // A fired, cancelled or short aim gives everyone back and forgets them.
    checker->ResetColors();
    EXPECT_TRUE(checker->enemiesInZone.empty());
    EXPECT_TRUE(checker->friendlyInZone.empty());
}

INSTANTIATE_TEST_SUITE_P(Striker, PathColours, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(AimLineTest, AnyOpponentWhereTheArcLandsTurnsTheMarkerRed) {
    landing->gameObject().setActive(true);
    eng::GameObject* mate = spawn("Friendly", {0, 0, 8});
    eng::GameObject* enemy = spawn("Enemy", {0, 0, 12});
    // Unlike on the ground line, distance plays no part here: one opponent inside outweighs the
    // teammate, whoever is nearer or came first.
    landing->onTriggerEnter(colliderOf(mate));
    EXPECT_TRUE(Same(player->airGradient, player->friendlyAirGradient));
    landing->onTriggerEnter(colliderOf(enemy));
    EXPECT_TRUE(Same(player->airGradient, player->enemyAirGradient));
    EXPECT_EQ(landing->spriteRenderer->color.r, landing->enemyColor.r);
    // The teammate is still inside, so the colour falls back to friendly and not to neutral; it
    // follows from who remains.
    landing->onTriggerExit(colliderOf(enemy));
    EXPECT_TRUE(Same(player->airGradient, player->friendlyAirGradient));
    landing->onTriggerExit(colliderOf(mate));
    EXPECT_TRUE(Same(player->airGradient, player->neutralAirGradient));
}

TEST_F(AimLineTest, TheMarkerShowsWhereTheArcComesDownAndHidesInTheGoalArea) {
    // Hiding a marker that is not shown changes nothing.
    landing->HideLandingLocation();
    EXPECT_FALSE(landing->gameObject().activeSelf());
    EXPECT_FALSE(landing->fadeOutCoroutine);

    // Just under the elevation the arc is shown from: the straight line, no marker.
    drawArc(0.9f, 19.9f, 60);
    EXPECT_FALSE(landing->gameObject().activeSelf());
    EXPECT_NEAR(line->getPosition(0).z, 23.5f, 0.05f);

    // From 20 degrees on the arc is drawn and the marker stands at its range.
    drawArc(0.9f, 20.0f, 60);
    EXPECT_TRUE(landing->gameObject().activeSelf());

    // At 45 degrees the range is |v|^2 / |g|; both ends of the arc are at the ball's height.
    drawArc(1.0f, 45.0f, 90);
    // Full charge gives the sum of both forces as an impulse, and impulse over mass is the launch
    // speed. The range is v * v * sin(2 * angle) / g, and at 45 degrees the sine is 1. This holds
    // because the arc starts and ends at the same height.
    const float v = (Var::SHOOT_FORCE + Var::SHOOT_FORCE_MIN) / ball->GetBallMass();
    const float range = v * v / std::abs(eng::Physics::gravity().y);
    const glm::vec3 marker = landing->transform().position();
    const glm::vec3 from = ball->transform().position();
    // Just x and z are compared, since the range is a distance along the ground and the marker's
    // height differs from the ball's.
    EXPECT_NEAR(glm::length(glm::vec2(marker.x - from.x, marker.z - from.z)), range, 1e-3f);
    EXPECT_NEAR(line->getPosition(0).y, -kBallHeight, 1e-3f);
    EXPECT_NEAR(line->getPosition(PlayerControl::kLinePoints - 1).y, -kBallHeight, 1e-3f);
    EXPECT_LT(line->getPosition(4).y, -1.0f) << "the middle of the arc is high above the ground";

    // A landing point in the goal area hides the marker while the arc is still drawn.
    eng::GameObject* area = world.create("GoalArea");
    area->tag = "goalArea";
    // The area is put where the marker stands now. The draws below repeat the same charge and
    // angle, so the arc still lands inside it.
    area->transform().setPosition(marker);
    // The area is a trigger, so it marks a zone without blocking anything.
    area->addComponent<eng::BoxCollider>()->setIsTrigger(true);
    drawArc(1.0f, 45.0f, 30);
    EXPECT_FALSE(landing->gameObject().activeSelf());
    EXPECT_LT(line->getPosition(4).y, -1.0f);
}

TEST_F(AimLineTest, FromArcBackToGroundThePointsMorphOverSeveralFrames) {
    drawArc(1.0f, 45.0f, 90);
    ASSERT_EQ(line->alignment, eng::LineAlignment::View);
    const float high = line->getPosition(4).y;
    int framesToFlat = 0;
    // View alignment means the line still faces the camera as an arc does; it changes once the
    // points are down. The limit of 300 frames ends the loop if that never happens.
    while (line->alignment == eng::LineAlignment::View && framesToFlat < 300) {
        drawStraight();
        ++framesToFlat;
        if (line->alignment == eng::LineAlignment::View) {
            // At rest the tip lies at y = -0.1, so below -0.15 it is still clearly raised. A line
            // that kept facing the camera after coming down would fail here.
            EXPECT_LT(line->getPosition(0).y, -0.15f)
                << "still facing the camera at frame " << framesToFlat;
        }
    }
    // More than three frames shows that the points ease down and do not jump.
    EXPECT_GT(framesToFlat, 3);
    EXPECT_LT(framesToFlat, 300);
    // A greater y is lower here: the middle goes from below -1 up towards -0.1.
    EXPECT_GT(line->getPosition(4).y, high) << "the middle came down";
    drawStraight(120);
    EXPECT_NEAR(line->getPosition(0).y, -0.1f, 1e-3f);
    EXPECT_NEAR(line->getPosition(PlayerControl::kLinePoints - 1).z, 1.0f, 1e-3f);
}

TEST_F(AimLineTest, TheTutorialDemoLoopDrivesTheLineWhileTheGameStandsStill) {
    TutorialValues* demo = player->tutorialAnimationValues.get();
    ASSERT_NE(demo, nullptr);
    Var::SHOW_TUTORIAL = true;
    // With game time stopped, the demo can move only if it runs on real time.
    eng::Time::setTimeScale(0.0f);  // the arc tutorial's freeze
    float shortest = 1e9f, longest = -1e9f;
    // One frame before the loop gives the demo values to draw from.
    frames(1);
    for (int i = 0; i < 240; ++i) {
        // The line is drawn from the values the loop reached by the end of the frame before.
        const float charge = demo->charge;
        frames(1);
        const float reach = line->getPosition(0).z;
        shortest = std::min(shortest, reach);
        longest = std::max(longest, reach);
        // The line starts one unit out, so the tip lies at charge + 1: a charge of 5 puts it at z
        // = 6.
        ASSERT_NEAR(reach, charge + 1.0f, 1e-4f);
    }
    EXPECT_GT(longest - shortest, 2.0f) << "the demonstration pulls and lets go";
    // Both are statics that outlive the test, so they are put back for the tests that follow.
    Var::SHOW_TUTORIAL = false;
    eng::Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace striker

// Shots into the goals, off the woodwork and through the goal targets, with real physics.
#include "engine/physics/physics.h"
#include "field_fixture.h"
#include "game/field/goal_controller.h"
#include "game/field/goal_pillar_controller.h"
#include "game/field/goal_script.h"
#include "game/field/target.h"

namespace striker {
namespace {

// Distance of either goal from the pitch centre along z. kAway has no z offset, so world positions
// from the trace can be compared with it directly.
constexpr float kGoalZ = 20.0f;

// Adds a pitch and goals to the field fixture. Tests place a goal, run a frame, set the state of
// play and then send a ball, reading the outcome from the trace and the game's state.
class GoalTest : public FieldTest {
  protected:
    // The ground has to come after the base SetUp, which loads the Game scene; a later load would
    // remove it again.
    void SetUp() override {
        FieldTest::SetUp();
        ground();
    }
    // The opponents' goal at the far end, or the player's own goal turned to face up the field.
    eng::GameObject* goal(bool ally = false) {
        const glm::quat turn = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
        eng::GameObject* g =
            ally ? spawn("Goal", {0, 0, -kGoalZ}, turn) : spawn("Goal", {0, 0, kGoalZ});
        // Set right after spawning, before the caller runs the first frame with this goal.
        g->getComponentInChildren<GoalController>()->isAlly = ally;
        return g;
    }
};

TEST_F(GoalTest, ShotIntoTheNetScoresExactlyOnceDuringAPlay) {
    goal();
    frames(1);
    live();
    // It starts 6 units short of the goal at 14 units per second, so it arrives in a little under
    // half a second.
    BallController* shot = ball({0, 0.3f, kGoalZ - 6}, {0, 0, 14});
    frames(120);  // into the net, then rattling about inside it
    // Reading the trace closes the file and starts a new one, but the fixture's seen map keeps
    // what was read. The sound and haptic checks below therefore still cover the whole shot.
    const auto ends = endings();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["phase"], "Goal");
    EXPECT_GT(ends[0]["pos"][2].get<float>(), kGoalZ);
    EXPECT_EQ(GameLogic::Score(), 1);
    EXPECT_EQ(Var::stage, 1);
    EXPECT_EQ(GameLogic::lastPlayerIndex, -1);
    EXPECT_EQ(countClip("collisonGoalNet"), 1);
    EXPECT_EQ(countClip("crowdCheer"), 1);
    const auto pulses = events("haptic");
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0]["strength"], "heavy");
    EXPECT_GT(shot->transform().position().z, kGoalZ);
}

TEST_F(GoalTest, BallInTheNetBetweenPlaysScoresNothing) {
    goal();
    frames(1);
    logic->GamePhase = Phase::UI;
    logic->playing = false;
    ball({0, 0.3f, kGoalZ - 6}, {0, 0, 14});
    frames(120);
    // Uses events() and not endings(), so even a report marked as ignored would fail the test.
    EXPECT_TRUE(events("endplay").empty());
    EXPECT_EQ(GameLogic::Score(), 0);
    EXPECT_EQ(Var::stage, 0);
}

TEST_F(GoalTest, OwnGoalIsOutOfBoundsLiveOrNotWithTheWhistleOnlyWhenLive) {
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "live" : "between plays");
        // Each round needs a clean scene and an empty event record, otherwise the first round's
        // whistle would be counted in the second. The pitch goes with the old scene and is built
        // anew.
        reload();
        ground();
        goal(true);
        frames(1);
        if (playing) {
            live();
        } else {
            logic->GamePhase = Phase::Roll;  // e.g. a kick still rolling after the clock
            logic->playing = false;
        }
        ball({0, 0.3f, -kGoalZ + 6}, {0, 0, -14});
        frames(120);
        // Reports marked as ignored are included, because between plays the contact must still be
        // reported. There may be several, and only the first is examined.
        const auto reports = events("endplay");
        ASSERT_GE(reports.size(), 1u);
        EXPECT_EQ(reports[0]["phase"], "OutOfBounds");
        EXPECT_LT(reports[0]["pos"][2].get<float>(), -kGoalZ);
        EXPECT_GE(countClip("collisionBounds"), 1);
        EXPECT_EQ(countClip("whistle"), playing ? 1 : 0);
        EXPECT_EQ(GameLogic::Score(), 0);
    }
}

TEST_F(GoalTest, ShotOffThePostOnlyBouncesAndAnyoneMayTakeTheRebound) {
    goal();
    frames(1);
    live();
    const float postX = -4.11f;
    // Gravity is off, so the ball keeps its height of 1 until it meets the post.
    BallController* shot = ball({postX, 1.0f, kGoalZ - 5}, {0, 0, 12}, true, false);
    // The teammate stands at x = 8, out of the ball's way, and serves only as the previous holder.
    // The bounce has to clear this reference, which is what opens the rebound to anyone.
    shot->previousController = character<RecordingTeammate>({8, 0, 0});
    frames(60);
    EXPECT_TRUE(events("endplay").empty());
    EXPECT_EQ(countClip("collisionGoalFrame"), 1);
    EXPECT_EQ(shot->previousController.get(), nullptr);
    EXPECT_LT(shot->transform().position().z, kGoalZ - 0.3f);  // stopped in front of the line
}

TEST_F(GoalTest, TheKeepersDiveRaySeesWhichSideOfTheGoalAShotHeadsFor) {
    goal();
    frames(2);  // the new colliders join the simulation
    // A keeper facing the field looks along -z, so negative x is on its right: the shot at x = -3
    // must find the right side.
    struct Case {
        float x;
        const char* side;  // as the keeper facing the field sees it
    } cases[] = {{-3.0f, "RightGoalieSide"}, {0.0f, "TopGoalieSide"}, {3.0f, "LeftGoalieSide"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        eng::RaycastHit hit;
        // The ray starts 10 units in front of the goal's position and reaches 10 beyond it.
        // Collide makes it report trigger colliders as well as solid ones.
        ASSERT_TRUE(eng::Physics::raycast(kAway + glm::vec3(c.x, 0.5f, kGoalZ - 10), {0, 0, 1},
                                          20.0f, 133120u, hit,
                                          eng::QueryTriggerInteraction::Collide));
        EXPECT_EQ(hit.collider->gameObject().tag, c.side);
    }
}

TEST_F(GoalTest, PostsTurnOnlyGoalkeepers) {
    eng::GameObject* g = goal();
    frames(1);
    auto* post = g->getComponentInChildren<GoalPillarController>();
    auto* keeper = character<RecordingGoalie>({0, 0, 0}, kGoalieLayer);
    auto* mate = character<RecordingTeammate>({0, 0, 0});
    // The handler is called directly with a made-up contact, and no frame runs afterwards, so it
    // does not matter that both characters stand on the same spot. They differ in type as well as
    // in layer.
    post->onCollisionEnter(contactWith(keeper->gameObject(), {}));
    post->onCollisionEnter(contactWith(mate->gameObject(), {}));
    EXPECT_EQ(keeper->turns, std::vector<std::string>{"forward"});
    EXPECT_TRUE(mate->turns.empty());
}

TEST_F(GoalTest, PlayerGoalIsSmallerAndSetBack) {
    eng::GameObject* g = goal(true);
    auto* script = g->getComponent<GoalScript>();
    ASSERT_NE(script->goal.get(), nullptr);
    ASSERT_NE(script->targetParent.get(), nullptr);
    ASSERT_NE(script->goalBackPoint.get(), nullptr);
    // Taken before the call, because the check below measures the shift that SetupPlayerGoal makes
    // along world z.
    const glm::vec3 before = script->goal->transform().position();
    script->SetupPlayerGoal();
    EXPECT_EQ(script->goal->transform().localScale(), glm::vec3(0.75f));
    EXPECT_NEAR(script->goal->transform().position().z - before.z, 2.0f, 1e-4f);
}

TEST_F(GoalTest, TheFirstTargetOfAPlayPaysAndTheOthersNothing) {
    eng::GameObject* g = goal();
    eng::GameObject* holder = g->getComponent<GoalScript>()->targetParent.get();
    // Parented to the goal's own holder, so the targets take their place from the goal.
    eng::instantiate(eng::TemplateCache::instance().get("TargetMiddleCenter3X"),
                     &holder->transform());
    frames(1);
    ASSERT_EQ(world.findObjectsOfType<Target>().size(), 3u);
    live();
    // Across the goal mouth at the targets' height, through all three.
    ball({-3.6f, 1.35f, kGoalZ + 0.15f}, {10, 0, 0}, true, false);
    frames(60);  // on into the net: the goal pays the targets hit as keys
    ASSERT_EQ(endings().size(), 1u);
    // One key although the ball's path crosses three targets: only the first hit of the play
    // counts.
    EXPECT_EQ(Var::saveData.keys, 1);
    // The goal has paid out the hit by now, so the count is back at zero, while targetCollected
    // still records that a target was taken.
    EXPECT_EQ(logic->targetsHitInStage, 0);
    EXPECT_TRUE(logic->targetCollected);
    // Only the target that paid is gone; the other two stay in the scene.
    EXPECT_EQ(world.findObjectsOfType<Target>().size(), 2u);
    EXPECT_EQ(countClip("collisionBounds"), 1);
}

}  // namespace
}  // namespace striker

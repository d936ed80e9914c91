// What each kind of obstacle does to a loose ball, a held ball and the characters touching it.
#include <optional>

#include "field_fixture.h"
#include "game/actors/player_control.h"
#include "game/field/animated_obstacle.h"
#include "game/field/field_obstacle.h"
#include "game/levels/level_generator.h"

namespace striker {
namespace {

// The first two values send the ball itself into the obstacle, the other four a character. Carrier
// and Striker both move with the ball; the Striker is also the player's selected block.
enum class Touch { LooseBall, HeldBall, Walker, Carrier, Striker, Goalie };

// One row of the table: which template is spawned, how it is altered, what touches it, and the
// three results to check. An empty string means no change or no effect.
struct Case {
    const char* obstacle;  // template
    const char* tweak;     // "", "outOfBounds", "outInAllCase", "layer15", "noPlayerEnter"
    Touch touch;
    const char* ends;  // phase the play ends with, "" when it goes on
    bool bounce;       // bounce sound
    const char* turn;  // what the character was told, "" for nothing
};

// Used for the trace text of a failing row. The switch has no default, so a compiler can warn when
// a new Touch value lacks a case; the last return covers values outside the enum.
const char* name(Touch t) {
    switch (t) {
        case Touch::LooseBall:
            return "loose ball";
        case Touch::HeldBall:
            return "held ball";
        case Touch::Walker:
            return "walker";
        case Touch::Carrier:
            return "carrier";
        case Touch::Striker:
            return "striker";
        case Touch::Goalie:
            return "goalie";
    }
    return "?";
}

class ObstacleRulesTest : public FieldTest {};

TEST_F(ObstacleRulesTest, EachObstacleKindAgainstEachKindOfContact) {
    // Neighbouring rows differ in one thing to pin down one rule. For example, layer 15 turns a
    // walker "back" instead of "forward" at a static block but changes nothing at a moving one,
    // and a carrier ends the play with "OutOfBounds" at the first and "Obstacle" at the second.
    const Case cases[] = {
        {"StaticBlock", "", Touch::LooseBall, "", true, ""},
        {"StaticBlock", "", Touch::HeldBall, "", false, ""},
        {"StaticBlock", "", Touch::Walker, "", false, "forward"},
        {"StaticBlock", "layer15", Touch::Walker, "", false, "back"},
        {"StaticBlock", "", Touch::Carrier, "OutOfBounds", false, ""},
        {"StaticBlock", "", Touch::Goalie, "", false, "inverse"},
        {"StaticBlock", "outOfBounds", Touch::LooseBall, "OutOfBounds", true, ""},
        {"StaticBlock", "outOfBounds", Touch::HeldBall, "", false, ""},
        {"BoundaryWall", "", Touch::LooseBall, "OutOfBounds", true, ""},
        {"BoundaryWall", "", Touch::HeldBall, "", false, ""},
        {"BoundaryWall", "outInAllCase", Touch::HeldBall, "OutOfBounds", true, ""},
        {"BoundaryWall", "", Touch::Walker, "", false, "forward"},
        {"BoundaryWall", "", Touch::Carrier, "", false, "forward"},
        {"BoundaryWall", "", Touch::Goalie, "", false, "inverse"},
        {"EndWall", "", Touch::LooseBall, "OutOfBounds", true, ""},
        {"EndWall", "", Touch::Walker, "", false, "back"},
        {"EndWall", "", Touch::Carrier, "", false, "back"},
        {"EndWall", "", Touch::Striker, "", false, "stopped"},
        {"MovingBlock", "", Touch::LooseBall, "", true, ""},
        {"MovingBlock", "", Touch::HeldBall, "", false, ""},
        {"MovingBlock", "", Touch::Walker, "", false, "inverse"},
        {"MovingBlock", "layer15", Touch::Walker, "", false, "inverse"},
        {"MovingBlock", "", Touch::Carrier, "Obstacle", false, ""},
        {"MovingBlock", "noPlayerEnter", Touch::Carrier, "", false, "inverse"},
        {"MovingBlock", "", Touch::Goalie, "", false, "inverse"},
        {"MovingBlock", "outOfBounds", Touch::LooseBall, "Obstacle", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.obstacle) + " " + c.tweak + " / " + name(c.touch));
        // Each row needs a new world, since the checks below count endings and sounds and would
        // otherwise pick up those of the row before.
        reload();
        eng::GameObject* obstacle = spawn(c.obstacle, {0, 0, 10});
        ASSERT_NE(obstacle, nullptr);
        const std::string tweak = c.tweak;
        if (tweak == "layer15")
            obstacle->setLayer(15);
        frames(1);  // first-frame steps (boundaries mark themselves out of bounds)
        // The flags are altered after the first frame, so that the obstacle's own first-frame
        // steps cannot overwrite them.
        if (tweak == "outOfBounds")
            obstacle->getComponent<Obstacle>()->outOfBounds = true;
        if (tweak == "outInAllCase")
            obstacle->getComponent<FieldObstacle>()->outInAllCase = true;
        if (tweak == "noPlayerEnter")
            obstacle->getComponent<AnimatedObstacle>()->outOfBoundOnPlayerEnter = false;
        live();

        const bool isBall = c.touch == Touch::LooseBall || c.touch == Touch::HeldBall;
        // The third argument is true just for the loose ball, so in the character rows the ball
        // exists but is not loose.
        BallController* theBall = ball({0, 0.25f, 8}, {}, c.touch == Touch::LooseBall, false);
        BaseControl* touched = nullptr;
        PlayerControl* player = world.create("Player")->addComponent<PlayerControl>();
        if (c.touch == Touch::Goalie) {
            auto* g = character<RecordingGoalie>({0, 0, 8}, kGoalieLayer);
            touched = g;
        } else if (!isBall) {
            auto* t = character<RecordingTeammate>({0, 0, 8});
            // The state is what separates a walker from a carrier; the ball object is set up the
            // same way for both.
            t->currentState = c.touch == Touch::Walker ? BaseControl::State::Move
                                                       : BaseControl::State::MoveWithBall;
            // Starts as true so that the "stopped" check further down proves the contact cleared
            // it.
            t->ableToMove = true;
            if (c.touch == Touch::Striker)
                player->selectedBlock = t;
            touched = t;
        }
        eng::GameObject& other = isBall ? theBall->gameObject() : touched->gameObject();
        // The contact is handed over directly, so the result does not depend on physics bringing
        // the two together. Calling through Obstacle lets one line serve all four templates.
        obstacle->getComponent<Obstacle>()->onCollisionEnter(contactWith(other, {0, 0.5f, 9}));
        // What the contact asked (the characters' own steps may turn them again later).
        std::vector<std::string> turns;
        // In the ball rows touched is null, both casts give null and turns stays empty.
        if (auto* t = dynamic_cast<RecordingTeammate*>(touched))
            turns = t->turns;
        if (auto* g = dynamic_cast<RecordingGoalie*>(touched))
            turns = g->turns;
        frames(2);

        const auto ends = endings();
        if (*c.ends) {
            // Exactly one ending is required. It must be an ASSERT, because the next lines index
            // the first entry.
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_EQ(ends[0]["phase"], c.ends);
            // The ending has to report the contact point passed in above, not the position of the
            // ball or the character.
            EXPECT_EQ(ends[0]["pos"], nlohmann::json::array({0.0, 0.5, 9.0}));
        } else {
            EXPECT_TRUE(ends.empty());
        }
        // Only whether the sound played is compared, not how often.
        EXPECT_EQ(countClip("collisionBounds") > 0, c.bounce);

        const std::string turn = c.turn;
        // "stopped" is no recorded turn but a marker for the striker at the end wall: it is told
        // nothing, yet goes idle, loses its ability to move and has its kick start trigger set.
        if (turn == "stopped") {
            EXPECT_TRUE(turns.empty());
            EXPECT_EQ(touched->currentState, BaseControl::State::Idle);
            EXPECT_FALSE(touched->ableToMove);
            EXPECT_TRUE(touched->kickStartTriggerSet);
            EXPECT_EQ(countClip("tension"), 1);
        } else if (turn.empty()) {
            EXPECT_TRUE(turns.empty());
        } else {
            // Comparing the whole list also fails a contact that gives the same order twice.
            EXPECT_EQ(turns, std::vector<std::string>{turn});
        }
        // Holds for the unaltered moving block row: when the carrier runs into it, the ball's
        // collider is switched off as well.
        if (c.touch == Touch::Carrier && std::string(c.ends) == "Obstacle") {
            EXPECT_FALSE(theBall->gameObject().getComponent<eng::Collider>()->enabled());
        }
    }
}

TEST_F(ObstacleRulesTest, WhistleFollowsOnlyWhileThePlayIsLive) {
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "live" : "between plays");
        reload();
        eng::GameObject* wall = spawn("BoundaryWall", {0, 0, 10});
        frames(1);
        live();
        // Set after live(), so the two rounds differ in this flag alone.
        logic->playing = playing;
        BallController* b = ball({0, 0.25f, 9});
        wall->getComponent<FieldObstacle>()->onCollisionEnter(contactWith(b->gameObject(), {}));
        frames(30);  // half a second: not yet
        EXPECT_EQ(countClip("whistle"), 0);
        // The whistle must fall between 30 and 50 frames after the contact, about 0.5 to 0.83 s.
        frames(20);
        EXPECT_EQ(countClip("whistle"), playing ? 1 : 0);
    }
}

TEST_F(ObstacleRulesTest, EndWallRegistersAsTheEndOfTheField) {
    eng::GameObject* wall = spawn("EndWall", {0, 0, 30});
    frames(1);
    ASSERT_NE(The::LevelGenerator.get(), nullptr);
    EXPECT_EQ(The::LevelGenerator->endOfField.get(), wall);
    // Nothing in the test sets this flag; the wall has done so itself by the end of its first
    // frame.
    EXPECT_TRUE(wall->getComponent<FieldObstacle>()->outOfBounds);
}

TEST_F(ObstacleRulesTest, StruckMovingBlockStopsAndRaisesTheBackBarrier) {
    eng::GameObject* barrier = world.create("BackCollider");
    // Starts inactive, so finding it active below can be put down to the contact.
    barrier->setActive(false);
    The::LevelGenerator->backCollider = barrier;
    eng::GameObject* block = spawn("MovingBlock", {0, 0, 10});
    frames(1);
    auto* mover = block->getComponent<AnimatedObstacle>();
    live();
    BallController* b = ball({0, 0.25f, 8});
    // Given a controller first, so that the null check below shows the contact cleared it.
    b->previousController = character<RecordingTeammate>({5, 0, 0});
    mover->onCollisionEnter(contactWith(b->gameObject(), {0, 0.5f, 9}));
    EXPECT_FALSE(mover->isMoving);
    EXPECT_TRUE(barrier->activeSelf());
    EXPECT_EQ(b->previousController.get(), nullptr);
    // The struck block stops, but a ball touching it does not end the play.
    EXPECT_TRUE(endings().empty());
}

}  // namespace
}  // namespace striker

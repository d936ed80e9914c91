// The shipped controllers and pose clips: names the game relies on, feet that stay on or above
// the ground in every state, and the goalkeeper's dives that move the body away from the root.
#include <algorithm>
#include <cmath>

#include "anim_fixture.h"
#include "engine/assets/template.h"

namespace {

// Each listed trigger must be a parameter of type Trigger and each listed state must exist. A
// controller may hold more than is listed, since the checks look up these names and leave the rest
// alone.
struct ControllerNames {
    const char* controller;
    std::vector<const char*> triggers;
    std::vector<const char*> states;
};

const std::vector<ControllerNames>& expectedNames() {
    static const std::vector<ControllerNames> names = {
        {"CharacterAnimator",
         {"run", "idle", "runFreeze", "kickStart", "kick", "goal", "tackle"},
         {"Idle", "Run", "DefeatIdle", "Victory_1", "Victory_2", "Victory_3", "Victory_4"}},
        {"GoalkeeperAnimator",
         {"idle", "stepLeft", "stepRight", "diveLeft", "diveRight", "catch", "idleAfterDive",
          "goal"},
         {"Idle", "DefeatIdle", "Victory_1", "Victory_2", "Victory_3", "Victory_4"}},
        {"FanAnimator",
         {"run", "idle"},
         {"Idle", "DefeatIdle", "Victory_1", "Victory_2", "Victory_3", "Victory_4"}},
        {"ScreenAnimator", {"Open", "Close"}, {"Open", "Close"}},
    };
    return names;
}

// Looked up in the asset database by clip name, apart from the controllers, so a clip that no
// state plays is still required to load.
const char* const kPoseClips[] = {
    "Idle",      "Run",           "RunFreeze",   "KickStart",  "Kick",       "Tackle",
    "Goal_1",    "Goal_2",        "Goal_3",      "Victory_1",  "Victory_2",  "Victory_3",
    "Victory_4", "DefeatIdle",    "StepLeft",    "StepRight",  "DiveLeft",   "DiveRight",
    "Catch",     "IdleAfterDive", "GoalieReady", "FanCheer_1", "FanCheer_2", "FanDefeat"};

class RigTest : public AnimTest {
  protected:
    // Returns null when the template is not found, cannot be instantiated or has no Animator on
    // its top object, so callers assert on the result before using it.
    eng::Animator* spawn(const char* templateName) {
        const eng::Template* t = eng::TemplateCache::instance().get(templateName);
        if (!t)
            return nullptr;
        eng::GameObject* go = eng::instantiate(t);
        return go ? go->getComponent<eng::Animator>() : nullptr;
    }
    static glm::vec3 at(eng::Animator* a, const char* bone) {
        return a->gameObject().transform().findDeep(bone)->position();
    }
};

}  // namespace

TEST_F(RigTest, ContentControllersAndClipsLoadClean) {
    auto& db = eng::AssetDatabase::instance();
    // Only errors that mention anim fail the test; errors about other content pass here.
    for (const std::string& e : db.errors())
        EXPECT_EQ(e.find("anim"), std::string::npos) << e;
    for (const auto& names : expectedNames()) {
        const auto* c = db.find<eng::AnimatorController>(names.controller);
        ASSERT_NE(c, nullptr) << names.controller;
        EXPECT_TRUE(c->compiled().errors.empty()) << c->name;
        for (const auto& s : c->states) {
            // ScreenAnimator's Idle is the one state allowed to have no clip.
            if (c->name != "ScreenAnimator" || s.name != "Idle") {
                EXPECT_NE(s.clip, nullptr) << c->name << "/" << s.name;
            }
        }
    }
    for (const char* clip : kPoseClips)
        EXPECT_NE(db.find<eng::AnimationClip>(clip), nullptr) << clip;
}

TEST_F(RigTest, ControllersUseTheGamesTriggerAndStateNames) {
    for (const auto& expected : expectedNames()) {
        const auto* c =
            eng::AssetDatabase::instance().find<eng::AnimatorController>(expected.controller);
        ASSERT_NE(c, nullptr) << expected.controller;
        for (const char* t : expected.triggers) {
            const int p = c->parameterIndex(t);
            // Stops the test because p becomes an unsigned index below, where -1 would turn into a
            // huge one.
            ASSERT_GE(p, 0) << expected.controller << " trigger " << t;
            EXPECT_EQ(c->parameters[static_cast<std::size_t>(p)].type,
                      eng::AnimatorParameterType::Trigger);
        }
        for (const char* s : expected.states)
            EXPECT_GE(c->stateIndex(s), 0) << expected.controller << " state " << s;
    }
    // Neither this pointer nor screen needs a null check: the loop above has asserted that both
    // controllers exist.
    const auto* character =
        eng::AssetDatabase::instance().find<eng::AnimatorController>("CharacterAnimator");
    EXPECT_GE(character->parameterIndex("goal_index"), 0);
    const auto* screen =
        eng::AssetDatabase::instance().find<eng::AnimatorController>("ScreenAnimator");
    ASSERT_TRUE(screen->clipLength("Close"));
    EXPECT_GT(*screen->clipLength("Close"), 0.05f);
    EXPECT_LE(*screen->clipLength("Close"), 0.24f);  // inside the screens' close time
}

TEST_F(RigTest, EveryStateKeepsTheFeetOnOrAboveTheGroundAndMovesTheBody) {
    for (const char* rig : {"CharacterRig", "GoalkeeperRig", "FanRig"}) {
        eng::Animator* a = spawn(rig);
        ASSERT_NE(a, nullptr) << rig;
        a->advance(0.0f);
        ASSERT_GE(a->channelCount(), 10u) << rig;  // every bone that moves
        // Limits grow with the rig: at a scale of 2 the feet may dip to -0.02 and some tracked
        // bone must move more than 0.06.
        const float scale = a->gameObject().transform().localScale().y;
        for (const auto& state : a->controller->states) {
            a->play(state.name);
            // Applies the first frame of the state just entered, so the start positions below are
            // not taken from the pose the previous state ended in.
            a->advance(0.0f);
            const glm::vec3 head0 = at(a, "Head"), hand0 = at(a, "HandR"), foot0 = at(a, "FootL");
            float moved = 0.0f, lowest = 1e9f;
            // A clip of 1 s at speed 2 plays for 0.5 s. The loop takes 61 steps of a sixtieth of
            // that, so it covers the whole state and one step more.
            const float length = a->currentStateLength() / state.speed;
            for (int i = 0; i <= 60; ++i) {
                a->advance(length / 60.0f);
                lowest = std::min({lowest, at(a, "FootL").y, at(a, "FootR").y});
                // Keeps the greatest distance from the first frame, not the distance at the end,
                // so a loop that returns to its starting pose still counts as moving.
                moved = std::max({moved, glm::distance(at(a, "Head"), head0),
                                  glm::distance(at(a, "HandR"), hand0),
                                  glm::distance(at(a, "FootL"), foot0)});
            }
            EXPECT_GE(lowest, -0.01f * scale) << rig << "/" << state.name;
            if (state.name != "RunFreeze") {  // a held pose
                EXPECT_GT(moved, 0.03f * scale) << rig << "/" << state.name;
            }
        }
        world.destroyImmediate(&a->gameObject());
    }
}

TEST_F(RigTest, CharacterTriggersDriveTheStatesTheGameExpects) {
    eng::Animator* a = spawn("CharacterRig");
    ASSERT_NE(a, nullptr);
    // Advances n frames at 30 a second: step(15) is half a second and step(30) a full one.
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i)
            a->advance(1.0f / 30.0f);
    };
    a->setTrigger("run");
    step(1);
    EXPECT_EQ(a->currentStateName(), "Run");
    a->resetTrigger("run");
    a->setTrigger("kickStart");
    step(15);
    EXPECT_EQ(a->currentStateName(), "KickStart");  // the wind-up is held
    a->setTrigger("kick");
    step(1);
    EXPECT_EQ(a->currentStateName(), "Kick");
    // No trigger is set here: Kick has to fall back to Idle by itself within a second.
    step(30);
    EXPECT_EQ(a->currentStateName(), "Idle");
    for (int goal = 1; goal <= 3; ++goal) {
        // The index is set before the trigger so that both are in place when the next advance
        // picks the goal state. From the second round on, the trigger fires while the previous
        // Goal state is still current, so that change has to work too.
        a->setInteger("goal_index", goal);
        a->setTrigger("goal");
        step(2);
        EXPECT_EQ(a->currentStateName(), "Goal_" + std::to_string(goal));
    }
    // There is no advance before the check: play has to change the current state at once.
    a->play("Victory_3", 0, 0.5f);
    EXPECT_EQ(a->currentStateName(), "Victory_3");
}

TEST_F(RigTest, GoalkeeperDivesCarryTheBodySidewaysAndLandWhereTheRootIsMoved) {
    // The sign folds both directions into one check: a left dive that ends at x = -2 gives -2 * -1
    // = 2, which passes the 1.5 limit.
    for (const auto& [trigger, side] : {std::pair{"diveLeft", -1.0f}, {"diveRight", 1.0f}}) {
        eng::Animator* a = spawn("GoalkeeperRig");
        ASSERT_NE(a, nullptr);
        eng::Transform* model = a->gameObject().transform().find("Model");
        a->setTrigger(trigger);
        // Waits by the fraction of the state played, so the test does not depend on the length of
        // the dive clip.
        while (a->normalizedTime() < 0.9f || a->isInTransition())
            a->advance(1.0f / 60.0f);
        EXPECT_GT(model->localPosition().x * side, 1.5f) << trigger;
        // The dive sequence moves the root under the body and puts the body back in place.
        const glm::vec3 body = model->position();
        // Moving the root carries its child along, which is why the body's position was read
        // first. With the root at 0 and the body at x = -2, the root goes to -2, the body is
        // dragged to -4, and the next line puts it back at -2.
        a->gameObject().transform().setPosition({body.x, 0, body.z});
        model->setPosition(body);
        a->setTrigger("idleAfterDive");
        a->advance(1.0f / 60.0f);
        EXPECT_EQ(a->currentStateName(), "IdleAfterDive");
        // The first frame of the new state must not make the body jump from where it landed.
        EXPECT_NEAR(glm::distance(model->position(), body), 0.0f, 1e-4f) << trigger;
        for (int i = 0; i < 90; ++i)
            a->advance(1.0f / 60.0f);
        EXPECT_EQ(a->currentStateName(), "Idle");
        world.destroyImmediate(&a->gameObject());
    }
}

TEST_F(RigTest, GoalkeeperCatchIsAJumpAndStepsDoNotCutADive) {
    eng::Animator* a = spawn("GoalkeeperRig");
    ASSERT_NE(a, nullptr);
    a->setTrigger("catch");
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        a->advance(1.0f / 60.0f);
        // The lower foot counts, so feet at 0.4 and 0.1 give 0.1 and a raised leg alone does not
        // pass for a jump.
        highest = std::max(highest, std::min(at(a, "FootL").y, at(a, "FootR").y));
        // Both triggers are set again after every frame, so each later advance of the catch has
        // them pending and must still not leave it.
        a->setTrigger("stepLeft");
        a->setTrigger("idle");
    }
    EXPECT_EQ(a->currentStateName(), "Catch");
    EXPECT_GT(highest, 0.25f);  // both feet off the ground
}

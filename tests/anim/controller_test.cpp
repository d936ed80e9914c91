// Controller behaviour: transitions by trigger, bool, int and exit time, any-state transitions,
// playing from a normalised time, scaled and unscaled time, crossfades and clip lengths.
#include <cstdio>
#include <fstream>
#include <functional>

#include "anim_fixture.h"
#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

using nlohmann::json;

namespace {

// Each clip holds Box at its own constant x (0, 2 or 4), so the box's position tells which clip is
// posing it. All transitions have duration 0 and therefore cut at once; blending is seen only
// where a test calls crossFade.
const eng::AnimatorController* machine() {
    auto clip = [](const char* name, float length, bool loop, float x) {
        return addAsset<eng::AnimationClip>(
            "AnimationClip", name,
            {{"length", length},
             {"loop", loop},
             {"tracks", {{{"path", "Box"}, {"property", "position"}, {"keys", {{0, x, 0, 0}}}}}}});
    };
    clip("ClipA", 1.0f, true, 0.0f);
    clip("ClipB", 0.5f, false, 2.0f);
    clip("ClipC", 1.0f, true, 4.0f);
    return addAsset<eng::AnimatorController>("AnimatorController", "Machine", json::parse(R"({
          "defaultState": "A",
          "parameters": [{"name": "go", "type": "Trigger"}, {"name": "fast", "type": "Bool"},
                         {"name": "level", "type": "Int"}],
          "states": [{"name": "A", "clip": "ClipA"}, {"name": "B", "clip": "ClipB"},
                     {"name": "C", "clip": "ClipC"}, {"name": "D"}],
          "transitions": [
            {"from": "A", "to": "B", "when": ["go"], "duration": 0},
            {"from": "B", "to": "A", "exitTime": 1.0, "duration": 0},
            {"from": "A", "to": "C", "when": ["fast"], "duration": 0},
            {"from": "C", "to": "A", "when": ["!fast"], "duration": 0},
            {"from": "Any", "to": "D", "when": [["level", "==", 3]], "duration": 0},
            {"from": "D", "to": "A", "when": [["level", "<", 3]], "duration": 0}]})"));
}

// One line of a scripted run: `act` is called once, then the animator advances `frames` times,
// then the current state must be `state`. The steps share one animator, so each begins with the
// parameters and the state the former left, and their order matters.
struct Step {
    const char* what;
    std::function<void(eng::Animator&)> act;
    int frames;  // of 0.1 s
    const char* state;
};

}  // namespace

// An advance takes at most one transition here: when "fast" is cleared with "go" still pending,
// the first advance stops in A and only the next one reaches B. The exit-time step runs two frames
// after the 0.4 s already spent in B, so it doesn't hang on rounding at exactly 0.5 s.
TEST_F(AnimTest, TransitionsFollowTriggersBoolsIntsAndExitTime) {
    eng::Animator* a = makeAnimated(machine());
    const std::vector<Step> steps = {
        {"starts in the default state", [](eng::Animator&) {}, 1, "A"},
        {"trigger", [](eng::Animator& x) { x.setTrigger("go"); }, 1, "B"},
        {"still inside the 0.5 s clip", [](eng::Animator&) {}, 4, "B"},
        {"exit time, trigger was consumed", [](eng::Animator&) {}, 2, "A"},
        {"bool true", [](eng::Animator& x) { x.setBool("fast", true); }, 1, "C"},
        {"pending trigger waits in a state without its transition",
         [](eng::Animator& x) { x.setTrigger("go"); }, 3, "C"},
        {"bool false back to A, where the pending trigger fires next",
         [](eng::Animator& x) { x.setBool("fast", false); }, 1, "A"},
        {"pending trigger", [](eng::Animator&) {}, 1, "B"},
        {"int from any state", [](eng::Animator& x) { x.setInteger("level", 3); }, 1, "D"},
        {"int below", [](eng::Animator& x) { x.setInteger("level", 2); }, 1, "A"},
        {"reset trigger clears it",
         [](eng::Animator& x) {
             x.setTrigger("go");
             x.resetTrigger("go");
         },
         3, "A"},
    };
    for (const Step& s : steps) {
        s.act(*a);
        for (int i = 0; i < s.frames; ++i)
            a->advance(0.1f);
        EXPECT_EQ(a->currentStateName(), s.state) << s.what;
    }
}

// The condition of the Any transition stays true while D plays. Were D entered again on each
// advance, its time would keep falling back to the start; instead the five advances after entry
// add up to 0.5.
TEST_F(AnimTest, AnyStateTransitionDoesNotRestartItsOwnState) {
    eng::Animator* a = makeAnimated(machine());
    a->setInteger("level", 3);
    a->advance(0.1f);
    ASSERT_EQ(a->currentStateName(), "D");
    for (int i = 0; i < 5; ++i)
        a->advance(0.1f);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);  // a state without a clip lasts 1 s
}

// The jump is visible straight after play, before any advance. Ten advances of 0.1 s in the 1 s
// clip then add 1 to the starting 0.25.
TEST_F(AnimTest, PlayJumpsToAStateFromANormalisedTime) {
    eng::Animator* a = makeAnimated(machine());
    a->setBool("fast", true);  // keeps C from returning to A
    a->play("C", 0, 0.25f);
    EXPECT_EQ(a->currentStateName(), "C");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    for (int i = 0; i < 10; ++i)
        a->advance(0.1f);
    // Looping states keep counting past 1.
    EXPECT_NEAR(a->normalizedTime(), 1.25f, 1e-4f);
    EXPECT_NEAR(a->gameObject().transform().find("Box")->localPosition().x, 4.0f, 1e-5f);

    // An unknown state name logs an error and leaves the current state playing.
    a->play("Nowhere");
    EXPECT_EQ(a->currentStateName(), "C");
    EXPECT_TRUE(eng::log::contains("no state 'Nowhere'", eng::log::Level::Error));
}

TEST_F(AnimTest, ScaledAnimatorsStopAtTimeScaleZeroAndUnscaledOnesRunOn) {
    const auto* c = machine();
    eng::Animator* scaled = makeAnimated(c, "Scaled");
    eng::Animator* unscaled = makeAnimated(c, "Unscaled");
    unscaled->unscaledTime = true;
    frames(1, 0.1);  // both start
    eng::Time::setTimeScale(0.0f);
    frames(5, 0.1);
    EXPECT_NEAR(scaled->normalizedTime(), 0.1f, 1e-4f);
    EXPECT_NEAR(unscaled->normalizedTime(), 0.6f, 1e-4f);
    eng::Time::setTimeScale(0.5f);
    frames(2, 0.1);
    EXPECT_NEAR(scaled->normalizedTime(), 0.2f, 1e-4f);
    EXPECT_NEAR(unscaled->normalizedTime(), 0.8f, 1e-4f);
}

TEST_F(AnimTest, CrossfadeBlendsFromThePoseItLeftAndStatesWithoutClipsRestoreRest) {
    eng::Animator* a = makeAnimated(machine());
    eng::Transform* box = a->gameObject().transform().find("Box");
    // Must come before the first advance, which already moves the box to ClipA's x of 0; the 7 is
    // what state D has to bring back at the end.
    box->setLocalPosition({7, 0, 0});  // the rest pose
    a->advance(0.1f);
    EXPECT_FLOAT_EQ(box->localPosition().x, 0.0f);
    // Keeps C from returning to A during the fade. It also arms the instant transition from A to
    // C, so crossFade has to be called before the next advance for a blend to be seen.
    a->setBool("fast", true);
    a->crossFade("C", 0.4f);
    a->advance(0.2f);
    EXPECT_NEAR(box->localPosition().x, 2.0f, 1e-4f);  // halfway from 0 to 4
    EXPECT_TRUE(a->isInTransition());
    a->advance(0.2f);
    EXPECT_NEAR(box->localPosition().x, 4.0f, 1e-4f);
    EXPECT_FALSE(a->isInTransition());
    // D has no clip, so the box goes back to 7 instead of keeping the 4 that ClipC left.
    a->setInteger("level", 3);
    a->advance(0.1f);
    EXPECT_EQ(a->currentStateName(), "D");
    EXPECT_FLOAT_EQ(box->localPosition().x, 7.0f);
}

// A clip is looked up by its own name, not by its state's, and an unknown name gives an empty
// result. The state length follows play at once, without an advance.
TEST_F(AnimTest, ClipLengthsByName) {
    eng::Animator* a = makeAnimated(machine());
    ASSERT_TRUE(a->clipLength("ClipB"));
    EXPECT_FLOAT_EQ(*a->clipLength("ClipB"), 0.5f);
    EXPECT_FALSE(a->clipLength("Close"));
    a->play("B");
    EXPECT_FLOAT_EQ(a->currentStateLength(), 0.5f);
}

TEST_F(AnimTest, SystemComesWithTheFirstAnimatorAndReturnsAfterShutdown) {
    EXPECT_EQ(eng::AnimationSystem::existing(), nullptr);
    eng::Animator* a = makeAnimated(machine());
    ASSERT_NE(eng::AnimationSystem::existing(), nullptr);
    frames(3, 0.1);
    EXPECT_NEAR(a->normalizedTime(), 0.3f, 1e-4f);
    // The first animator is not touched after this. The count of 1 below shows that the new system
    // doesn't carry it over.
    eng::Engine::instance().shutdown();
    EXPECT_EQ(eng::AnimationSystem::existing(), nullptr);
    eng::Animator* b = makeAnimated(machine());
    EXPECT_EQ(eng::AnimationSystem::instance().animatorCount(), 1u);
    frames(2, 0.1);
    EXPECT_NEAR(b->normalizedTime(), 0.2f, 1e-4f);
}

// Switching the object off and on returns the animator to its default state and its parameters to
// their defaults, already before the next frame. The count is read two frames after the destroy,
// so removal need not be immediate.
TEST_F(AnimTest, ReactivationStartsAfreshAndRemovedAnimatorsAreDropped) {
    eng::Animator* a = makeAnimated(machine());
    a->setBool("fast", true);
    frames(2, 0.1);
    ASSERT_EQ(a->currentStateName(), "C");
    a->gameObject().setActive(false);
    frames(2, 0.1);
    a->gameObject().setActive(true);
    EXPECT_EQ(a->currentStateName(), "A");
    EXPECT_FALSE(a->getBool("fast"));
    world.destroy(&a->gameObject());
    frames(2, 0.1);
    EXPECT_EQ(eng::AnimationSystem::instance().animatorCount(), 0u);
}

// Exactly two lines are expected, one for the trigger and one for the change to B. Neither setting
// "level" nor starting in A writes a line, and the parameters listed with the state leave the
// trigger out.
TEST_F(AnimTest, TriggersAndStateChangesAreTraced) {
    const std::string path = ::testing::TempDir() + "anim_trace.jsonl";
    ASSERT_TRUE(eng::trace::open(path));
    eng::Animator* a = makeAnimated(machine(), "Striker");
    a->setInteger("level", 1);
    a->setTrigger("go");
    a->setTrigger("go");  // already set: nothing new
    frames(1, 0.1);
    // Closed before reading, so that the file is complete.
    eng::trace::close();
    std::ifstream in(path);
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "anim");
    EXPECT_EQ(lines[0]["who"], "Striker");
    EXPECT_EQ(lines[0]["trigger"], "go");
    EXPECT_EQ(lines[1]["state"], "B");
    EXPECT_EQ(lines[1]["params"], json({{"fast", false}, {"level", 1}}));
    std::remove(path.c_str());
}

// Both faults pass decoding and are found when the controller is compiled: an unknown target state
// and an undeclared parameter. With "go" set the animator still stays in A, so neither transition
// survives in part.
TEST_F(AnimTest, BrokenControllerPartsAreReportedAndLeftOut) {
    std::vector<std::string> errors;
    const auto* c = addAsset<eng::AnimatorController>(
        "AnimatorController", "Broken",
        json::parse(R"({"parameters": [{"name": "go", "type": "Trigger"}],
                        "states": [{"name": "A"}, {"name": "B"}],
                        "transitions": [{"from": "A", "to": "Nowhere", "when": ["go"]},
                                        {"from": "A", "to": "B", "when": ["gone"]}]})"),
        &errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(c->compiled().errors.size(), 2u);
    eng::Animator* a = makeAnimated(c);
    a->setTrigger("go");
    a->setTrigger("missing");
    a->advance(0.1f);
    EXPECT_EQ(a->currentStateName(), "A");
    EXPECT_TRUE(eng::log::contains("no trigger parameter 'missing'", eng::log::Level::Warning));
}

// Here the fault is found while decoding, unlike an unknown name. If only the bad condition were
// dropped, the transition would have none left and could lead to B on the first advance.
TEST_F(AnimTest, UnreadableConditionNeverLeavesAnUnconditionalTransition) {
    std::vector<std::string> errors;
    const auto* c = addAsset<eng::AnimatorController>(
        "AnimatorController", "BadOperator",
        json::parse(R"({"parameters": [{"name": "level", "type": "Int"}],
                        "states": [{"name": "A"}, {"name": "B"}],
                        "transitions": [{"from": "A", "to": "B", "when": [["level", "~", 1]]}]})"),
        &errors);
    EXPECT_EQ(errors.size(), 1u);
    eng::Animator* a = makeAnimated(c);
    a->advance(0.1f);
    EXPECT_EQ(a->currentStateName(), "A");
}

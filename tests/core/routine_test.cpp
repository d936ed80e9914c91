/*
 * Checks how coroutines wait, nest and stop under the engine's scheduler. Host offers small
 * routines that append a marker to its seen list when they pass a point of interest, and the tests
 * start them, step frames of 1/60 s and inspect the markers. A started routine runs at once up to
 * its first wait, and later frames resume it. A routine belongs to the component that started it,
 * so deactivating or destroying that owner ends it.
 */
#include "engine/core/component.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "fixture.h"

namespace {

class Host : public eng::Component {
  public:
    std::vector<std::string> seen;

    eng::Routine scaled(float s) {
        seen.push_back("scaled-begin");
        co_await eng::WaitForSeconds{s};
        seen.push_back("scaled-end");
    }
    eng::Routine realtime(float s) {
        co_await eng::WaitForSecondsRealtime{s};
        seen.push_back("real-end");
    }
    eng::Routine inner() {
        seen.push_back("inner-begin");
        co_await eng::NextFrame{};
        co_await eng::NextFrame{};
        seen.push_back("inner-end");
    }
    // Waiting on inner directly runs it as part of this routine, so its first marker appears as
    // soon as outer is started.
    eng::Routine outer() {
        co_await inner();
        seen.push_back("outer-end");
    }
    eng::Routine frameEnd() {
        co_await eng::EndOfFrame{};
        seen.push_back("end-of-frame");
    }
    // The flag is held by reference and read again on later frames, so it must outlive the
    // routine.
    eng::Routine until(bool& flag) {
        co_await eng::WaitUntil{[&flag] { return flag; }};
        seen.push_back("until");
    }
    eng::Routine waitFor(eng::RoutineHandle other) {
        co_await other;
        seen.push_back("after-other");
    }
    eng::Routine stopsItself() {
        co_await eng::NextFrame{};
        // Stopping from inside does not cut the running code short: it carries on to its next wait
        // and is not resumed from there, so the last marker is not written.
        stopAllCoroutines();
        co_await eng::NextFrame{};
        seen.push_back("never");
    }
};

class RoutineTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = world.create("Host")->addComponent<Host>();
    }
    Host* host = nullptr;
    // Counts from 1 and always runs at least one frame, even when the marker is already there. It
    // returns -1 when the limit passes without the marker.
    int framesUntil(const std::string& event, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (std::find(host->seen.begin(), host->seen.end(), event) != host->seen.end())
                return i;
        }
        return -1;
    }
};

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealWaitsDoNot) {
    struct Case {
        float scale;
        int scaledFrames;  // frames of 1/60 s until a 0.5 s scaled wait ends (-1: never)
    };
    for (const Case c : {Case{1.0f, 30}, Case{0.2f, 150}, Case{0.0f, -1}}) {
        SCOPED_TRACE(c.scale);
        // The reset destroys the host along with the rest of the world, so the old pointer must be
        // replaced before the next case.
        reset();
        host = world.create("Host")->addComponent<Host>();
        eng::Time::setTimeScale(c.scale);
        host->startCoroutine(host->scaled(0.5f));
        host->startCoroutine(host->realtime(0.5f));
        EXPECT_EQ(host->seen.front(), "scaled-begin");  // runs at once up to its first wait
        const int real = framesUntil("real-end");
        EXPECT_NEAR(real, 30, 1);
        const int scaled = framesUntil("scaled-end", 300);
        if (c.scaledFrames < 0) {
            EXPECT_EQ(scaled, -1);
        } else {
            // The second count starts where the first ended. At scale 0.2 that is 30 + 120 = 150
            // frames. At scale 1 the scaled wait is already over, so the second count is 1 and the
            // sum 31 stays within the tolerance.
            EXPECT_NEAR(real + scaled, c.scaledFrames, 1);
        }
    }
}

TEST_F(RoutineTest, NestedRoutinesAndEndOfFrame) {
    host->startCoroutine(host->outer());
    host->startCoroutine(host->frameEnd());
    EXPECT_EQ(host->seen, (std::vector<std::string>{"inner-begin"}));
    frames(1);
    // End of frame comes within the first frame, while the nested routine has written nothing new.
    // Its two waits are over only in the third frame, and outer then finishes in that same frame.
    EXPECT_EQ(host->seen, (std::vector<std::string>{"inner-begin", "end-of-frame"}));
    frames(1);
    EXPECT_EQ(host->seen.back(), "end-of-frame");  // one frame wait still to go
    frames(1);
    EXPECT_EQ(host->seen.back(), "outer-end");
    EXPECT_EQ(eng::Scheduler::instance().runningCount(), 0u);
}

TEST_F(RoutineTest, ConditionsAndWaitingForAnotherRoutine) {
    bool flag = false;
    eng::RoutineHandle h = host->startCoroutine(host->until(flag));
    host->startCoroutine(host->waitFor(h));
    frames(5);
    EXPECT_TRUE(host->seen.empty());
    EXPECT_TRUE(eng::Scheduler::instance().isRunning(h));
    flag = true;
    // Two frames leave room for the waiting routine to notice, one frame later if need be, that
    // the other has ended.
    frames(2);
    EXPECT_EQ(host->seen, (std::vector<std::string>{"until", "after-other"}));
    EXPECT_FALSE(eng::Scheduler::instance().isRunning(h));
}

TEST_F(RoutineTest, StopsByHandleOnDeactivationAndFromInside) {
    eng::RoutineHandle h = host->startCoroutine(host->scaled(0.1f));
    host->stopCoroutine(h);
    EXPECT_FALSE(h);
    host->startCoroutine(host->outer());
    host->gameObject().setActive(false);
    // Switching the object back on does not revive the routine that was stopped, so inner-end must
    // not appear later.
    host->gameObject().setActive(true);
    host->startCoroutine(host->stopsItself());
    // One second is ten times the 0.1 s wait, so a routine that had survived its stop would have
    // left its end marker by now.
    frames(60);
    EXPECT_EQ(host->seen, (std::vector<std::string>{"scaled-begin", "inner-begin"}));
    EXPECT_EQ(eng::Scheduler::instance().runningCount(), 0u);
}

TEST_F(RoutineTest, RemovedOwnerStopsItsRoutinesAndHostRoutinesOutliveCallers) {
    eng::GameObject* caller = world.create("Caller");
    auto* callerHost = caller->addComponent<Host>();
    callerHost->startCoroutine(callerHost->scaled(0.1f));
    // Started on the long-lived host, it survives the caller.
    host->startCoroutine(host->scaled(0.1f));
    eng::destroy(caller);
    // Thirty frames are half a second, enough for the 0.1 s wait on the host to end. The count of
    // zero below shows that the caller's routine went away with its owner.
    frames(30);
    EXPECT_EQ(host->seen.back(), "scaled-end");
    EXPECT_EQ(eng::Scheduler::instance().runningCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    host->gameObject().setActive(false);
    // The failed start yields an empty handle and an error entry in the log, so callers can test
    // the handle.
    EXPECT_FALSE(host->startCoroutine(host->scaled(1.0f)));
    EXPECT_TRUE(eng::log::contains("couldn't be started", eng::log::Level::Error));
}

}  // namespace

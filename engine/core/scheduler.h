#pragma once
// Runs the timed sequences: each frame it resumes every routine whose wait is over, innermost
// nested routine first. Stopping is safe at any time, even from inside the routine being stopped.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class Scheduler {
  public:
    static Scheduler& instance();

    // Runs the routine up to its first wait. An owner's routines stop with it.
    RoutineHandle start(Routine routine, Handle owner = {});
    void stop(RoutineHandle handle);
    void stopOwnedBy(Handle owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    // Resumes routines waiting on anything but the end of the frame.
    void tick();
    // Resumes routines waiting for the end of the frame.
    void tickEndOfFrame();
    // Drops every routine (engine shutdown, tests).
    void clear();

  private:
    struct Running {
        std::uint64_t id;
        Routine::Handle root;
        Handle owner;
        bool hasOwner;
        bool stopped;
    };

    void run(bool endOfFrame);
    // Resumes the innermost routine of a chain when its wait is over; true when the root ended.
    bool advance(Routine::Handle h, bool endOfFrame);
    bool waitOver(const Routine::promise_type& p, bool endOfFrame) const;
    void sweep();
    const Running* find(std::uint64_t id) const;

    std::vector<Running> running_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace eng

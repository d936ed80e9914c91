/*
 * Owns the root coroutine frames and resumes them in two passes, one for ordinary waits and one
 * for the end of the frame. A routine records its wait in its promise; a pass tests that wait and
 * resumes the innermost routine of the chain. Stopping just marks an entry, and sweep() destroys
 * marked frames once depth_ shows that no routine is executing.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace eng {

namespace detail {
double scaledNow() {
    return Time::time();
}
double realNow() {
    return Time::unscaledTime();
}
std::uint64_t frameNow() {
    return Time::frameCount();
}
bool startChild(Routine::Handle child) {
    // A routine is created suspended, so this first resume runs its body up to its first wait or
    // its end.
    child.resume();
    return !child.done();
}
}  // namespace detail

Scheduler& Scheduler::instance() {
    static Scheduler s;
    return s;
}

RoutineHandle Scheduler::start(Routine routine, Handle owner) {
    Routine::Handle h = routine.release();
    if (!h)
        return {};
    const std::uint64_t id = nextId_++;
    // Listed before it first runs, so that it can already be found and stopped from inside its own
    // body. A default owner handle means no owner.
    running_.push_back({id, h, owner, owner.index != UINT32_MAX, false});
    ++depth_;
    h.resume();
    --depth_;
    // The vector may have grown while the routine ran; find the entry again by id.
    if (h.done()) {
        stop({id});
        sweep();
        return {};
    }
    return {id};
}

const Scheduler::Running* Scheduler::find(std::uint64_t id) const {
    // Binary search works because ids only grow, new entries go at the back and erasing keeps
    // their order.
    auto it = std::lower_bound(running_.begin(), running_.end(), id,
                               [](const Running& r, std::uint64_t v) { return r.id < v; });
    return it != running_.end() && it->id == id ? &*it : nullptr;
}

void Scheduler::stop(RoutineHandle handle) {
    if (const Running* r = find(handle.id))
        const_cast<Running*>(r)->stopped = true;
    sweep();
}

void Scheduler::stopOwnedBy(Handle owner) {
    for (Running& r : running_) {
        if (r.hasOwner && r.owner == owner)
            r.stopped = true;
    }
    sweep();
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    const Running* r = find(handle.id);
    return r && !r->stopped;
}

std::size_t Scheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(),
                                                  [](const Running& r) { return !r.stopped; }));
}

bool Scheduler::waitOver(const Routine::promise_type& p, bool endOfFrame) const {
    using K = Routine::WaitKind;
    if (endOfFrame)
        return p.wait == K::EndOfFrame;
    switch (p.wait) {
        case K::None:
            return true;
        case K::Scaled:
            return Time::time() >= p.until;
        case K::Realtime:
            return Time::unscaledTime() >= p.until;
        // Strictly greater: a wait issued in frame 10 is not over until the count reaches 11, even
        // if another pass runs in frame 10.
        case K::NextFrame:
            return Time::frameCount() > p.frame;
        case K::EndOfFrame:
            return false;
        // An empty condition never ends this wait, whereas it ends a WaitWhile at once.
        case K::Until:
            return p.condition && p.condition();
        case K::While:
            return !p.condition || !p.condition();
        // Finished, stopped and empty handles all count as not running, so the wait ends for each
        // of them.
        case K::Other:
            return !isRunning(p.other);
        case K::Child:
            return false;
    }
    return false;
}

// If A awaits B and B awaits C, C is resumed first. When C ends, B resumes in the same call; if B
// then waits again, A stays suspended.
bool Scheduler::advance(Routine::Handle h, bool endOfFrame) {
    Routine::promise_type& p = h.promise();
    if (p.wait == Routine::WaitKind::Child) {
        if (!advance(p.child, endOfFrame))
            return false;
        // The nested routine ended: its parent carries on in the same frame.
        p.child.destroy();
        // Cleared before resuming, because the parent may store a new child and its promise
        // destroys whatever child it still holds.
        p.child = {};
        p.wait = Routine::WaitKind::None;
    } else if (!waitOver(p, endOfFrame)) {
        return false;
    }
    h.resume();
    return h.done();
}

void Scheduler::run(bool endOfFrame) {
    ++depth_;
    // Routines started during this pass wait for the next one.
    const std::uint64_t lastId = nextId_;
    // Goes by index and copies id and root first, since a resumed routine may start others and
    // make the vector reallocate.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (running_[i].stopped || running_[i].id >= lastId)
            continue;
        const std::uint64_t id = running_[i].id;
        Routine::Handle root = running_[i].root;
        if (advance(root, endOfFrame)) {
            // Index may have moved if the vector grew; stop by id.
            if (const Running* r = find(id))
                const_cast<Running*>(r)->stopped = true;
        }
    }
    --depth_;
    sweep();
}

void Scheduler::tick() {
    run(false);
}
void Scheduler::tickEndOfFrame() {
    run(true);
}

void Scheduler::sweep() {
    // Frames are destroyed only when no routine is executing, since a routine may stop itself.
    if (depth_ > 0)
        return;
    std::vector<Routine::Handle> dead;
    std::erase_if(running_, [&](const Running& r) {
        if (r.stopped)
            dead.push_back(r.root);
        return r.stopped;
    });
    // Destroyed after the list is consistent again, as destructors of a routine's locals may call
    // back into the scheduler. A nested routine goes with its parent's promise.
    for (Routine::Handle h : dead)
        h.destroy();
}

void Scheduler::clear() {
    for (Running& r : running_)
        r.stopped = true;
    const int depth = depth_;
    // Forces the sweep even during a pass, so this must not be called from inside a routine: its
    // own frame would be destroyed while it runs.
    depth_ = 0;
    sweep();
    depth_ = depth;
}

}  // namespace eng

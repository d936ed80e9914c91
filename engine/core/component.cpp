/*
 * Passes a component's enable changes to the world and its routines to the scheduler, and reads
 * name, tag and transform from the owning object. Those three reads need an attached component.
 * Routines are started under the component's handle, which lets them be stopped together.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name;
}
const std::string& Component::tag() const {
    return owner_->tag;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy() &&
           !owner_->isDestroyed();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The new flag is already stored, so without an awakened component on an active object it is
    // just remembered.
    if (!owner_ || !awakened_ || !owner_->activeInHierarchy())
        return;
    if (enabled) {
        owner_->world_.enableComponent(*this);
    } else {
        owner_->world_.disableComponent(*this);
    }
}

RoutineHandle Component::startCoroutine(Routine routine) {
    // A disabled component on an active object may still start a routine; an inactive object
    // refuses.
    if (!isActiveAndEnabled() && !(owner_ && owner_->activeInHierarchy())) {
        log::error("Coroutine couldn't be started because '", name(), "' is inactive");
        return {};
    }
    return Scheduler::instance().start(std::move(routine), handle());
}

void Component::stopCoroutine(RoutineHandle& handle) {
    Scheduler::instance().stop(handle);
    handle = {};
}

void Component::stopAllCoroutines() {
    Scheduler::instance().stopOwnedBy(handle());
}

}  // namespace eng

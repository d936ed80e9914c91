/*
 * Measures the average frame rate between a start and a stop call, keeping everything in static
 * fields; a stop without a start changes nothing.
 */
#include "game/ui/secret_menu.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace striker {

void SecretMenu::StartFpsCount() {
    counting_ = true;
    startedAt_ = eng::Time::unscaledTime();
    startFrame_ = eng::Time::frameCount();
}

void SecretMenu::StopFpsCount() {
    if (!counting_)
        return;
    counting_ = false;
    frames_ = static_cast<int>(eng::Time::frameCount() - startFrame_);
    const double seconds = eng::Time::unscaledTime() - startedAt_;
    // Guards the division when both calls read the same time.
    if (seconds > 0)
        eng::log::debug("Play ran at ", frames_ / seconds, " frames per second");
}

void SecretMenu::Click() {}

int SecretMenu::framesCounted() {
    return frames_;
}

}  // namespace striker

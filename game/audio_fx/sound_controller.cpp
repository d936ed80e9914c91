#include "game/audio_fx/sound_controller.h"

#include "engine/assets/reflect.h"
#include "engine/core/trace.h"
#include "game/core/the.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<SoundController>("SoundController")
        .field("ambient", &SoundController::ambient)
        .field("collisionBounds", &SoundController::collisionBounds)
        .field("collisonGoalNet", &SoundController::collisonGoalNet)
        .field("collisionGoalFrame", &SoundController::collisionGoalFrame)
        .field("whistle", &SoundController::whistle)
        .field("tension", &SoundController::tension)
        .field("crowdCheer", &SoundController::crowdCheer);
}

void SoundController::awake() {
    The::SoundController = this;
}

void SoundController::PlaySound(const std::string& clip, float) {
    if (clip.empty())
        return;
    eng::trace::write("sound", {{"clip", clip}});
}

}  // namespace striker

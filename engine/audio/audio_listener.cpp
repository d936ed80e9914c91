/*
 * Keeps a listener registered with the AudioSystem while it is enabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/assets/reflect.h"
#include "engine/audio/audio_system.h"

namespace eng {
namespace {
[[maybe_unused]] const bool registered = reflect<AudioListener>("AudioListener");
}

void AudioListener::onEnable() {
    AudioSystem::instance().addListener(this);
}

void AudioListener::onDisable() {
    // existing() may give null, and then there is nothing to leave.
    if (AudioSystem* s = AudioSystem::existing())
        s->removeListener(this);
}

}  // namespace eng

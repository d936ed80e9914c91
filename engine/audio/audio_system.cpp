/*
 * Runs the clock of the registered sources and turns their settings into output gains. Each update
 * first places the listener, then goes through the sources: it starts those that are due, advances
 * their time, wraps or halts them at the clip's end and applies their gain. A source may be
 * removed in the middle of that loop, and iterating_ keeps the list's indices steady until the
 * pass is over.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {

AudioSystem::AudioSystem() {
    // Sounds still being made on their own thread are waited for first: opening a device may
    // start a sound server (a fork), which must not happen while another thread runs.
    AudioClip::waitForBackground();
    if (!Application::isHeadless())
        AudioDevice::instance().open();
    AudioClip::prepareAll();
}

AudioSystem& AudioSystem::instance() {
    return Engine::instance().ensureSystem<AudioSystem>();
}

// Null when there is no system yet, so a source being disabled does not create one.
AudioSystem* AudioSystem::existing() {
    return Engine::instance().system<AudioSystem>();
}

void AudioSystem::add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void AudioSystem::remove(AudioSource* source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end())
        return;
    // Erasing here would shift later sources down and make update skip one; the null is dropped
    // after the pass.
    if (iterating_)
        *it = nullptr;
    else
        sources_.erase(it);
}

void AudioSystem::addListener(AudioListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void AudioSystem::removeListener(AudioListener* listener) {
    std::erase(listeners_, listener);
}

const Transform* AudioSystem::listenerTransform() const {
    for (AudioListener* l : listeners_) {
        if (l->isActiveAndEnabled())
            return &l->transform();
    }
    if (GameObject* go = listenerObject_.get())
        return &go->transform();
    GameObject* camera = mainCamera_.get();
    // The cached camera must still be active and tagged; otherwise the scene is searched, on each
    // call while none is found.
    if (!camera || !camera->activeInHierarchy() || !camera->compareTag("MainCamera")) {
        camera = World::instance().findWithTag("MainCamera");
        mainCamera_ = camera;
    }
    return camera ? &camera->transform() : nullptr;
}

std::size_t AudioSystem::playingCount() const {
    return static_cast<std::size_t>(std::count_if(sources_.begin(), sources_.end(), [](auto* s) {
        return s && s->state_ == AudioSource::State::Playing;
    }));
}

float AudioSystem::distanceFalloff(float d, float minDistance, float maxDistance) {
    const float range = maxDistance - minDistance;
    // With distances 1 and 500, d = 250.5 gives 1 - 249.5 / 499 = 0.5. A range of nearly zero or
    // below becomes a hard step at minDistance, which avoids the division.
    const float near =
        range > 1e-4f ? 1.0f - (d - minDistance) / range : (d <= minDistance ? 1.0f : 0.0f);
    return std::clamp(near, 0.0f, 1.0f);
}

void AudioSystem::apply(AudioSource& s) const {
    const Transform* ear = listenerTransform();
    const glm::vec3 where = s.transform().position();
    float gain = std::clamp(s.volume, 0.0f, 1.0f) * AudioMixer::gain(s.mixerGroup);
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f) {
        const float d = glm::distance(where, ear ? ear->position() : glm::vec3(0.0f));
        // A blend of 0.25 at falloff 0.5 gives 0.75 + 0.125 = 0.875: the 2D share does not fade.
        gain *= (1.0f - blend) + blend * distanceFalloff(d, s.minDistance, s.maxDistance);
    }
    s.gain_ = s.mute ? 0.0f : gain;
    AudioDevice::instance().update(s.voice_, s.gain_, std::max(s.pitch, 0.01f), blend >= 0.5f,
                                   where);
}

void AudioSystem::update() {
    AudioDevice& device = AudioDevice::instance();
    if (device.isOpen()) {
        if (const Transform* ear = listenerTransform())
            device.setListener(ear->position(), ear->forward(), ear->up());
        else
            device.setListener(glm::vec3(0.0f), {0, 0, 1}, {0, 1, 0});
    }
    const double now = Time::unscaledTime();
    iterating_ = true;
    // The size is read anew each turn and indices survive a push_back, so sources may be added
    // meanwhile.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i];
        if (!s)
            continue;
        if (s->state_ == AudioSource::State::Waiting && now + 1e-6 >= s->startAt_)
            s->begin();
        if (s->state_ != AudioSource::State::Playing)
            continue;
        if (s->pitch > 0.0f)
            s->time_ += static_cast<float>(now - s->lastTick_) * s->pitch;
        // Moved even when the pitch is zero or below, so raising it later does not add the paused
        // time at once.
        s->lastTick_ = now;
        const float length = s->clip->length();
        if (s->time_ >= length) {
            if (s->loop && length > 0.0f) {
                // A 2 second loop at 5.3 continues at 1.3, so a long frame keeps its remainder. A
                // clip of length zero halts instead, as fmod by zero is NaN.
                s->time_ = std::fmod(s->time_, length);
            } else {
                s->halt();
                continue;
            }
        }
        apply(*s);
    }
    iterating_ = false;
    std::erase(sources_, nullptr);
}

}  // namespace eng

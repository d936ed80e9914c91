/*
 * Moves a source between stopped, waiting and playing, and ties the playing state to an output
 * voice. play goes through halt and then begin, while playDelayed only notes a due time and leaves
 * begin to AudioSystem's update. The same update advances time_ and calls halt at the clip's end,
 * so the state works without a voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/assets/reflect.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered = reflect<AudioSource>("AudioSource")
                                             .field("clip", &AudioSource::clip)
                                             .field("volume", &AudioSource::volume)
                                             .field("pitch", &AudioSource::pitch)
                                             .field("loop", &AudioSource::loop)
                                             .field("playOnAwake", &AudioSource::playOnAwake)
                                             .field("mute", &AudioSource::mute)
                                             .field("spatialBlend", &AudioSource::spatialBlend)
                                             .field("minDistance", &AudioSource::minDistance)
                                             .field("maxDistance", &AudioSource::maxDistance)
                                             .field("mixerGroup", &AudioSource::mixerGroup);

}  // namespace

void AudioSource::onEnable() {
    AudioSystem::instance().add(this);
    // This runs on each enabling, so a source switched off and on again restarts its clip.
    if (playOnAwake)
        play();
}

void AudioSource::onDisable() {
    halt();
    if (AudioSystem* s = AudioSystem::existing())
        s->remove(this);
}

void AudioSource::onDestroy() {
    // Running the disable steps twice is harmless: halt skips a zero voice and remove ignores an
    // absent source.
    onDisable();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log::warning("Audio source on '", gameObject().name,
                     "' cannot play while it is disabled or inactive");
        return;
    }
    // Halting comes before the clip check, so play without a clip still silences what was
    // sounding.
    halt();
    if (!clip)
        return;
    begin();
}

void AudioSource::playDelayed(float seconds) {
    if (seconds <= 0.0f) {
        play();
        return;
    }
    if (!isActiveAndEnabled()) {
        log::warning("Audio source on '", gameObject().name,
                     "' cannot play while it is disabled or inactive");
        return;
    }
    halt();
    if (!clip)
        return;
    state_ = State::Waiting;
    startAt_ = Time::unscaledTime() + seconds;
}

void AudioSource::stop() {
    halt();
}

void AudioSource::setTime(float seconds) {
    if (!clip)
        return;
    time_ = std::clamp(seconds, 0.0f, clip->length());
    // The voice is started again at the new offset; without one only the clock moves.
    if (state_ == State::Playing && voice_)
        AudioDevice::instance().start(voice_, *clip, time_, loop);
}

void AudioSource::begin() {
    state_ = State::Playing;
    time_ = 0.0f;
    lastTick_ = Time::unscaledTime();
    if (trace::enabled())
        trace::write("sound", {{"clip", clip->bankName()}});
    AudioDevice& device = AudioDevice::instance();
    if (device.isOpen()) {
        voice_ = device.acquireVoice();
        // Needs voice_ set, and comes before start so the voice has its gain, pitch and position
        // first.
        AudioSystem::instance().apply(*this);
        device.start(voice_, *clip, 0.0f, loop);
    } else {
        // Without a device voice_ stays 0, but this still fills gain_ for effectiveGain.
        AudioSystem::instance().apply(*this);
    }
}

void AudioSource::halt() {
    if (voice_)
        AudioDevice::instance().releaseVoice(voice_);
    voice_ = 0;
    state_ = State::Stopped;
    time_ = 0.0f;
    gain_ = 0.0f;
}

}  // namespace eng

/*
 * Plays clips through OpenAL sources, which are pooled as voices, and uploads each clip's samples
 * once into a buffer cached by clip id. A caller acquires a voice, starts a clip on it, updates it
 * as it plays and releases it for reuse. The public voice calls check open_ first, because impl_
 * exists only between a successful open() and close().
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace eng {

struct AudioDevice::Impl {
    std::unordered_map<std::uint64_t, ALuint> buffers;
    std::vector<ALuint> freeVoices;
};

namespace {
// OpenAL Soft allows 256 sources by default; keep some for anything else in the process.
constexpr int kMaxVoices = 192;

// The engine is left-handed with +z forward; OpenAL is right-handed.
void toAl(glm::vec3 v, ALfloat* out) {
    // Flipping z changes handedness: (1, 2, 3) becomes (1, 2, -3).
    out[0] = v.x, out[1] = v.y, out[2] = -v.z;
}
}  // namespace

AudioDevice& AudioDevice::instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::~AudioDevice() {
    close();
}

// tried_ blocks repeated attempts until close() clears it, while reported_ is never cleared, so
// the warning appears once even after further failures.
bool AudioDevice::open(const char* deviceName) {
    if (open_ || tried_)
        return open_;
    tried_ = true;
    ALCdevice* device = alcOpenDevice(deviceName);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
        if (!reported_)
            log::warning("Audio: no sound device could be opened; the game runs without sound");
        reported_ = true;
        return false;
    }
    device_ = device;
    context_ = context;
    impl_ = new Impl();
    open_ = true;
    alDistanceModel(AL_NONE);
    log::info("Audio: playing on '", alcGetString(device, ALC_DEVICE_SPECIFIER), "'");
    return true;
}

void AudioDevice::close() {
    tried_ = false;
    if (!open_)
        return;
    // Sources go before buffers because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (ALuint v : impl_->freeVoices)
        alDeleteSources(1, &v);
    for (auto& [id, buffer] : impl_->buffers)
        alDeleteBuffers(1, &buffer);
    delete impl_;
    impl_ = nullptr;
    // The context is detached before it is destroyed, and the device is closed last because the
    // context depends on it.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = device_ = nullptr;
    open_ = false;
}

// Needs an open device, which start() checks. A failed upload is cached as 0, so that clip is
// logged once and later starts skip it.
unsigned AudioDevice::buffer(const AudioClip& clip) {
    auto it = impl_->buffers.find(clip.id());
    if (it != impl_->buffers.end())
        return it->second;
    const auto& pcm = clip.samples();
    ALuint b = 0;
    alGenBuffers(1, &b);
    // The size is in bytes: 1000 samples are passed as 2000.
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        log::error("Audio: clip '", clip.name, "' could not be handed to the device");
        alDeleteBuffers(1, &b);
        b = 0;
    }
    impl_->buffers.emplace(clip.id(), b);
    return b;
}

// Released sources are reused before new ones are generated. The result is 0 when the device is
// closed, the limit is reached or OpenAL has no source left.
unsigned AudioDevice::acquireVoice() {
    if (!open_ || voicesInUse_ >= kMaxVoices)
        return 0;
    ALuint v = 0;
    if (!impl_->freeVoices.empty()) {
        v = impl_->freeVoices.back();
        impl_->freeVoices.pop_back();
    } else {
        alGenSources(1, &v);
        if (alGetError() != AL_NO_ERROR)
            return 0;
        alSourcef(v, AL_ROLLOFF_FACTOR, 0.0f);
    }
    ++voicesInUse_;
    return v;
}

// Stopping and detaching the buffer leaves the source ready for another clip. Release a voice once
// only, or it would enter the free list twice and be handed to two users.
void AudioDevice::releaseVoice(unsigned voice) {
    if (!open_ || !voice)
        return;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    impl_->freeVoices.push_back(voice);
    --voicesInUse_;
}

void AudioDevice::start(unsigned voice, const AudioClip& clip, float offsetSeconds, bool loop) {
    if (!open_ || !voice)
        return;
    const ALuint b = buffer(clip);
    if (!b)
        return;
    // OpenAL rejects a buffer change on a playing source, so it is stopped first. The offset
    // follows the buffer because it is a position within it.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(b));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(voice);
}

void AudioDevice::stop(unsigned voice) {
    if (open_ && voice)
        alSourceStop(voice);
}

void AudioDevice::update(unsigned voice, float gain, float pitch, bool positional,
                         glm::vec3 position) {
    if (!open_ || !voice)
        return;
    alSourcef(voice, AL_GAIN, gain);
    alSourcef(voice, AL_PITCH, pitch);
    ALfloat p[3] = {0, 0, 0};
    if (positional)
        toAl(position, p);
    // A non-positional voice sits at (0, 0, 0) relative to the listener, so it stays centred
    // wherever the listener moves.
    alSourcei(voice, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    alSourcefv(voice, AL_POSITION, p);
}

void AudioDevice::setListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    if (!open_)
        return;
    // OpenAL takes orientation as six floats, forward in the first three and up in the last three.
    ALfloat p[3], o[6];
    toAl(position, p);
    toAl(forward, o);
    toAl(up, o + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, o);
}

}  // namespace eng

#include "engine/audio/audio_clip.h"

#include <atomic>

#include "engine/assets/reflect.h"
#include "engine/audio/sound_recipes.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered = reflect<AudioClip>("AudioClip")
                                             .field("sound", &AudioClip::sound)
                                             .field("variant", &AudioClip::variant);

std::uint64_t nextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

AudioClip::AudioClip() : id_(nextId()) {}

std::unique_ptr<AudioClip> AudioClip::fromSamples(std::string clipName,
                                                  std::vector<std::int16_t> pcm, int rate) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(clipName);
    clip->pcm_ = std::move(pcm);
    clip->sampleRate_ = rate > 0 ? rate : synth::kSampleRate;
    clip->ready_ = true;
    return clip;
}

void AudioClip::prepare() const {
    if (ready_)
        return;
    ready_ = true;
    sampleRate_ = synth::kSampleRate;
    if (auto samples = synth::synthesize(bankName(), variant)) {
        pcm_ = synth::toPcm16(*samples);
    } else {
        log::error("Audio clip '", name, "': no sound called '", bankName(), "' to make");
    }
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    prepare();
    return pcm_;
}

int AudioClip::sampleRate() const {
    prepare();
    return sampleRate_;
}

float AudioClip::length() const {
    prepare();
    return static_cast<float>(pcm_.size()) / static_cast<float>(sampleRate_);
}

void AudioClip::prepareAll() {
    for (const AudioClip* clip : AssetDatabase::instance().all<AudioClip>())
        clip->prepare();
}

}  // namespace eng

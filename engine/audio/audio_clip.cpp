#include "engine/audio/audio_clip.h"

#include <atomic>
#include <future>
#include <map>
#include <optional>
#include <utility>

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

// Samples made ahead on another thread, by sound and variant. The thread only reads its own
// copy of the names, so clips may come and go meanwhile; the frame thread takes the results
// once, when the first clip needs them.
using Made = std::map<std::pair<std::string, int>, std::optional<std::vector<std::int16_t>>>;

std::future<Made>& background() {
    static std::future<Made> f;
    return f;
}

Made& madeAhead() {
    static Made made;
    return made;
}

std::optional<std::vector<std::int16_t>> make(std::string_view sound, int variant) {
    if (auto samples = synth::synthesize(sound, variant))
        return synth::toPcm16(*samples);
    return std::nullopt;
}

void collectBackground() {
    if (background().valid())
        madeAhead() = background().get();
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
    collectBackground();
    std::optional<std::vector<std::int16_t>> samples;
    if (auto ahead = madeAhead().find({bankName(), variant}); ahead != madeAhead().end()) {
        samples = std::move(ahead->second);
        madeAhead().erase(ahead);
    } else {
        samples = make(bankName(), variant);
    }
    if (samples) {
        pcm_ = std::move(*samples);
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

void AudioClip::prepareAllInBackground() {
    // The recipe table the thread reads is made here first, so that at exit it is destroyed
    // after the thread's result (whose destruction waits for the thread), never under it.
    (void)synth::synthesize({}, 0);
    collectBackground();
    std::vector<std::pair<std::string, int>> wanted;
    for (const AudioClip* clip : AssetDatabase::instance().all<AudioClip>()) {
        if (!clip->ready_)
            wanted.emplace_back(clip->bankName(), clip->variant);
    }
    background() = std::async(std::launch::async, [wanted = std::move(wanted)] {
        Made made;
        for (const auto& key : wanted) {
            if (!made.count(key))
                made.emplace(key, make(key.first, key.second));
        }
        return made;
    });
}

void AudioClip::waitForBackground() {
    if (background().valid())
        background().wait();
}

void AudioClip::prepareAll() {
    for (const AudioClip* clip : AssetDatabase::instance().all<AudioClip>())
        clip->prepare();
}

}  // namespace eng

#pragma once
// A fresh engine with its own data folder and trace for each test, a pool in the scene, and clips
// of known length made in code.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../core/fixture.h"
#include "../support/scratch.h"
#include "../support/trace_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/platform/data_folder.h"
#include "game/audio_fx/audio.h"
#include "game/audio_fx/object_pooling.h"
#include "game/util/prefs.h"

namespace striker {

class SoundFxTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::dataFolder::set(dir);
        Prefs::soundEnabled = Prefs::musicEnabled = Prefs::audioEnabled = Prefs::vibrationEnabled =
            true;
        Prefs::soundVolume = 1.0f;
        ASSERT_TRUE(eng::trace::open((dir / "trace.jsonl").string()));
    }
    void TearDown() override {
        eng::trace::close();
        EngineTest::TearDown();
        eng::Time::setTimeScale(1.0f);
        Prefs::soundEnabled = Prefs::musicEnabled = Prefs::audioEnabled = Prefs::vibrationEnabled =
            true;
        eng::dataFolder::set({});
    }
    ObjectPooling* pool() {
        if (!ObjectPooling::Instance) {
            world.create("ObjectPooling")->addComponent<ObjectPooling>();
            frames(1);
        }
        return ObjectPooling::Instance.get();
    }
    // A quiet tone of the given length, named like a bank sound.
    const eng::AudioClip* clip(const std::string& name, float seconds = 0.5f) {
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(seconds * 44100));
        for (std::size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<std::int16_t>(2000 * std::sin(i * 0.0627));
        clips_.push_back(eng::AudioClip::fromSamples(name, std::move(pcm), 44100));
        return clips_.back().get();
    }
    // The clip names of the trace's sound events so far, in order.
    std::vector<std::string> sounds() {
        eng::trace::close();
        std::vector<std::string> names;
        for (const auto& e : traceEvents(dir / "trace.jsonl", "sound"))
            names.push_back(e["clip"]);
        return names;
    }
    int idleAudioObjects() const {
        int n = 0;
        for (const auto& ref : ObjectPooling::Instance->availableObjects)
            n += dynamic_cast<AudioPooledObject*>(ref.get()) != nullptr;
        return n;
    }
    scratch::Dir scratch_{"soundfx"};  // removed when the test's fixture goes
    const std::filesystem::path dir = scratch_.path();

  private:
    std::vector<std::unique_ptr<eng::AudioClip>> clips_;
};

}  // namespace striker

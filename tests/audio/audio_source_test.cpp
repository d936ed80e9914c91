// Sources on the real OpenAL backend (the tests run with ALSOFT_DRIVERS=null): playing state and
// time in real time, looping, stopping, delayed starts and their trace, distance and mixer
// gains, and the headless program playing a scene's sounds.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "../app/program.h"
#include "../core/fixture.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace {

// Half a second of a 440 Hz tone.
std::unique_ptr<eng::AudioClip> tone(const char* name = "beep", float seconds = 0.5f) {
    // The count is cut to whole samples: the default 0.5 s gives 22050, so the clip's length is
    // known exactly and the tests can count frames against it.
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(seconds * 44100));
    // Amplitude 8000 is about a quarter of the 16-bit range, so the cast cannot overflow. One
    // cycle of the tone takes about 100 samples.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / 44100));
    return eng::AudioClip::fromSamples(name, std::move(pcm), 44100);
}

// Mixer volumes and the time scale are static state shared by the whole process, so a test may
// change them freely only because this fixture puts them back afterwards.
class AudioTest : public EngineTest {
  protected:
    // The reset runs after a failed assertion too, so a muted group or a stopped clock from one
    // test cannot change the gains or times measured in the next.
    void TearDown() override {
        EngineTest::TearDown();
        eng::AudioMixer::reset();
        eng::Time::setTimeScale(1.0f);
    }
    // Nothing sounds yet: the caller sets loop, pitch, distances and so on first and then calls
    // play(). The source gets a bare pointer to the clip, so the clip has to outlive its playing.
    eng::AudioSource* source(const eng::AudioClip* clip, glm::vec3 at = {0, 0, 0}) {
        eng::GameObject* go = world.create("Speaker");
        go->transform().setPosition(at);
        auto* s = go->addComponent<eng::AudioSource>();
        s->clip = clip;
        return s;
    }
    std::unique_ptr<eng::AudioClip> clip_ = tone();
};

}  // namespace

TEST_F(AudioTest, PlaysForTheClipsLengthInRealTimeEvenWhenTimeStands) {
    eng::AudioSource* s = source(clip_.get());
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // Set to zero only after play(), so whatever advances the source from here must come from real
    // frame time: 15 frames of 1/60 s give 0.25 s.
    eng::Time::setTimeScale(0.0f);
    frames(15, 1.0 / 60.0);
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    EXPECT_TRUE(s->isPlaying());
    // 31 frames in all make 0.517 s, just past the clip's 0.5 s, so the source has to end by
    // itself without stop().
    frames(16, 1.0 / 60.0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(eng::AudioSystem::instance().playingCount(), 0u);
}

TEST_F(AudioTest, PitchLoopAndStop) {
    eng::AudioSource* s = source(clip_.get());
    s->loop = true;
    s->pitch = 2.0f;
    s->play();
    frames(30, 1.0 / 60.0);  // 1 s at double speed: two loops of 0.5 s
    EXPECT_TRUE(s->isPlaying());
    // The position wraps at the clip's end: without the wrap, it would read 1.0 here instead of a
    // value inside the clip.
    EXPECT_LT(s->time(), 0.5f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    // Two more frames show that the per-frame update does not restart a looping source once it was
    // stopped.
    frames(2);
    EXPECT_FALSE(s->isPlaying());
    // Disabling stops a playing source; a disabled one refuses to start.
    s->play();
    // Playing is checked through the component's enabled flag alone; the object itself stays in
    // the world.
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(eng::log::contains("cannot play while it is disabled", eng::log::Level::Warning));
}

TEST_F(AudioTest, DelayedPlayStartsAndIsTracedAtTheRightFrame) {
    const std::string path = ::testing::TempDir() + "sound_trace.jsonl";
    // The trace must be open before the sound starts, because the test expects the start event as
    // its first line.
    ASSERT_TRUE(eng::trace::open(path));
    eng::AudioSource* s = source(clip_.get());
    frames(3);
    const auto calledAt = eng::Time::frameCount();  // the next frame's number
    s->playDelayed(0.5f);
    EXPECT_TRUE(s->isWaiting());
    eng::Time::setTimeScale(0.2f);  // a real-time delay ignores slow motion
    // 29 frames are 0.483 s, one frame short of the delay; the next one reaches 0.5 s. Were the
    // delay scaled by 0.2, it would take 150 frames.
    frames(29);
    EXPECT_TRUE(s->isWaiting());
    frames(1);
    EXPECT_FALSE(s->isWaiting());
    EXPECT_TRUE(s->isPlaying());
    // The frame that ends the delay only starts the clip; it does not also advance it.
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // Closed before reading, so that the line is complete in the file.
    eng::trace::close();
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event["event"], "sound");
    EXPECT_EQ(event["clip"], "beep");
    // calledAt is itself the first of the 30 frames, so the last of them is calledAt + 29.
    EXPECT_EQ(event["frame"], calledAt + 29);  // 30 frames of 1/60 s after the call
    std::remove(path.c_str());
}

// Listener and sources differ only in z, so each case's distance is simply the source's z
// coordinate.
TEST_F(AudioTest, SpatialGainFollowsTheListenerDistanceAndMixerGroups) {
    eng::GameObject* ear = world.create("Camera");
    ear->addComponent<eng::AudioListener>();
    struct Case {
        float distance, blend, expected;
    };
    // Between the two distances the gain falls in a straight line: at 30 it is 1 - (30 - 5) / 50 =
    // 0.5. The blend then mixes that with the full 2D gain, so 0.5 gives 0.5 x 1 + 0.5 x 0.5 =
    // 0.75.
    const Case cases[] = {
        {2, 1, 1.0f},                                     // inside the minimum distance
        {5, 1, 1.0f},                                     // at it
        {30, 1, 0.5f}, {55, 1, 0.0f},                     // at the maximum
        {80, 1, 0.0f}, {30, 0.5f, 0.75f}, {80, 0, 1.0f},  // 2D ignores distance
    };
    for (const Case& c : cases) {
        eng::AudioSource* s = source(clip_.get(), {0, 0, c.distance});
        s->minDistance = 5;
        s->maxDistance = 55;
        s->spatialBlend = c.blend;
        s->loop = true;
        s->play();
        // The gain is read after a frame, once the update has seen the positions and settings.
        frames(1);
        EXPECT_NEAR(s->effectiveGain(), c.expected, 1e-4f) << c.distance << " " << c.blend;
        // Each looping source is removed at once; otherwise it would keep playing through the
        // following cases.
        world.destroyImmediate(&s->gameObject());
    }
    // At the listener's own place distance takes nothing away, which leaves the product of volume,
    // group and master: 0.8 x 0.5 x 0.5 = 0.2.
    eng::AudioSource* s = source(clip_.get());
    s->volume = 0.8f;
    s->mixerGroup = "Sound";
    s->loop = true;
    s->play();
    // Both volumes change after play(), so the source must pick them up while it is already
    // sounding.
    eng::AudioMixer::setVolume("Sound", 0.5f);
    eng::AudioMixer::setVolume(eng::AudioMixer::kMaster, 0.5f);
    frames(1);
    EXPECT_NEAR(s->effectiveGain(), 0.2f, 1e-5f);
    s->mute = true;
    frames(1);
    EXPECT_FLOAT_EQ(s->effectiveGain(), 0.0f);
}

TEST_F(AudioTest, NullDeviceTakesVoicesAndGivesThemBack) {
    eng::AudioSource* s = source(clip_.get());
    s->play();
    eng::AudioDevice& device = eng::AudioDevice::instance();
    // A machine without any OpenAL device cannot count voices, so the rest is skipped there rather
    // than failed.
    if (!device.isOpen())
        GTEST_SKIP() << "no OpenAL device, not even the null one";
    EXPECT_EQ(device.voicesInUse(), 1);
    // 40 frames are 0.67 s, longer than the clip, so the voice must come back because the sound
    // ended, with no call to stop().
    frames(40);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(device.voicesInUse(), 0);
}

TEST(AudioProgram, HeadlessRunPlaysTheScenesSoundsWithoutADevice) {
    // The game runs as a separate process with the test content folder, and the trace goes to its
    // standard output, which is then read line by line.
    const ProgramRun r = runStriker(
        "--headless --scene SoundCheck --frames 5 --trace -",
        std::string("STRIKER_CONTENT=") + STRIKER_TEST_DATA + "/content ALSOFT_DRIVERS=null");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> clips;
    for (const auto& e : traceLines(r.out)) {
        if (e["event"] == "sound")
            clips.push_back(e["clip"]);
        // A log event in the trace fails the test, so a warning about a clip or the scene shows up
        // here with its full text.
        EXPECT_NE(e["event"], "log") << e.dump();
    }
    // The comparison covers order and number as well: a sound played twice or started in the other
    // order fails.
    EXPECT_EQ(clips, (std::vector<std::string>{"whistle", "ambient"}));
    EXPECT_EQ(r.err.find("sound device"), std::string::npos);  // headless never asks for one
}

TEST_F(AudioTest, WithoutADeviceItSaysSoOnceAndSourcesStillKeepTime) {
    eng::AudioDevice& device = eng::AudioDevice::instance();
    // The device is one shared instance, so it is closed here for a real reopening and has to be
    // restored at the end.
    device.close();
    EXPECT_FALSE(device.open("no such sound card"));
    // The second failure is deliberate: the message must not be repeated, which the count of 1
    // below checks.
    EXPECT_FALSE(device.open("no such sound card"));
    int reports = 0;
    for (const auto& e : eng::log::entries())
        reports += e.text.find("no sound device") != std::string::npos;
    EXPECT_EQ(reports, 1);
    eng::AudioSource* s = source(clip_.get());
    s->play();
    // Six frames of 0.05 s are 0.3 s, still inside the clip; the time is kept by the source
    // itself, as no device is there to report it.
    frames(6, 0.05);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-3f);
    device.close();
    device.open();  // back to the null device for the other tests
}

// The sound bank and the audio player: what plays, when, how loud and how fast, and the switches.
#include "fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/settings_store.h"
#include "game/audio_fx/game_sound.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/the.h"

namespace striker {
namespace {

// Plays clips through a hand-filled sound bank or straight through Audio, steps the engine by
// frames, then checks the sources, the pool's idle count and the trace. A frame is 1/60 s, so 30
// frames are half a second. Volume and pitch are brought up to date as frames run, so a test steps
// a frame between a change and its check. sounds() closes the trace, so a test calls it last or
// opens the trace again. Switches and time scale are shared statics that the fixture puts back in
// TearDown.
class SoundTest : public SoundFxTest {
  protected:
    // Makes the pool first, then a bank with just a whistle, two kicks and a cheer. Both kicks
    // share a name, so the trace reads "kick" whichever is picked. What stays unset here serves
    // the test of empty lists and missing clips.
    SoundController* bank() {
        pool();
        auto* s = world.create("SoundController")->addComponent<SoundController>();
        s->whistle = clip("whistle", 0.9f);
        s->kick = {clip("kick", 0.3f), clip("kick", 0.3f)};
        s->crowdCheer = clip("crowdCheer", 3.0f);
        return s;
    }
};

TEST_F(SoundTest, PlaysTracesAndReturnsEachSoundToThePool) {
    SoundController* s = bank();
    EXPECT_EQ(The::SoundController.get(), s);
    s->PlaySound(s->kick);
    s->PlaySound("crowdCheer");
    GameSound* cheer = nullptr;
    for (const auto& go : world.findObjectsOfType<GameSound>()) {
        // The kick plays at the same moment, so the cheer is told apart by its clip pointer.
        if (go->IsPlaying() && go->audioSource->clip == s->crowdCheer)
            cheer = go;
    }
    ASSERT_TRUE(cheer);
    EXPECT_FLOAT_EQ(cheer->audioSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(cheer->audioSource->pitch, 1.0f);
    EXPECT_EQ(cheer->audioSource->mixerGroup, "Sound");
    EXPECT_EQ(idleAudioObjects(), ObjectPooling::AMOUNT_OF_PRECREATED_OBJECTS - 2);
    frames(30);  // the kick (0.3 s) is back, the cheer still plays
    EXPECT_EQ(idleAudioObjects(), ObjectPooling::AMOUNT_OF_PRECREATED_OBJECTS - 1);
    // 190 frames in all are about 3.17 s, just past the 3 s cheer, so both objects are idle again.
    frames(160);
    EXPECT_EQ(idleAudioObjects(), ObjectPooling::AMOUNT_OF_PRECREATED_OBJECTS);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"kick", "crowdCheer"}));
}

TEST_F(SoundTest, SwitchOffSilencesWhatPlaysAndStartsNothing) {
    SoundController* s = bank();
    s->PlaySound(s->crowdCheer);
    frames(2);
    auto* cheer = world.findObjectOfType<GameSound>();
    ASSERT_TRUE(cheer && cheer->IsPlaying());
    EXPECT_GT(cheer->audioSource->effectiveGain(), 0.0f);

    Audio::enabled = false;
    frames(1);
    EXPECT_EQ(cheer->audioSource->effectiveGain(), 0.0f);
    s->PlaySound(s->whistle);
    // The 0.2 s delay is 12 frames, well inside the 30 run below, so a late start would show in
    // the trace.
    s->PlaySound(s->kick, 0.2f);
    EXPECT_EQ(Audio::PlayClip(s->whistle), nullptr);
    frames(30);
    // The one entry is the cheer that began before the switch went off.
    EXPECT_EQ(sounds(), std::vector<std::string>{"crowdCheer"});
}

TEST_F(SoundTest, DelayedWhistleWaitsRealTimeEvenInSlowMotion) {
    SoundController* s = bank();
    eng::Time::setTimeScale(0.2f);
    s->PlaySound(s->whistle, 0.7f);
    frames(40);  // 0.67 s of real time
    EXPECT_TRUE(sounds().empty());
    // sounds() has closed the trace; without opening it again the whistle would leave no line to
    // read.
    ASSERT_TRUE(eng::trace::open((dir / "trace.jsonl").string()));
    // 44 frames are 0.73 s of real time, past the 0.7 s delay. In game time at speed 0.2 they are
    // under 0.15 s, so a delay counted in scaled time would still be waiting.
    frames(4);
    EXPECT_EQ(sounds(), std::vector<std::string>{"whistle"});
}

TEST_F(SoundTest, ImpactsFollowTheTimeScaleDownToHalfSpeed) {
    pool();
    const eng::AudioClip* knock = clip("collisionBounds", 0.5f);
    struct Case {
        float timeScale;
        float pitch;
    };
    // Pitch equals the time scale with a floor of 0.5: 0.8 stays 0.8, while 0.2 gives 0.5.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.8f, 0.8f}, Case{0.5f, 0.5f}, Case{0.2f, 0.5f}}) {
        SCOPED_TRACE(c.timeScale);
        eng::Time::setTimeScale(c.timeScale);
        GameSound* impact = Audio::PlayClipAt(knock, {3, 0, 4}, 1.0f, 1.0f, 1.0f, true);
        ASSERT_TRUE(impact);
        frames(1);
        EXPECT_NEAR(impact->audioSource->pitch, c.pitch, 1e-5f);
        // Interface and match sounds keep their pitch whatever the game's speed.
        GameSound* plain = Audio::PlayClip(knock, 1.0f, 1.0f);
        frames(1);
        EXPECT_FLOAT_EQ(plain->audioSource->pitch, 1.0f);
        // At pitch 0.5 the 0.5 s clip lasts 60 frames, so 70 let both sounds end before the next
        // case.
        frames(70);
    }
    // At half speed a 0.5 s impact stays out of the pool for a whole second.
    eng::Time::setTimeScale(0.2f);
    const int idle = idleAudioObjects();
    Audio::PlayClipAt(knock, {0, 0, 0}, 1.0f, 1.0f, 1.0f, true);
    // After 54 of the 60 frames the object is still out, and after 64 it is back. At full pitch it
    // would return after 30 frames, and at an unfloored 0.2 after 150.
    frames(54);
    EXPECT_EQ(idleAudioObjects(), idle - 1);
    frames(10);
    EXPECT_EQ(idleAudioObjects(), idle);
}

TEST_F(SoundTest, AmbienceFadesBetweenTheSourcesDistances) {
    pool();
    eng::GameObject* ear = world.create("Main Camera");
    ear->tag = "MainCamera";
    GameSound* crowd =
        Audio::PlayClipAt(clip("ambient", 6.0f), {0, 0, 0}, 0.8f, 0.0f, 1.0f, false, true);
    ASSERT_TRUE(crowd);
    crowd->isAmbient = true;
    crowd->audioSource->minDistance = 10.0f;
    crowd->audioSource->maxDistance = 30.0f;
    struct Case {
        float distance;
        float volume;
    };
    // Volume is full up to minDistance, zero from maxDistance on, and linear between. At 20 the
    // factor is (30 - 20) / (30 - 10) = 0.5, and 0.8 * 0.5 = 0.4.
    for (const Case c : {Case{0, 0.8f}, Case{10, 0.8f}, Case{20, 0.4f}, Case{30, 0}, Case{45, 0}}) {
        SCOPED_TRACE(c.distance);
        ear->transform().setPosition({0, 0, c.distance});
        frames(1);
        EXPECT_NEAR(crowd->audioSource->volume, c.volume, 1e-4f);
    }
    // The settings' sound volume scales it too.
    Prefs::soundVolume = 0.5f;
    ear->transform().setPosition({0, 0, 20});
    frames(1);
    // 0.8 base volume * 0.5 for the distance * 0.5 for the setting = 0.2.
    EXPECT_NEAR(crowd->audioSource->volume, 0.2f, 1e-4f);
    // A looping sound stays out of the pool.
    frames(400);
    // 400 frames are over 6.6 s, longer than the 6 s clip, so it has passed its end and started
    // over.
    EXPECT_TRUE(crowd->IsPlaying());
}

TEST_F(SoundTest, EmptyListsAndMissingClipsPlayNothingAndEmptyListsAreReportedOnce) {
    SoundController* s = bank();
    s->PlaySound(s->collisionGoalFrame);
    // An immediate and a delayed request for the same empty list must give one report between
    // them. The 40 frames below outlast this 0.5 s delay.
    s->PlaySound(s->collisionGoalFrame, 0.5f);
    s->PlaySound("collisonGoalNet");
    // A single clip that was never set, not a list: this takes the other path, with its own log
    // message.
    s->PlaySound(s->lose);
    frames(40);
    EXPECT_TRUE(sounds().empty());
    int reports = 0;
    for (const auto& e : eng::log::entries())
        reports += e.text.find("Sound list collisionGoalFrame is empty") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(eng::log::contains("collisonGoalNet is empty", eng::log::Level::Error));
    EXPECT_TRUE(eng::log::contains("Audio clip was not played, because it does not exist!"));
    EXPECT_EQ(s->AmbientClip(), nullptr);
}

TEST_F(SoundTest, WithoutAPoolNothingPlaysAndTheErrorSaysSo) {
    // pool() is not called here, so there is no object to play on and the call returns null.
    EXPECT_EQ(Audio::PlayClip(clip("whistle")), nullptr);
    EXPECT_TRUE(eng::log::contains("Object Pooling script is not present in the scene!",
                                   eng::log::Level::Error));
}

TEST_F(SoundTest, AThirtyFirstSimultaneousSoundGrowsThePoolByOne) {
    ObjectPooling* p = pool();
    const int made = p->CreatedCount();
    const eng::AudioClip* kick = clip("kick", 0.3f);
    // The pool starts with 30 audio objects, so 30 calls empty it and the last one has to create
    // another.
    for (int i = 0; i < 31; ++i)
        ASSERT_TRUE(Audio::PlayClip(kick));
    EXPECT_EQ(p->CreatedCount(), made + 1);
    EXPECT_EQ(idleAudioObjects(), 0);
    frames(30);
    // The added object stays in the pool once its sound ends, so the larger size lasts.
    EXPECT_EQ(idleAudioObjects(), 31);
    EXPECT_EQ(world.find("ObjectPooling/AudioObjects")->transform().childCount(), 31u);
    EXPECT_EQ(sounds().size(), 31u);
}

TEST_F(SoundTest, SwitchesAreStoredAndAFirstStartHasEveryOneOn) {
    // All off first, so that the load itself has to turn them on; the fixture's own values would
    // hide a load that does nothing.
    Prefs::soundEnabled = Prefs::musicEnabled = Prefs::audioEnabled = Prefs::vibrationEnabled =
        false;
    Prefs::LoadGameSettings();  // no settings stored yet
    EXPECT_TRUE(Prefs::soundEnabled && Prefs::musicEnabled && Audio::enabled &&
                Prefs::vibrationEnabled);

    Audio::enabled = Prefs::soundEnabled = false;
    Prefs::vibrationEnabled = false;
    Prefs::SaveGameSettings();
    // Flipped back on in memory, so the false values checked below can come from storage alone.
    Prefs::soundEnabled = Audio::enabled = Prefs::vibrationEnabled = true;
    Prefs::LoadGameSettings();
    EXPECT_FALSE(Prefs::soundEnabled);
    EXPECT_FALSE(Audio::enabled);
    EXPECT_FALSE(Prefs::vibrationEnabled);
    EXPECT_TRUE(Prefs::musicEnabled);
    // The fallback 7 tells a stored 0 from a key that was never written.
    EXPECT_EQ(eng::SettingsStore::instance().get("AudioEnabled", 7), 0);

    // A new scene's sound bank keeps the stored switch: sound stays off across plays.
    bank();
    EXPECT_FALSE(Audio::enabled);
}

TEST_F(SoundTest, TheCrowdMurmursLowUnderPlayAndStopsWithTheScene) {
    ASSERT_TRUE(eng::SceneManager::instance().loadNow("Game"));
    frames(2);
    auto playingAmbience = [&] {
        std::vector<GameSound*> found;
        for (GameSound* g : world.findObjectsOfType<GameSound>()) {
            if (g->IsPlaying() && g->isAmbient)
                found.push_back(g);
        }
        return found;
    };
    auto crowd = playingAmbience();
    ASSERT_EQ(crowd.size(), 1u);
    EXPECT_TRUE(crowd[0]->audioSource->loop);
    EXPECT_EQ(crowd[0]->audioSource->clip, The::SoundController->AmbientClip());
    EXPECT_GT(crowd[0]->audioSource->volume, 0.05f);
    EXPECT_LT(crowd[0]->audioSource->volume, 0.3f);
    // The next play's scene brings its own crowd; the old one went back to the pool.
    ASSERT_TRUE(eng::SceneManager::instance().loadNow("Game"));
    frames(2);
    EXPECT_EQ(playingAmbience().size(), 1u);
    // One entry per load: the second crowd was started anew, not carried over from the first
    // scene.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"ambient", "ambient"}));
}

TEST_F(SoundTest, MusicFollowsTheMusicSwitch) {
    pool();
    GameSound* music = Audio::PlayClip(clip("tune", 2.0f), 0.6f, 1.0f, true);
    ASSERT_TRUE(music);
    // The switch acts by mixer group, so the source is moved to the music group after it starts.
    // The effect below is not, and keeps its volume with music off.
    music->audioSource->mixerGroup = GameSound::kMusicGroup;
    frames(1);
    EXPECT_FLOAT_EQ(music->audioSource->volume, 0.6f);
    Prefs::musicEnabled = false;
    frames(1);
    EXPECT_EQ(music->audioSource->volume, 0.0f);
    GameSound* effect = Audio::PlayClip(clip("kick", 0.3f));
    frames(1);
    EXPECT_FLOAT_EQ(effect->audioSource->volume, 1.0f);
}

}  // namespace
}  // namespace striker

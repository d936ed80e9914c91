// The synthesized sound bank: every clip the game names is there, has a sensible length and
// level, never clips, and has the character of what it stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipes.h"

namespace {

// One row of the bank: the accepted length is a range in seconds, inclusive at both ends, so a
// recipe can be retuned without touching the table.
struct Expected {
    const char* sound;
    int variations;  // 0: a single clip named as the sound
    float minLength, maxLength;
};

// Built on the first call and shared by the tests. The names are lookup keys and must match the
// bank letter for letter, including spellings such as "collisonGoalNet".
const std::vector<Expected>& bank() {
    static const std::vector<Expected> b = {
        {"collisionBounds", 3, 0.1f, 0.6f},
        {"collisionGoalFrame", 3, 0.4f, 2.0f},
        {"collisonGoalNet", 2, 0.2f, 1.0f},
        {"kick", 3, 0.15f, 0.6f},
        {"ambient", 2, 3.0f, 10.0f},
        {"catchAlly", 0, 0.1f, 0.6f},
        {"catchEnemy", 0, 0.1f, 0.6f},
        {"whistle", 0, 0.4f, 1.5f},
        {"lose", 0, 1.0f, 3.0f},
        {"crowdCheer", 0, 1.5f, 5.0f},
        {"timeSlowDown", 0, 0.3f, 1.5f},
        {"tension", 0, 1.0f, 4.0f},
        {"coinCollect", 0, 0.15f, 0.8f},
        {"settingOpen", 0, 0.03f, 0.3f},
        {"shopOpen", 0, 0.2f, 1.0f},
        {"shopClose", 0, 0.2f, 1.0f},
        {"shopBuy", 0, 0.2f, 1.0f},
        {"shopEquip", 0, 0.1f, 0.6f},
        {"cardShuffle", 0, 0.3f, 1.5f},
        {"cardsGoAway", 0, 0.2f, 1.0f},
        {"cardOpen", 0, 0.2f, 1.0f},
        {"victory", 0, 0.6f, 2.5f},
        {"climbUp", 0, 0.2f, 1.0f},
        {"newSkinUnlocked", 0, 0.6f, 2.5f},
        {"slotOpen", 0, 0.15f, 0.8f},
        {"slotAppear", 0, 0.05f, 0.5f},
    };
    return b;
}

// Turns a row into the names its clips are stored under: "kick" with 3 variations gives kick_1,
// kick_2 and kick_3, while "whistle" with 0 stays as it is. Numbering starts at 1.
std::vector<std::string> clipNames(const Expected& e) {
    if (e.variations == 0)
        return {e.sound};
    std::vector<std::string> names;
    for (int v = 1; v <= e.variations; ++v)
        names.push_back(std::string(e.sound) + "_" + std::to_string(v));
    return names;
}

// Peak and rms are fractions of full scale, from 0 to 1.
struct Stats {
    float peak = 0, rms = 0;
    // Dominant pitch estimated from zero crossings over a window (Hz).
    float pitch = 0;
};

// Measures the samples from `from` up to, but not including, `to`, both in seconds; the defaults
// take the whole clip. `from` must not be later than `to`, because the window's size is an
// unsigned difference.
Stats measure(const eng::AudioClip& clip, float from = 0.0f, float to = 1e9f) {
    const auto& s = clip.samples();
    const auto rate = static_cast<float>(clip.sampleRate());
    // Both ends are cut to the clip's size, so a window running past the end is shortened, and one
    // starting past it is empty.
    const std::size_t a = std::min(s.size(), static_cast<std::size_t>(from * rate));
    const std::size_t b = std::min(s.size(), static_cast<std::size_t>(to * rate));
    Stats st;
    double sum = 0;
    int crossings = 0;
    for (std::size_t i = a; i < b; ++i) {
        // Dividing by 32768 maps the lowest 16-bit value to exactly -1.
        const float v = static_cast<float>(s[i]) / 32768.0f;
        st.peak = std::max(st.peak, std::abs(v));
        sum += static_cast<double>(v) * v;
        // Zero counts as positive, so a sample of exactly 0 between two positive ones adds no
        // crossing. The first sample of the window is left out because its predecessor lies
        // outside.
        if (i > a && (s[i - 1] < 0) != (s[i] < 0))
            ++crossings;
    }
    const auto n = static_cast<float>(b - a);
    // An empty window yields 0 for both figures instead of a division by zero.
    st.rms = n > 0 ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
    // A tone crosses zero twice per cycle, hence the 2: 880 crossings in one second mean 440 Hz.
    // For noise the figure only tells how bright it is.
    st.pitch = n > 0 ? static_cast<float>(crossings) * rate / (2.0f * n) : 0.0f;
    return st;
}

// Throws for a missing name, so the caller can use the reference without a check and the test
// fails with the name in its message.
const eng::AudioClip& clip(const std::string& name) {
    const auto* c = eng::AssetDatabase::instance().find<eng::AudioClip>(name);
    if (!c)
        throw std::runtime_error("no clip " + name);
    return *c;
}

}  // namespace

TEST(SoundBank, EveryClipExistsWithASaneLengthAndLevel) {
    for (const Expected& e : bank()) {
        for (const std::string& name : clipNames(e)) {
            const auto* c = eng::AssetDatabase::instance().find<eng::AudioClip>(name);
            // This must be an ASSERT: the lines below dereference the clip, so the test has to end
            // here when it is missing.
            ASSERT_NE(c, nullptr) << name;
            // All variations of a sound report the same bank name, without the number: kick_2
            // answers "kick".
            EXPECT_EQ(c->bankName(), e.sound);
            EXPECT_GE(c->length(), e.minLength) << name;
            EXPECT_LE(c->length(), e.maxLength) << name;
            const Stats st = measure(*c);
            // The limit of 0.99 keeps the loudest sample below about 32440, short of the 16-bit
            // maximum.
            EXPECT_LT(st.peak, 0.99f) << name << " clips";
            EXPECT_GT(st.peak, 0.3f) << name << " is too quiet";
            EXPECT_GT(st.rms, 0.02f) << name << " is nearly silent";
            // Clips start and end quietly, so they never click.
            const auto& s = c->samples();
            // 200 is about 0.6 % of full scale, small enough for a step from or to silence.
            EXPECT_LT(std::abs(s.front()), 200) << name;
            EXPECT_LT(std::abs(s.back()), 200) << name;
        }
    }
}

TEST(SoundBank, VariationsDifferAndSynthesisIsRepeatable) {
    for (const Expected& e : bank()) {
        // Single clips have no second variation to compare.
        if (e.variations < 2)
            continue;
        EXPECT_NE(clip(std::string(e.sound) + "_1").samples(),
                  clip(std::string(e.sound) + "_2").samples())
            << e.sound;
        // Two separate runs must agree sample for sample, so a recipe's noise may not depend on a
        // clock or on what was synthesized earlier.
        EXPECT_EQ(eng::synth::synthesize(e.sound, 2), eng::synth::synthesize(e.sound, 2));
    }
    // The recipes are listed by sound, without variation numbers, so the table's own names are
    // searched for.
    const auto names = eng::synth::recipeNames();
    for (const Expected& e : bank())
        EXPECT_NE(std::find(names.begin(), names.end(), e.sound), names.end()) << e.sound;
}

TEST(SoundBank, ClipsSoundLikeWhatTheyAre) {
    // A kick is a low thump, a whistle a high tone, a coin a bright ding, the defeat a low
    // phrase, and the cheer a loud wide noise that lasts.
    EXPECT_LT(measure(clip("kick_1"), 0.0f, 0.1f).pitch, 250.0f);
    // The window lasts half a second, so the crossings counted equal the pitch in Hz: between 2400
    // and 3600 of them. It starts at 0.35 s to leave out the beginning.
    const Stats whistle = measure(clip("whistle"), 0.35f, 0.85f);
    EXPECT_GT(whistle.pitch, 2400.0f);
    EXPECT_LT(whistle.pitch, 3600.0f);
    // Only the part after the first 0.1 s counts, so the attack does not shift the estimate.
    const Stats coin = measure(clip("coinCollect"), 0.1f, 0.25f);
    EXPECT_GT(coin.pitch, 900.0f);
    EXPECT_LT(coin.pitch, 2200.0f);
    const Stats lose = measure(clip("lose"));
    EXPECT_GT(lose.pitch, 100.0f);
    EXPECT_LT(lose.pitch, 600.0f);
    // Level and pitch are both checked: a quiet hiss would fail the first and a low rumble the
    // second.
    const Stats cheer = measure(clip("crowdCheer"), 0.3f, 1.5f);
    EXPECT_GT(cheer.rms, 0.1f);
    EXPECT_GT(cheer.pitch, 300.0f);
    // Tension rises: the second half is higher than the first.
    EXPECT_GT(measure(clip("tension"), 1.4f, 1.9f).pitch,
              measure(clip("tension"), 0.3f, 0.8f).pitch);
}

// A clip made by hand, outside the asset database, with a name that is not in the bank: asking for
// its samples and length must return nothing and zero, not throw.
TEST(SoundBank, UnknownSoundIsReportedAndStaysSilent) {
    auto broken = std::make_unique<eng::AudioClip>();
    broken->name = "mystery";
    EXPECT_TRUE(broken->samples().empty());
    EXPECT_FLOAT_EQ(broken->length(), 0.0f);
}

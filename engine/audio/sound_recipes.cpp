#include "engine/audio/sound_recipes.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/audio/synth.h"

namespace eng::synth {
namespace {

using Recipe = std::function<Buffer(int variant)>;

// A musical interval above a frequency, in semitones.
float semis(float f, float n) {
    return f * std::pow(2.0f, n / 12.0f);
}
// Small pitch spread between variations: variant 1 is the reference.
float spread(int variant, float step = 0.06f) {
    static const float offsets[] = {0.0f, 1.0f, -1.0f, 2.0f, -2.0f};
    return 1.0f + step * offsets[(variant - 1) % 5];
}
std::uint32_t seedOf(int variant, std::uint32_t base) {
    return base * 2654435761u + static_cast<std::uint32_t>(variant) * 40503u;
}

// A bell-like note: a few inharmonic partials with their own decays.
void bell(Buffer& b, float start, float f, float amp, float decay, float length = 0.0f) {
    const float d = length > 0 ? length : decay * 5.0f;
    b.tone(start, d, f, f, amp, Wave::Sine, {0.002f, decay});
    b.tone(start, d, f * 2.0f, f * 2.0f, amp * 0.35f, Wave::Sine, {0.002f, decay * 0.5f});
    b.tone(start, d, f * 3.01f, f * 3.01f, amp * 0.12f, Wave::Sine, {0.002f, decay * 0.3f});
}

// Short crowd shouts: formant-like bursts of filtered noise at random times.
void voices(Buffer& b, float from, float to, int count, float amp, std::uint32_t seed) {
    Noise r(seed);
    for (int i = 0; i < count; ++i) {
        const float t = from + (to - from) * (0.5f + 0.5f * r.next());
        const float len = 0.12f + 0.12f * (0.5f + 0.5f * r.next());
        const float centre = 550.0f + 500.0f * (0.5f + 0.5f * r.next());
        b.bandNoise(t, len, amp * (0.6f + 0.4f * r.next()), centre, centre * 1.15f, 6.0f,
                    {0.03f, len * 0.6f}, seed + static_cast<std::uint32_t>(i) * 7u);
    }
}

const std::map<std::string, Recipe, std::less<>>& recipes() {
    static const std::map<std::string, Recipe, std::less<>> all = {
        // Boot on leather: a falling low thump with a short slap on top.
        {"kick",
         [](int v) {
             Buffer b(0.35f);
             const float p = spread(v);
             b.tone(0, 0.35f, 150 * p, 45 * p, 1.0f, Wave::Sine, {0.002f, 0.07f});
             b.noise(0, 0.06f, 0.5f, 600, 4000, {0.001f, 0.012f}, seedOf(v, 11));
             b.bandNoise(0, 0.08f, 0.4f, 1400 * p, 900 * p, 2.0f, {0.001f, 0.02f}, seedOf(v, 12));
             b.normalize(0.9f);
             return b;
         }},
        // Ball against a board: a dull wooden knock.
        {"collisionBounds",
         [](int v) {
             Buffer b(0.3f);
             const float p = spread(v, 0.08f);
             b.tone(0, 0.3f, 190 * p, 95 * p, 0.8f, Wave::Sine, {0.002f, 0.05f});
             b.bandNoise(0, 0.12f, 0.7f, 420 * p, 300 * p, 1.5f, {0.001f, 0.03f}, seedOf(v, 21));
             b.tone(0, 0.2f, 610 * p, 600 * p, 0.15f, Wave::Triangle, {0.001f, 0.03f});
             b.normalize(0.85f);
             return b;
         }},
        // Ball against the metal post: a ringing clang of bar modes.
        {"collisionGoalFrame",
         [](int v) {
             Buffer b(1.3f);
             const float f = 420.0f * spread(v, 0.05f);
             const float modes[] = {1.0f, 2.76f, 5.40f, 8.93f};
             const float decays[] = {0.35f, 0.2f, 0.12f, 0.07f};
             for (int i = 0; i < 4; ++i)
                 b.tone(0, 1.3f, f * modes[i], f * modes[i], 0.5f / static_cast<float>(1 + i),
                        Wave::Sine, {0.001f, decays[i]});
             b.noise(0, 0.05f, 0.5f, 1500, 9000, {0.0005f, 0.01f}, seedOf(v, 31));
             b.normalize(0.85f);
             return b;
         }},
        // Ball into the net: a soft swish.
        {"collisonGoalNet",
         [](int v) {
             Buffer b(0.7f);
             const float p = spread(v, 0.1f);
             b.bandNoise(0, 0.7f, 1.0f, 3200 * p, 1500 * p, 0.9f, {0.04f, 0.18f}, seedOf(v, 41));
             b.noise(0, 0.5f, 0.5f, 300, 1200, {0.06f, 0.15f}, seedOf(v, 42));
             b.tone(0, 0.2f, 110, 70, 0.3f, Wave::Sine, {0.01f, 0.05f});
             b.normalize(0.8f);
             return b;
         }},
        // Crowd murmur under play: low, breathing noise with distant voices.
        {"ambient",
         [](int v) {
             Buffer b(6.0f);
             b.noise(0, 6.0f, 1.0f, 140, 900, {0.5f, 0.0f}, seedOf(v, 51));
             b.wander(1.5f, 0.65f, 1.0f, seedOf(v, 52));
             voices(b, 0.3f, 5.6f, 40, 0.18f, seedOf(v, 53));
             b.lowPass(2200);
             b.normalize(0.6f);
             return b;
         }},
        // A teammate traps the ball: a soft thud and a bright rising blip.
        {"catchAlly",
         [](int) {
             Buffer b(0.32f);
             b.tone(0, 0.2f, 210, 120, 0.8f, Wave::Sine, {0.002f, 0.04f});
             b.tone(0.02f, 0.3f, 620, 930, 0.45f, Wave::Triangle, {0.005f, 0.08f});
             b.normalize(0.8f);
             return b;
         }},
        // The ball is lost: a heavier thud and a falling, duller blip.
        {"catchEnemy",
         [](int) {
             Buffer b(0.38f);
             b.tone(0, 0.25f, 170, 80, 0.9f, Wave::Sine, {0.002f, 0.06f});
             b.tone(0.02f, 0.36f, 480, 290, 0.35f, Wave::Square, {0.005f, 0.1f});
             b.lowPass(2500);
             b.normalize(0.8f);
             return b;
         }},
        // Referee's pea whistle: a short and a long blast warbling between two tones.
        {"whistle",
         [](int) {
             Buffer b(0.95f);
             auto blast = [&](float start, float len) {
                 b.tone(start, len, 2950, 2950, 0.6f, Wave::Sine, {0.015f, 0.0f}, 27.0f, 0.065f);
                 b.tone(start, len, 5900, 5900, 0.08f, Wave::Sine, {0.015f, 0.0f}, 27.0f, 0.065f);
                 b.bandNoise(start, len, 0.25f, 3000, 3000, 3.0f, {0.01f, 0.0f}, 61);
             };
             blast(0.0f, 0.2f);
             blast(0.3f, 0.62f);
             b.normalize(0.75f);
             return b;
         }},
        // Lost match: a sad descending brass phrase, the last note wobbling.
        {"lose",
         [](int) {
             Buffer b(2.1f);
             const float notes[] = {196.0f, 185.0f, 174.6f, 164.8f};
             const float starts[] = {0.0f, 0.38f, 0.76f, 1.14f};
             for (int i = 0; i < 4; ++i) {
                 const float len = i == 3 ? 0.95f : 0.34f;
                 b.tone(starts[i], len, notes[i], notes[i] * (i == 3 ? 0.97f : 1.0f), 0.5f,
                        Wave::Saw, {0.03f, i == 3 ? 0.6f : 0.0f}, i == 3 ? 5.0f : 0.0f, 0.02f);
             }
             b.lowPass(1100);
             b.normalize(0.75f);
             return b;
         }},
        // A goal: the crowd roars up and dies away, with shouts and a whistle or two.
        {"crowdCheer",
         [](int) {
             Buffer b(3.2f);
             b.noise(0, 3.2f, 1.0f, 250, 2600, {0.35f, 1.3f}, 71);
             b.wander(4.0f, 0.75f, 1.0f, 72);
             voices(b, 0.1f, 2.2f, 70, 0.35f, 73);
             b.tone(0.5f, 0.35f, 2300, 2600, 0.05f, Wave::Sine, {0.03f, 0.15f});
             b.tone(1.1f, 0.3f, 2700, 2400, 0.04f, Wave::Sine, {0.03f, 0.12f});
             b.normalize(0.75f);
             return b;
         }},
        // Time slows: a falling whoosh.
        {"timeSlowDown",
         [](int) {
             Buffer b(0.8f);
             b.tone(0, 0.8f, 900, 170, 0.5f, Wave::Triangle, {0.02f, 0.3f});
             b.bandNoise(0, 0.8f, 0.6f, 2500, 300, 1.2f, {0.05f, 0.3f}, 81);
             b.normalize(0.7f);
             return b;
         }},
        // Aiming: a rising, trembling tone (the game raises its pitch with the pull).
        {"tension",
         [](int) {
             Buffer b(2.0f);
             b.tone(0, 2.0f, 220, 330, 0.4f, Wave::Saw, {0.25f, 0.0f}, 7.0f, 0.01f);
             b.tone(0, 2.0f, 221.5f, 332, 0.4f, Wave::Saw, {0.25f, 0.0f}, 7.5f, 0.01f);
             b.tone(0, 2.0f, 110, 165, 0.3f, Wave::Sine, {0.3f, 0.0f});
             b.lowPass(1600);
             b.normalize(0.65f);
             return b;
         }},
        // A coin: the classic two-note ding.
        {"coinCollect",
         [](int) {
             Buffer b(0.45f);
             b.tone(0, 0.08f, 988, 988, 0.45f, Wave::Square, {0.002f, 0.0f});
             bell(b, 0.075f, 1319, 0.6f, 0.09f, 0.37f);
             b.lowPass(7000);
             b.normalize(0.7f);
             return b;
         }},
        // Interface click: soft and short.
        {"settingOpen",
         [](int) {
             Buffer b(0.12f);
             b.tone(0, 0.12f, 760, 520, 0.7f, Wave::Sine, {0.001f, 0.025f});
             b.noise(0, 0.01f, 0.2f, 2000, 8000, {0.0005f, 0.003f}, 91);
             b.normalize(0.6f);
             return b;
         }},
        {"shopOpen",
         [](int) {
             Buffer b(0.6f);
             bell(b, 0.0f, 1047, 0.5f, 0.1f, 0.5f);
             bell(b, 0.09f, 1568, 0.5f, 0.12f, 0.5f);
             b.normalize(0.6f);
             return b;
         }},
        {"shopClose",
         [](int) {
             Buffer b(0.6f);
             bell(b, 0.0f, 1568, 0.5f, 0.1f, 0.5f);
             bell(b, 0.09f, 1047, 0.5f, 0.12f, 0.5f);
             b.normalize(0.6f);
             return b;
         }},
        // A purchase: a drawer-like "ch" and two coin rings.
        {"shopBuy",
         [](int) {
             Buffer b(0.7f);
             b.noise(0, 0.09f, 0.5f, 3500, 11000, {0.002f, 0.03f}, 101);
             bell(b, 0.05f, 1319, 0.5f, 0.1f, 0.6f);
             bell(b, 0.13f, 1760, 0.5f, 0.12f, 0.55f);
             b.normalize(0.7f);
             return b;
         }},
        // Equip: a quick swish and a click into place.
        {"shopEquip",
         [](int) {
             Buffer b(0.3f);
             b.bandNoise(0, 0.16f, 0.7f, 800, 3200, 1.5f, {0.04f, 0.06f}, 111);
             b.tone(0.15f, 0.12f, 1250, 1100, 0.6f, Wave::Triangle, {0.001f, 0.02f});
             b.normalize(0.65f);
             return b;
         }},
        // Cards shuffled: a run of paper flicks.
        {"cardShuffle",
         [](int) {
             Buffer b(0.8f);
             Noise r(121);
             float t = 0.0f;
             for (int i = 0; i < 12 && t < 0.72f; ++i) {
                 b.noise(t, 0.05f, 0.6f + 0.2f * r.next(), 1800, 9000, {0.001f, 0.012f},
                         122 + static_cast<std::uint32_t>(i));
                 t += 0.05f + 0.015f * (0.5f + 0.5f * r.next());
             }
             b.normalize(0.65f);
             return b;
         }},
        // Cards leave the table: a rising whoosh.
        {"cardsGoAway",
         [](int) {
             Buffer b(0.55f);
             b.bandNoise(0, 0.55f, 1.0f, 400, 2600, 1.4f, {0.2f, 0.12f}, 131);
             b.normalize(0.65f);
             return b;
         }},
        // A card turns: a flick and a little sparkle.
        {"cardOpen",
         [](int) {
             Buffer b(0.5f);
             b.noise(0, 0.05f, 0.6f, 1500, 8000, {0.001f, 0.015f}, 141);
             bell(b, 0.05f, 2093, 0.35f, 0.07f, 0.4f);
             bell(b, 0.1f, 2637, 0.3f, 0.08f, 0.38f);
             b.normalize(0.65f);
             return b;
         }},
        // A short fanfare: an arpeggio up to a held chord.
        {"victory",
         [](int) {
             Buffer b(1.4f);
             const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
             for (int i = 0; i < 4; ++i) {
                 const float start = 0.12f * static_cast<float>(i);
                 const float len = i == 3 ? 0.95f : 0.16f;
                 b.tone(start, len, notes[i], notes[i], 0.35f, Wave::Square, {0.01f, len * 0.8f});
                 b.tone(start, len, notes[i], notes[i], 0.25f, Wave::Triangle, {0.01f, len});
             }
             b.tone(0.36f, 0.95f, 659.3f, 659.3f, 0.15f, Wave::Triangle, {0.02f, 0.6f});
             b.tone(0.36f, 0.95f, 784.0f, 784.0f, 0.15f, Wave::Triangle, {0.02f, 0.6f});
             b.lowPass(5000);
             b.normalize(0.7f);
             return b;
         }},
        // One step up the ladder: quick rising blips.
        {"climbUp",
         [](int) {
             Buffer b(0.6f);
             const float steps[] = {0, 2, 4, 7, 9};
             for (int i = 0; i < 5; ++i)
                 b.tone(0.07f * static_cast<float>(i), 0.16f, semis(784, steps[i]),
                        semis(784, steps[i]), 0.45f, Wave::Triangle, {0.003f, 0.05f});
             b.normalize(0.65f);
             return b;
         }},
        // A new skin: a sparkling two-octave run over a warm chord.
        {"newSkinUnlocked",
         [](int) {
             Buffer b(1.6f);
             const float steps[] = {0, 4, 7, 12, 16, 19, 24};
             for (int i = 0; i < 7; ++i)
                 bell(b, 0.06f * static_cast<float>(i), semis(659.3f, steps[i]), 0.3f, 0.12f,
                      1.6f - 0.06f * static_cast<float>(i));
             for (float f : {329.6f, 415.3f, 493.9f})
                 b.tone(0.3f, 1.3f, f, f, 0.12f, Wave::Triangle, {0.15f, 0.6f});
             Noise r(151);
             for (int i = 0; i < 10; ++i) {
                 const float f = 3000.0f + 2000.0f * (0.5f + 0.5f * r.next());
                 b.tone(0.4f + 0.09f * static_cast<float>(i), 0.15f, f, f, 0.05f, Wave::Sine,
                        {0.002f, 0.04f});
             }
             b.normalize(0.7f);
             return b;
         }},
        // A ladder slot opens: a pop and a ding.
        {"slotOpen",
         [](int) {
             Buffer b(0.45f);
             b.tone(0, 0.08f, 300, 900, 0.6f, Wave::Sine, {0.002f, 0.03f});
             bell(b, 0.06f, 1568, 0.45f, 0.09f, 0.38f);
             b.normalize(0.65f);
             return b;
         }},
        // A ladder slot appears: a soft pop.
        {"slotAppear",
         [](int) {
             Buffer b(0.2f);
             b.tone(0, 0.2f, 480, 820, 0.7f, Wave::Sine, {0.003f, 0.04f});
             b.normalize(0.55f);
             return b;
         }},
    };
    return all;
}

}  // namespace

std::optional<std::vector<float>> synthesize(std::string_view sound, int variant) {
    auto it = recipes().find(sound);
    if (it == recipes().end())
        return std::nullopt;
    return it->second(variant < 1 ? 1 : variant).samples;
}

std::vector<std::string> recipeNames() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : recipes())
        names.push_back(name);
    return names;
}

}  // namespace eng::synth

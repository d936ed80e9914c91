#pragma once
// A small synthesizer for the sound bank: oscillators with pitch glides, filtered noise,
// attack/decay envelopes, all added into a float buffer at 44.1 kHz. Everything is seeded, so
// the same recipe always gives the same samples.
#include <cstdint>
#include <vector>

namespace eng::synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

// Linear attack, then an exponential decay with time constant `decay` (0: hold), and a short
// fade at the end so nothing clicks.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
};

class Buffer {
  public:
    explicit Buffer(float seconds);

    float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }

    // A tone from f0 to f1 Hz (exponential glide over its duration), optionally with vibrato.
    void tone(float start, float duration, float f0, float f1, float amp, Wave wave = Wave::Sine,
              Envelope env = {}, float vibratoHz = 0.0f, float vibratoDepth = 0.0f);
    // Noise through a band from lowCut to highCut Hz (one-pole filters, two stages each).
    void noise(float start, float duration, float amp, float lowCut, float highCut,
               Envelope env = {}, std::uint32_t seed = 1);
    // Noise through a resonant band-pass whose centre glides from c0 to c1 Hz.
    void bandNoise(float start, float duration, float amp, float c0, float c1, float q,
                   Envelope env = {}, std::uint32_t seed = 1);
    // Multiplies by a slowly wandering gain between lo and hi (crowds breathing).
    void wander(float rateHz, float lo, float hi, std::uint32_t seed);
    void lowPass(float cutoffHz);
    // Scales to the given peak and fades the very ends.
    void normalize(float peak);

    std::vector<float> samples;
};

// Deterministic white noise in [-1, 1].
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next();

  private:
    std::uint32_t state_;
};

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);

}  // namespace eng::synth

/*
 * Builds sounds by adding layers of oscillator tones and filtered noise into a buffer of float
 * samples. Each layer method walks its own stretch, shapes it with an EnvelopeRun and mixes it in
 * with +=, so layers may overlap. wander, lowPass and normalize rewrite the whole buffer and so
 * act only on layers added before them; normalize belongs last, since a later layer could raise
 * the peak again. toPcm16 turns finished samples into 16-bit integers.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kEdgeFade = 0.004f;

int toIndex(float seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

// The envelope sample by sample, without an exp() per sample.
class EnvelopeRun {
  public:
    // decay is a time constant in seconds: each sample multiplies the level by the same factor,
    // leaving about 37% after that time. A decay of zero gives factor 1, which holds the level, so
    // done stays false.
    EnvelopeRun(const Envelope& env, float duration)
        : attack_(env.attack),
          duration_(duration),
          factor_(env.decay > 0.0f ? std::exp(-1.0f / (env.decay * kSampleRate)) : 1.0f) {}
    // Must be called once per sample in order, because decay_ advances by one step per call and
    // not from t.
    float next(float t) {
        float g = attack_ > 0.0f && t < attack_ ? t / attack_ : 1.0f;
        if (t > attack_) {
            g *= decay_;
            decay_ *= factor_;
        }
        const float tail = duration_ - t;
        // The last 4 ms ramp to zero, so a layer that is still loud at its end stops without a
        // click.
        if (tail < kEdgeFade)
            g *= std::max(tail, 0.0f) / kEdgeFade;
        return g;
    }
    // Nothing audible is left (-60 dB under the layer's peak); the rest can be skipped.
    bool done() const { return decay_ < 1e-3f; }

  private:
    float attack_, duration_, factor_;
    float decay_ = 1.0f;
};

float wave(Wave w, float phase) {
    const float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            return 4.0f * std::abs(p - 0.5f) - 1.0f;
        case Wave::Square:
            return p < 0.5f ? 0.8f : -0.8f;
        case Wave::Saw:
            return 2.0f * p - 1.0f;
    }
    return 0.0f;
}

// Share of the gap to the input that the filter closes per sample; it nears 1 as the cutoff rises.
float onePoleCoefficient(float cutoffHz) {
    return 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
}

}  // namespace

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state to -1..1: 2147483648, half the range, gives 0.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

Buffer::Buffer(float seconds) : samples(static_cast<std::size_t>(toIndex(seconds)), 0.0f) {}

void Buffer::tone(float start, float duration, float f0, float f1, float amp, Wave w, Envelope env,
                  float vibratoHz, float vibratoDepth) {
    const int first = toIndex(start);
    const int count = toIndex(duration);
    double phase = 0.0;
    // Exponential glide as a constant factor per sample.
    const double glide = std::pow(static_cast<double>(f1) / f0, 1.0 / std::max(count, 1));
    double f = f0;
    EnvelopeRun envelope(env, duration);
    // Gliding from 150 to 45 Hz, the halfway sample is at about 82 Hz, the geometric mean, so the
    // pitch falls evenly to the ear.
    for (int i = 0; i < count; ++i, f *= glide) {
        const int at = first + i;
        if (at < 0 || at >= static_cast<int>(samples.size()) || envelope.done())
            break;
        const float t = static_cast<float>(i) / kSampleRate;
        double now = f;
        if (vibratoHz > 0.0f)
            now *= 1.0f + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
        // Phase is summed per sample rather than computed as frequency times t, so a gliding or
        // vibrating frequency causes no jumps.
        phase += now / kSampleRate;
        phase -= std::floor(phase);
        samples[static_cast<std::size_t>(at)] +=
            amp * envelope.next(t) * wave(w, static_cast<float>(phase));
    }
}

void Buffer::noise(float start, float duration, float amp, float lowCut, float highCut,
                   Envelope env, std::uint32_t seed) {
    Noise n(seed);
    const float lp = onePoleCoefficient(highCut);
    const float hp = onePoleCoefficient(lowCut);
    float l1 = 0, l2 = 0, h1 = 0, h2 = 0;
    const int first = toIndex(start);
    const int count = toIndex(duration);
    EnvelopeRun envelope(env, duration);
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at < 0 || at >= static_cast<int>(samples.size()) || envelope.done())
            break;
        // Two low-pass stages at highCut come first, then two at lowCut whose outputs are
        // subtracted, which leaves the band between.
        l1 += lp * (n.next() - l1);
        l2 += lp * (l1 - l2);
        h1 += hp * (l2 - h1);
        h2 += hp * ((l2 - h1) - h2);
        const float band = (l2 - h1) - h2;
        const float t = static_cast<float>(i) / kSampleRate;
        samples[static_cast<std::size_t>(at)] += amp * 2.5f * envelope.next(t) * band;
    }
}

void Buffer::bandNoise(float start, float duration, float amp, float c0, float c1, float q,
                       Envelope env, std::uint32_t seed) {
    Noise n(seed);
    // State-variable filter; stable for the centres used here (well below a sixth of the rate).
    float low = 0, band = 0;
    const int first = toIndex(start);
    const int count = toIndex(duration);
    const float damping = 1.0f / std::max(q, 0.3f);
    const double glide = std::pow(static_cast<double>(c1) / c0, 1.0 / std::max(count, 1));
    double centre = c0;
    float f = 0.0f;
    EnvelopeRun envelope(env, duration);
    for (int i = 0; i < count; ++i, centre *= glide) {
        const int at = first + i;
        if (at < 0 || at >= static_cast<int>(samples.size()) || envelope.done())
            break;
        const float t = static_cast<float>(i) / kSampleRate;
        // The centre moves slowly; the coefficient is refreshed every 32 samples.
        if (i % 32 == 0)
            f = 2.0f * static_cast<float>(std::sin(std::numbers::pi * centre / kSampleRate));
        const float high = n.next() - low - damping * band;
        band += f * high;
        low += f * band;
        // The filter's gain at its centre is about 1 / damping; multiplying by damping evens that
        // out, so q changes the width more than the level.
        samples[static_cast<std::size_t>(at)] += amp * damping * band * envelope.next(t);
    }
}

void Buffer::wander(float rateHz, float lo, float hi, std::uint32_t seed) {
    Noise n(seed);
    const int step = std::max(1, static_cast<int>(kSampleRate / rateHz));
    float from = n.next(), to = n.next();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int k = static_cast<int>(i % static_cast<std::size_t>(step));
        // At each step boundary the old target becomes the new start, so the curve has no jump.
        if (k == 0 && i > 0) {
            from = to;
            to = n.next();
        }
        const float s = static_cast<float>(k) / static_cast<float>(step);
        // Smoothstep: the slope is zero at both ends, so the segments join without a corner.
        const float smooth = s * s * (3.0f - 2.0f * s);
        const float v = 0.5f + 0.5f * (from + (to - from) * smooth);
        samples[i] *= lo + (hi - lo) * v;
    }
}

void Buffer::lowPass(float cutoffHz) {
    const float a = onePoleCoefficient(cutoffHz);
    float y = 0;
    for (float& s : samples) {
        y += a * (s - y);
        s = y;
    }
}

void Buffer::normalize(float peak) {
    float most = 0.0f;
    for (float s : samples)
        most = std::max(most, std::abs(s));
    // Near silence gets gain 0, rather than being blown up to the peak by a tiny divisor.
    const float gain = most > 1e-6f ? peak / most : 0.0f;
    const int fade = toIndex(kEdgeFade);
    const int n = static_cast<int>(samples.size());
    for (int i = 0; i < n; ++i) {
        float g = gain;
        if (i < fade)
            g *= static_cast<float>(i) / static_cast<float>(fade);
        if (n - 1 - i < fade)
            g *= static_cast<float>(n - 1 - i) / static_cast<float>(fade);
        samples[static_cast<std::size_t>(i)] *= g;
    }
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Clamped first, as a value beyond 1 would overflow 16 bits; -1 becomes -32767, so -32768
        // never occurs.
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

}  // namespace eng::synth

/*
 * Renders each sound sample by sample into a zeroed float buffer and returns it as a named
 * AudioClip. Click, BrickHit and BrickBreak compute samples directly from sines and noise shaped
 * by Envelope; the note-based clips lay decaying notes over one another with AddTone, and Music
 * does both, plucking notes over sustained chords. Every maker hands its buffer to Finish last,
 * because the peak can only be limited once all layers are mixed. Calls share no state: a maker
 * that needs noise creates its own Noise, which starts from the same seed.
 */
#include "engine/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace engine {

namespace {

// A double, so that times and phases are worked out in double and only finished samples are
// narrowed to float.
constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest sample, so a product landing just below a whole number does not lose one:
// 0.03 s gives 1323.
std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// A small fixed-seed generator for noise, so every run makes the same clip.
class Noise {
public:
    // One xorshift step. From a nonzero state it never reaches zero, so the state lies in 1 to
    // 2^32 - 1 and the result strictly between -1 and 1.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    // Must not be zero: the shifts and xors would keep it at zero and every result would be -1.
    std::uint32_t state_ = 0x9E3779B9U;
};

// Rises linearly over attack seconds, then decays exponentially with the time constant decay, and is pulled
// to zero over the last fade seconds before end (so the clip ends in silence).
double Envelope(double t, double attack, double decay, double end, double fade) {
    if (t < 0.0 || t >= end) {
        return 0.0;
    }
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    // decay is a divisor and must be above zero. The fall stays at 1 during the attack and is down
    // to about 0.37 one decay later.
    const double fall = std::exp(-std::max(0.0, t - attack) / decay);
    const double tail = fade > 0.0 ? std::clamp((end - t) / fade, 0.0, 1.0) : 1.0;
    return rise * fall * tail;
}

// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880 Hz. Dividing by 12.0 keeps the
// fraction that integer division would drop.
double NoteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Adds a decaying tone (a sine with a little of its octave) starting at start seconds.
void AddTone(std::vector<float>& samples, double start, double frequency, double amplitude, double attack,
             double decay, double length) {
    const std::size_t first = SampleCount(start);
    const std::size_t count = SampleCount(length);
    // A tone running past the buffer is cut off before its fade, so callers pick start plus length
    // to fit, as Cash does with 0.07 + 0.33 = 0.4.
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        // Time counts from the tone's own start, so its sine begins at zero wherever the tone is
        // placed.
        const double t = static_cast<double>(i) / kRate;
        const double phase = kTwoPi * frequency * t;
        const double wave = std::sin(phase) + 0.25 * std::sin(2.0 * phase);
        samples[first + i] += static_cast<float>(amplitude * wave * Envelope(t, attack, decay, length, 0.01));
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // Only scales down: a loudest sample of 1.2 with a peak of 0.9 multiplies everything by 0.75.
    // Quieter, silent or empty buffers stay as they are, which also rules out a division by zero.
    if (loudest > peak) {
        const float scale = peak / loudest;
        for (float& sample : samples) {
            sample *= scale;
        }
    }
}

AudioClip Finish(std::string name, std::vector<float> samples, float peak) {
    Normalize(samples, peak);
    return {std::move(name), std::move(samples)};
}

}  // namespace

AudioClip ClipSynth::Click() {
    constexpr double kLength = 0.03;
    std::vector<float> samples(SampleCount(kLength), 0.0f);
    Noise noise;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double body = std::sin(kTwoPi * 1800.0 * t) * Envelope(t, 0.001, 0.005, kLength, 0.005);
        const double snap = noise.Next() * Envelope(t, 0.0005, 0.002, kLength, 0.005);
        // The weights add up to 0.8, below kPeak, so Finish leaves this clip's level alone.
        samples[i] = static_cast<float>(0.5 * body + 0.3 * snap);
    }
    return Finish("click", std::move(samples), kPeak);
}

AudioClip ClipSynth::BrickHit() {
    constexpr double kLength = 0.05;
    std::vector<float> samples(SampleCount(kLength), 0.0f);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double tone = std::sin(kTwoPi * 950.0 * t) + 0.35 * std::sin(kTwoPi * 2450.0 * t);
        samples[i] = static_cast<float>(0.4 * tone * Envelope(t, 0.001, 0.01, kLength, 0.008));
    }
    return Finish("brickHit", std::move(samples), kPeak);
}

AudioClip ClipSynth::BrickBreak() {
    constexpr double kLength = 0.25;
    std::vector<float> samples(SampleCount(kLength), 0.0f);
    Noise noise;
    double lowPassed = 0.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A one-pole low-pass filter: the value moves a quarter of the way to each new noise
        // sample, which dulls the hiss.
        lowPassed += 0.25 * (noise.Next() - lowPassed);
        const double frequency = 420.0 - 900.0 * t;  // falls from 420 Hz to 195 Hz
        // The phase is summed step by step because the pitch changes. Using sin(2 pi * frequency *
        // t) would make it fall twice as fast, to -30 Hz at the end instead of 195 Hz.
        phase += kTwoPi * frequency / kRate;
        const double crunch = lowPassed * Envelope(t, 0.002, 0.05, kLength, 0.03);
        const double thud = std::sin(phase) * Envelope(t, 0.003, 0.07, kLength, 0.03);
        samples[i] = static_cast<float>(0.7 * crunch + 0.5 * thud);
    }
    return Finish("brickBreak", std::move(samples), kPeak);
}

AudioClip ClipSynth::Cash() {
    std::vector<float> samples(SampleCount(0.4), 0.0f);
    AddTone(samples, 0.0, NoteFrequency(83), 0.45, 0.002, 0.06, 0.12);   // B5
    // Starts while the first note is still sounding (until 0.12 s), so the two overlap for 50 ms.
    AddTone(samples, 0.07, NoteFrequency(88), 0.45, 0.002, 0.12, 0.33);  // E6
    return Finish("cash", std::move(samples), kPeak);
}

AudioClip ClipSynth::Gem() {
    std::vector<float> samples(SampleCount(0.7), 0.0f);
    constexpr std::array<int, 3> kNotes{91, 96, 100};  // G6, C7, E7
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        const double start = 0.03 * static_cast<double>(i);
        const double frequency = NoteFrequency(kNotes[i]);
        // The notes start 30 ms apart, but each length is shortened by its start, so all three end
        // together at 0.7 s.
        AddTone(samples, start, frequency, 0.3, 0.002, 0.18, 0.7 - start);
        AddTone(samples, start, frequency * 2.76, 0.06, 0.001, 0.05, 0.3);  // the bell's bright partial
    }
    return Finish("gem", std::move(samples), kPeak);
}

AudioClip ClipSynth::Reward() {
    std::vector<float> samples(SampleCount(0.5), 0.0f);
    AddTone(samples, 0.0, NoteFrequency(79), 0.4, 0.004, 0.1, 0.2);     // G5
    AddTone(samples, 0.12, NoteFrequency(86), 0.4, 0.004, 0.15, 0.38);  // D6
    return Finish("reward", std::move(samples), kPeak);
}

AudioClip ClipSynth::LevelUp() {
    std::vector<float> samples(SampleCount(0.9), 0.0f);
    constexpr std::array<int, 4> kNotes{72, 76, 79, 84};  // C5 E5 G5 C6
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        const double start = 0.11 * static_cast<double>(i);
        // The last note rings on to the end of the clip, 0.57 s from its start at 0.33 s; the
        // earlier ones last 0.2 s and overlap the next by 0.09 s.
        const bool last = i + 1 == kNotes.size();
        AddTone(samples, start, NoteFrequency(kNotes[i]), 0.4, 0.004, last ? 0.2 : 0.08,
                last ? 0.9 - start : 0.2);
    }
    return Finish("levelUp", std::move(samples), kPeak);
}

AudioClip ClipSynth::Music() {
    constexpr double kChordLength = 2.0;
    constexpr double kStep = 0.25;  // eighth notes at 120 beats a minute
    // C major, A minor, F major, G major: root of the bass, then the triad.
    constexpr std::array<std::array<int, 4>, 4> kChords{
        {{48, 60, 64, 67}, {45, 57, 60, 64}, {41, 57, 60, 65}, {43, 55, 59, 62}}};
    std::vector<float> samples(SampleCount(kChordLength * kChords.size()), 0.0f);
    for (std::size_t chord = 0; chord < kChords.size(); ++chord) {
        const double start = kChordLength * static_cast<double>(chord);
        const std::size_t first = SampleCount(start);
        const std::size_t count = SampleCount(kChordLength);
        for (std::size_t i = 0; i < count; ++i) {
            // Time restarts with each chord, so the sine phases jump between chords; the swell is
            // near zero there and hides the jump.
            const double t = static_cast<double>(i) / kRate;
            // The pad swells in and out within its two seconds, so the loop joins at silence.
            const double swell = std::min({1.0, t / 0.3, (kChordLength - t) / 0.4});
            double pad = 0.0;
            for (std::size_t note = 1; note < kChords[chord].size(); ++note) {
                pad += std::sin(kTwoPi * NoteFrequency(kChords[chord][note]) * t);
            }
            const double bass = std::sin(kTwoPi * NoteFrequency(kChords[chord][0]) * t);
            samples[first + i] += static_cast<float>(swell * (0.12 * pad + 0.2 * bass));
        }
        // A soft plucked arpeggio over the chord.
        for (int step = 0; step < static_cast<int>(kChordLength / kStep); ++step) {
            // Cycles through the triad (entries 1 to 3, skipping the bass) an octave up: C major
            // plays 72, 76, 79, 72, 76, 79, 72, 76. The eighth pluck starts at 1.75 s and ends
            // with the chord.
            const int note = kChords[chord][1 + static_cast<std::size_t>(step) % 3] + 12;
            AddTone(samples, start + kStep * step, NoteFrequency(note), 0.12, 0.005, 0.08, kStep);
        }
    }
    return Finish("music", std::move(samples), kMusicPeak);
}

// Nothing is cached: each call synthesises the whole set again, including eight seconds of music.
std::vector<AudioClip> ClipSynth::All() {
    std::vector<AudioClip> clips;
    clips.push_back(Click());
    clips.push_back(BrickHit());
    clips.push_back(BrickBreak());
    clips.push_back(Cash());
    clips.push_back(Gem());
    clips.push_back(Reward());
    clips.push_back(LevelUp());
    clips.push_back(Music());
    return clips;
}

}  // namespace engine

// AudioClip: a sound as mono float samples in -1..1 at kSampleRate (44100 Hz), with the name it is known by.
// Plain data; ClipSynth makes the game's clips at start-up and the audio owner keeps them for the life of the
// program. Back ends identify a clip by its name.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    // Duration in seconds.
    double Length() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace engine

// ClipSynth: synthesises the game's sounds at start-up, since we ship no audio files. Every clip is made the
// same way on every run (noise comes from a fixed-seed generator), has short envelopes that start and end at
// silence, and is scaled so its peak stays below kPeak (no clipping). Stateless; 44100 Hz mono, seconds.
#pragma once

#include <vector>

#include "engine/AudioClip.h"

namespace engine {

class ClipSynth {
public:
    static constexpr float kPeak = 0.9f;       // short sounds
    static constexpr float kMusicPeak = 0.5f;  // the music bed sits under the sounds

    // The interface click ("click"), about 30 ms.
    static AudioClip Click();
    // The tick of a ball hitting a brick ("brickHit"), about 50 ms.
    static AudioClip BrickHit();
    // A brick breaking ("brickBreak"), a short crunch of about 0.25 s.
    static AudioClip BrickBreak();
    // Cash earned ("cash"), a two-note coin.
    static AudioClip Cash();
    // A gem ("gem"), a bell-like chord.
    static AudioClip Gem();
    // A reward becoming available ("reward"), a rising two-note chime.
    static AudioClip Reward();
    // A level won ("levelUp"), a rising arpeggio.
    static AudioClip LevelUp();
    // The looping background music ("music"): four chords of two seconds, 8 s that join seamlessly.
    static AudioClip Music();

    // All of the above, in the order listed.
    static std::vector<AudioClip> All();
};

}  // namespace engine

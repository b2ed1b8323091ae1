/*
 * Checks the generated sound clips sample by sample: their names and order, peak level, quiet
 * edges, length and repeatability. The tests read the whole set through All or single clips
 * through their own functions, and need no audio device.
 */
#include "engine/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::ClipSynth;

TEST(ClipSynthTest, ClipsAreNamedNonEmptyAndNeverClip) {
    const std::vector<AudioClip> clips = ClipSynth::All();
    const std::vector<std::string> names{"click", "brickHit", "brickBreak", "cash",
                                         "gem",   "reward",   "levelUp",    "music"};
    // Has to stop the test on a mismatch, because the loop indexes names by clip position.
    ASSERT_EQ(clips.size(), names.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const AudioClip& clip = clips[i];
        EXPECT_EQ(clip.name, names[i]);
        ASSERT_FALSE(clip.samples.empty()) << clip.name;
        // The music has a peak limit of its own, apart from the one the effects share.
        const float peak = clip.name == "music" ? ClipSynth::kMusicPeak : ClipSynth::kPeak;
        float loudest = 0.0f;
        for (const float sample : clip.samples) {
            // Checked first because a NaN could slip through the maximum below unnoticed.
            ASSERT_TRUE(std::isfinite(sample)) << clip.name;
            loudest = std::max(loudest, std::abs(sample));
        }
        EXPECT_LE(loudest, peak + 1e-6f) << clip.name;
        EXPECT_GT(loudest, 0.05f) << clip.name;  // audible
        // Starts and ends at silence: no click at either edge, and the music loops without a jump.
        EXPECT_LT(std::abs(clip.samples.front()), 0.02f) << clip.name;
        EXPECT_LT(std::abs(clip.samples.back()), 0.02f) << clip.name;
    }
}

TEST(ClipSynthTest, LengthsSuitTheirUse) {
    EXPECT_LT(ClipSynth::Click().Length(), 0.1);
    EXPECT_LT(ClipSynth::BrickHit().Length(), 0.1);
    for (const AudioClip& clip : {ClipSynth::BrickBreak(), ClipSynth::Cash(), ClipSynth::Gem(),
                                  ClipSynth::Reward(), ClipSynth::LevelUp()}) {
        EXPECT_GT(clip.Length(), 0.1) << clip.name;
        EXPECT_LE(clip.Length(), 1.0) << clip.name;
    }
    // Exact, unlike the ranges above, so a change to the loop's length shows up here.
    EXPECT_DOUBLE_EQ(ClipSynth::Music().Length(), 8.0);
}

TEST(ClipSynthTest, SynthesisIsTheSameOnEveryRun) {
    const std::vector<AudioClip> first = ClipSynth::All();
    const std::vector<AudioClip> second = ClipSynth::All();
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compares the samples for exact equality, so any noise in a clip has to come from a
        // repeatable source.
        EXPECT_EQ(first[i].samples, second[i].samples) << first[i].name;
    }
}

}  // namespace

/*
 * Checks the mixer's decibel arithmetic, its named volume parameters and the gains it pushes to an
 * audio backend, then the recording backend on its own. Levels are set in decibels by parameter
 * name; the mixer turns them into linear gains, multiplies in the master level and hands the
 * result to the attached backend. The null backend stores what it receives, so the tests can read
 * it back.
 */
#include "engine/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/NullAudioBackend.h"

namespace {

using engine::AudioMixer;

// Gain is 10^(dB / 20), so -20 dB gives 0.1 and -79 dB gives about 0.000112. From -80 dB down the
// result is exactly 0, not the 0.0001 of the formula.
TEST(AudioMixerTest, DecibelsConvertToGain) {
    struct Case {
        float dB;
        float gain;
    };
    const std::vector<Case> cases{{0.0f, 1.0f},        {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {20.0f, 10.0f},
                                  {-79.0f, 1.122e-4f}, {-80.0f, 0.0f},   {-120.0f, 0.0f}};
    for (const Case& c : cases) {
        // The tolerance is relative, with a small absolute part so that the rows expecting 0 do
        // not get a tolerance of zero.
        EXPECT_NEAR(AudioMixer::DbToGain(c.dB), c.gain, c.gain * 1e-3f + 1e-7f) << c.dB;
    }
    EXPECT_EQ(AudioMixer::DbToGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_NEAR(AudioMixer::GainToDb(0.5f), -6.0206f, 1e-3f);
    EXPECT_EQ(AudioMixer::GainToDb(0.0f), AudioMixer::kSilenceDb);
    EXPECT_EQ(AudioMixer::GainToDb(1e-9f), AudioMixer::kSilenceDb);
}

TEST(AudioMixerTest, ExposedParametersKeepTheirLevelWithinRange) {
    engine::LogCapture log;
    AudioMixer mixer;
    // A value no parameter holds at the start, so a GetFloat that left it unwritten would show up.
    float dB = 99.0f;
    for (const auto name : {AudioMixer::kMasterVolume, AudioMixer::kMusicVolume, AudioMixer::kSoundsVolume}) {
        ASSERT_TRUE(mixer.GetFloat(name, dB));
        EXPECT_EQ(dB, 0.0f);
    }
    EXPECT_TRUE(mixer.SetFloat("Sounds Volume", -3.5f));
    EXPECT_TRUE(mixer.GetFloat("Sounds Volume", dB));
    EXPECT_EQ(dB, -3.5f);
    EXPECT_TRUE(mixer.SetFloat("Music Volume", -200.0f));
    EXPECT_TRUE(mixer.GetFloat("Music Volume", dB));
    EXPECT_EQ(dB, AudioMixer::kSilenceDb);
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);

    // A failed read must leave the caller's variable alone, which the 7 makes visible.
    dB = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("Volume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("Volume", dB));
    EXPECT_EQ(dB, 7.0f);
    EXPECT_FALSE(mixer.SetFloat("Sounds Volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(mixer.GetFloat("Sounds Volume", dB));
    EXPECT_EQ(dB, -3.5f);
    // Three calls above return false but two warnings are logged, so a refusal does not always log
    // one.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Audio mixer:"), 2);
}

TEST(AudioMixerTest, GroupGainIncludesMasterAndReachesTheBackend) {
    AudioMixer mixer;
    engine::NullAudioBackend backend;
    mixer.SetFloat("Master Volume", -6.0206f);
    // Master was set before the backend was attached, so attaching has to push the current levels.
    // The mixer gets a plain pointer to a local object and does not own it.
    mixer.AttachBackend(&backend);
    EXPECT_NEAR(backend.GroupGain("Master"), 0.5f, 1e-4f);
    EXPECT_NEAR(backend.GroupGain("Music"), 0.5f, 1e-4f);

    mixer.SetFloat("Music Volume", -6.0206f);
    // Music times master: 0.5 x 0.5 = 0.25. Sounds stays at 0.5 because its own level is still 0
    // dB.
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.25f, 1e-4f);
    EXPECT_NEAR(backend.GroupGain("Music"), 0.25f, 1e-4f);
    EXPECT_NEAR(backend.GroupGain("Sounds"), 0.5f, 1e-4f);

    // Muting the way the game does, then restoring the level it read before.
    float authored = 0.0f;
    mixer.GetFloat("Sounds Volume", authored);
    mixer.SetFloat("Sounds Volume", -80.0f);
    EXPECT_EQ(backend.GroupGain("Sounds"), 0.0f);
    mixer.SetFloat("Sounds Volume", authored);
    EXPECT_NEAR(backend.GroupGain("Sounds"), 0.5f, 1e-4f);

    mixer.AttachBackend(nullptr);
    mixer.SetFloat("Master Volume", 0.0f);
    EXPECT_NEAR(backend.GroupGain("Master"), 0.5f, 1e-4f);  // detached: no more pushes
}

TEST(NullAudioBackendTest, RecordsPlaysAndChannelState) {
    engine::NullAudioBackend backend;
    const engine::AudioClip click{"click", {0.0f, 0.1f}};
    const engine::AudioClip music{"music", {0.0f, 0.2f}};
    backend.PlayOneShot(click, 0.8f, "Sounds");
    backend.Play(0, music, 0.5f, "Music", true);
    backend.Play(0, click, 1.0f, "Sounds", false);  // replaces the music on that channel
    ASSERT_EQ(backend.Plays().size(), 3u);
    // A one-shot has no channel of its own and is recorded with -1.
    EXPECT_EQ(backend.Plays()[0].channel, -1);
    EXPECT_EQ(backend.Plays()[1].group, "Music");
    EXPECT_TRUE(backend.Plays()[1].loop);
    EXPECT_EQ(backend.ChannelClip(0), "click");
    EXPECT_TRUE(backend.IsPlaying(0));
    backend.SetChannelVolume(0, 0.25f);
    EXPECT_EQ(backend.ChannelVolume(0), 0.25f);
    backend.Stop(0);
    EXPECT_FALSE(backend.IsPlaying(0));
    // Channels are numbered from 0, so kChannelCount is one past the last and reads as not
    // playing.
    EXPECT_FALSE(backend.IsPlaying(engine::AudioBackend::kChannelCount));
    EXPECT_EQ(backend.GroupGain("Sounds"), 1.0f);
}

}  // namespace

/*
 * Runs the SDL mixer backend through playing, replacing, a one-shot and stopping on the dummy
 * driver, and checks which channels report that they play.
 */
#include "engine/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ClipSynth.h"

namespace {

TEST(SdlMixerAudioBackendTest, PlaysAndStopsOnTheDummyDriver) {
    // Must come before Create, because SDL picks its driver when audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto backend = engine::SdlMixerAudioBackend::Create();
    ASSERT_NE(backend, nullptr);
    const engine::AudioClip music = engine::ClipSynth::Music();
    const engine::AudioClip click = engine::ClipSynth::Click();
    backend->SetGroupGain("Music", 0.5f);
    backend->Play(0, music, 1.0f, "Music", true);
    EXPECT_TRUE(backend->IsPlaying(0));
    backend->Play(0, music, 1.0f, "Music", true);  // replaces itself without a second copy
    EXPECT_TRUE(backend->IsPlaying(0));
    backend->SetGroupGain("Music", 0.0f);
    backend->SetChannelVolume(0, 0.3f);
    backend->PlayOneShot(click, 1.0f, "Sounds");
    backend->Stop(0);
    // Channel 1 was never started, and the one-shot must not show up there.
    EXPECT_FALSE(backend->IsPlaying(0));
    EXPECT_FALSE(backend->IsPlaying(1));
}

}  // namespace

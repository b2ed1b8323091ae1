/*
 * Checks that the audio system serves the synthesised clips by index and by name, and that muting
 * a source affects its running clip and its one-shots differently. The second test swaps in a
 * recording backend before the scene is loaded, then drives an AudioSource and reads the plays
 * that arrived.
 */
#include "engine/AudioSystem.h"

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/ClipSynth.h"
#include "engine/GameObject.h"
#include "engine/NullAudioBackend.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

TEST(AudioSystemTest, ClipsAreFoundByIndexAndNameInTheSynthesisersOrder) {
    const AudioSystem audio;
    const std::vector<AudioClip> expected = ClipSynth::All();
    ASSERT_EQ(audio.ClipCount(), static_cast<int>(expected.size()));
    for (int index = 0; index < audio.ClipCount(); ++index) {
        const AudioClip* clip = audio.Clip(index);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, expected[static_cast<std::size_t>(index)].name);
        EXPECT_EQ(clip->samples.size(), expected[static_cast<std::size_t>(index)].samples.size());
        EXPECT_EQ(audio.ClipIndex(clip->name), index);
        // Compares addresses: both lookups have to lead to the same stored clip, not to an equal
        // copy.
        EXPECT_EQ(audio.ClipNamed(clip->name), clip);
    }
    EXPECT_EQ(audio.Clip(-1), nullptr);
    EXPECT_EQ(audio.Clip(audio.ClipCount()), nullptr);
    EXPECT_EQ(audio.ClipIndex("no such clip"), -1);
}

class AudioSourceTest : public testsupport::EngineFixture {};

TEST_F(AudioSourceTest, AMutedSourceKeepsPlayingSilentlyAndSkipsOneShots) {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move: the engine becomes the owner, but the object stays where it is, so
    // the reference keeps working while the engine holds this backend.
    NullAudioBackend& records = *backend;
    GetEngine().GetAudio().UseBackend(std::move(backend));
    AudioSource* source = nullptr;
    LoadScene(
        [&source](Scene& scene) { source = &scene.CreateObject("Player").AddComponent<AudioSource>(); });
    const AudioClip& click = *GetEngine().GetAudio().ClipNamed("click");
    source->clip = &click;
    source->Play();
    source->SetMute(true);
    source->PlayOneShot(click);
    // The one recorded play is from Play, before the mute; the one-shot never reached the backend.
    ASSERT_EQ(records.Plays().size(), 1u);
    EXPECT_EQ(records.Plays()[0].clip, "click");
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace engine

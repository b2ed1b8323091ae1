/*
 * Drives the scene's sound-effects object against a null audio backend and reads the results from
 * the mixer and the recorded plays. Two players are told apart by channel: the reward clip has its
 * own, while the click and gem clips share the other. MuteSound moves the mixer parameter between
 * -80 dB and the authored level, and an active mute is also written again on a timer. The timer
 * test counts frames from the scene's start, so its frame counts depend on each other.
 */
#include "ui/Sounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/NullAudioBackend.h"
#include "persistence/SaveLoad.h"
#include "scene/SceneValues.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

constexpr float kAuthoredDb = scene_values::kSoundsVolumeDb;

class SoundsTest : public testsupport::GameSceneFixture {
protected:
    SoundsTest() {
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // Kept for the checks only; the audio system owns the backend after the move.
        backend_ = backend.get();
        GetEngine().GetAudio().UseBackend(std::move(backend));
    }

    // The scene's instance (a reload makes a new one).
    Sounds& GetSounds() { return *GetScene().FindObjectOfType<Sounds>(); }

    float SoundsDb() {
        float dB = 0.0f;
        EXPECT_TRUE(GetEngine().GetAudio().Mixer().GetFloat("Sounds Volume", dB));
        return dB;
    }

    // Reduces the records to clip names in their recorded order, so a test can compare sequence
    // and count at once.
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> clips;
        for (const engine::AudioPlayRecord& play : backend_->Plays()) {
            clips.push_back(play.clip);
        }
        return clips;
    }

    engine::NullAudioBackend* backend_ = nullptr;
};

TEST_F(SoundsTest, ClipsPlayOnTheirPlayersAndTheAdRewardSoundIsNotCutOffByAClick) {
    RunFrames(1);
    // Removes whatever the first frame played, so that Plays()[0] and Plays()[1] below are the two
    // sounds of this test.
    backend_->ClearRecords();
    Sounds& sounds = GetSounds();

    sounds.Sound1();
    sounds.Sound0();
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"reward", "click"}));
    const int importantChannel = backend_->Plays()[0].channel;
    const int soundChannel = backend_->Plays()[1].channel;
    ASSERT_NE(importantChannel, soundChannel);
    EXPECT_EQ(backend_->ChannelClip(importantChannel), "reward");
    EXPECT_EQ(backend_->ChannelClip(soundChannel), "click");
    EXPECT_EQ(backend_->Plays()[1].group, "Sounds");
    EXPECT_FALSE(backend_->Plays()[1].loop);

    // The gem-brick tap shares the click's player and replaces what it played.
    sounds.Sound2();
    EXPECT_EQ(backend_->Plays().back().channel, soundChannel);
    EXPECT_EQ(backend_->ChannelClip(soundChannel), "gem");
    EXPECT_EQ(backend_->ChannelClip(importantChannel), "reward");
}

TEST_F(SoundsTest, TheSwitchMutesThroughTheMixerAndUnmutingRestoresTheAuthoredLevelWithAClick) {
    RunFrames(1);
    Sounds& sounds = GetSounds();
    // An authored level of 0 dB could not be told from a mixer simply set to 0.
    ASSERT_NE(kAuthoredDb, 0.0f);
    EXPECT_EQ(sounds.soundsVolume, kAuthoredDb);
    EXPECT_EQ(SoundsDb(), kAuthoredDb);
    backend_->ClearRecords();

    sounds.MuteSound();
    EXPECT_TRUE(sounds.soundMutedBool);
    EXPECT_EQ(SoundsDb(), -80.0f);
    EXPECT_EQ(backend_->GroupGain("Sounds"), 0.0f);
    EXPECT_TRUE(PlayedClips().empty());

    sounds.MuteSound();
    EXPECT_FALSE(sounds.soundMutedBool);
    EXPECT_EQ(SoundsDb(), kAuthoredDb);
    EXPECT_FLOAT_EQ(backend_->GroupGain("Sounds"), engine::AudioMixer::DbToGain(kAuthoredDb));
    // Exactly one click: muting played nothing, and unmuting adds its own.
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"click"});
}

TEST_F(SoundsTest, ASavedMuteAppliesAtTheLoadAndIsReappliedFromOneSecondThenEveryFive) {
    RunFrames(1);
    Sounds& sounds = GetSounds();
    engine::AudioMixer& mixer = GetEngine().GetAudio().Mixer();

    // A load that brings a muted switch mutes at once.
    sounds.soundMutedBool = true;
    sounds.saveLoad->OnLoad.Raise();
    EXPECT_EQ(SoundsDb(), -80.0f);

    // Overwriting the mixer directly makes the next timed write visible: the value stays 0 until
    // the mute is applied again.
    mixer.SetFloat("Sounds Volume", 0.0f);
    RunFrames(30);  // 0.5 s
    EXPECT_EQ(SoundsDb(), 0.0f);
    // With the earlier frames, 71 have run, about 1.18 s, so the write at 1 s has happened.
    RunFrames(40);  // past 1 s
    EXPECT_EQ(SoundsDb(), -80.0f);

    mixer.SetFloat("Sounds Volume", 0.0f);
    // 240 more frames reach 311, about 5.18 s, still short of the next write at 6 s.
    RunFrames(4 * 60);
    EXPECT_EQ(SoundsDb(), 0.0f);
    // Now 381 frames, about 6.35 s, which is past 1 s plus the 5 s interval.
    RunFrames(60 + 10);
    EXPECT_EQ(SoundsDb(), -80.0f);
}

TEST_F(SoundsTest, AMuteThatOutlivesALoadOrAReloadNeverBecomesTheLevelToRestore) {
    RunFrames(1);
    {
        // A new game in the same scene while muted: the switch goes off, the authored level comes back.
        Sounds& sounds = GetSounds();
        sounds.MuteSound();
        sounds.saveLoad->Reset();
        EXPECT_FALSE(sounds.soundMutedBool);
        EXPECT_EQ(sounds.soundsVolume, kAuthoredDb);
        EXPECT_EQ(SoundsDb(), kAuthoredDb);
        // Muted a second time so that the reload happens with the mixer at -80 dB.
        sounds.MuteSound();
        ASSERT_EQ(SoundsDb(), -80.0f);
    }

    GetScene().Reload();
    RunFrames(2);
    Sounds& reloaded = GetSounds();
    EXPECT_EQ(reloaded.soundsVolume, kAuthoredDb);
    EXPECT_EQ(SoundsDb(), kAuthoredDb);

    // The saved switch, still on after the reload, mutes; unmuting is heard again.
    reloaded.soundMutedBool = true;
    // This mute must not overwrite the remembered level, or the unmute below would restore
    // silence.
    reloaded.saveLoad->OnLoad.Raise();
    EXPECT_EQ(SoundsDb(), -80.0f);
    reloaded.MuteSound();
    EXPECT_EQ(SoundsDb(), kAuthoredDb);
}

}  // namespace
}  // namespace game

/*
 * Checks the music switch against the mixer and a null audio backend that records what was played.
 * MuteMusic flips a flag and moves the mixer parameter between -80 dB and the level authored in
 * the scene, without starting a clip. The last test covers a new game and a scene reload while
 * muted, where a mixer still at -80 dB could be read as the level to restore.
 */
#include "ui/Music.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioMixer.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/NullAudioBackend.h"
#include "persistence/SaveLoad.h"
#include "scene/SceneValues.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

constexpr float kAuthoredDb = scene_values::kMusicVolumeDb;

class MusicTest : public testsupport::GameSceneFixture {
protected:
    MusicTest() {
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer is taken before the move, since the audio system owns the backend from
        // then on.
        backend_ = backend.get();
        GetEngine().GetAudio().UseBackend(std::move(backend));
    }

    // The scene's instance (a reload makes a new one).
    Music& GetMusic() { return *GetScene().FindObjectOfType<Music>(); }

    float MusicDb() {
        float dB = 0.0f;
        EXPECT_TRUE(GetEngine().GetAudio().Mixer().GetFloat("Music Volume", dB));
        return dB;
    }

    // The channel the track last started on, -1 when it never did.
    int MusicChannel() const {
        int channel = -1;
        for (const engine::AudioPlayRecord& play : backend_->Plays()) {
            if (play.clip == "music") {
                EXPECT_TRUE(play.loop);
                EXPECT_EQ(play.group, "Music");
                channel = play.channel;
            }
        }
        return channel;
    }

    engine::NullAudioBackend* backend_ = nullptr;
};

TEST_F(MusicTest, TheTrackStartsLoopingAtTheLoadNotAtCreation) {
    EXPECT_EQ(MusicChannel(), -1);
    RunFrames(1);
    const int channel = MusicChannel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(backend_->ChannelClip(channel), "music");
    EXPECT_EQ(GetMusic().musicVolume, kAuthoredDb);
    EXPECT_EQ(MusicDb(), kAuthoredDb);
}

TEST_F(MusicTest, TheSwitchMutesThroughTheMixerAndNeverClicks) {
    RunFrames(1);
    Music& music = GetMusic();
    // With an authored level of 0 dB, a restore to a plain 0 would look right, so the test insists
    // on another value.
    ASSERT_NE(kAuthoredDb, 0.0f);
    backend_->ClearRecords();

    music.MuteMusic();
    EXPECT_TRUE(music.musicMutedBool);
    EXPECT_EQ(MusicDb(), -80.0f);
    EXPECT_EQ(backend_->GroupGain("Music"), 0.0f);

    music.MuteMusic();
    EXPECT_FALSE(music.musicMutedBool);
    EXPECT_EQ(MusicDb(), kAuthoredDb);
    EXPECT_FLOAT_EQ(backend_->GroupGain("Music"), engine::AudioMixer::DbToGain(kAuthoredDb));
    EXPECT_TRUE(backend_->Plays().empty());
}

TEST_F(MusicTest, AMuteThatOutlivesALoadOrAReloadNeverBecomesTheLevelToRestore) {
    RunFrames(1);
    {
        Music& music = GetMusic();
        music.MuteMusic();
        music.saveLoad->Reset();
        EXPECT_FALSE(music.musicMutedBool);
        EXPECT_EQ(MusicDb(), kAuthoredDb);
        // Muted again so that the reload below happens with the mixer at -80 dB.
        music.MuteMusic();
        ASSERT_EQ(MusicDb(), -80.0f);
    }

    GetScene().Reload();
    // Drops the plays from before the reload, so the channel check below can only be met by a
    // start after it.
    backend_->ClearRecords();
    RunFrames(2);
    Music& reloaded = GetMusic();
    EXPECT_EQ(reloaded.musicVolume, kAuthoredDb);
    EXPECT_EQ(MusicDb(), kAuthoredDb);
    EXPECT_GE(MusicChannel(), 0);

    // The saved switch, still on after the reload, mutes; unmuting brings the track back.
    reloaded.musicMutedBool = true;
    // The mute applied here must leave the remembered level alone, or the unmute below would
    // restore -80 dB.
    reloaded.saveLoad->OnLoad.Raise();
    EXPECT_EQ(MusicDb(), -80.0f);
    reloaded.MuteMusic();
    EXPECT_EQ(MusicDb(), kAuthoredDb);
}

}  // namespace
}  // namespace game

/*
 * Plays short clips on two players and mutes them through the mixer rather than by skipping
 * playback. After each load the authored level is read if needed, the saved switch is applied, and
 * a routine goes on re-applying it. The switch, the load step and the routine all set the level
 * through ApplyMute.
 */
#include "ui/Sounds.h"

#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "persistence/SaveLoad.h"

namespace game {

void Sounds::Awake() {
    if (saveLoad != nullptr) {
        onLoadConnection_ = saveLoad->OnLoad.Subscribe([this] { AfterLoad(); });
    }
}

void Sounds::Sound0() {
    Play(soundPlayer, kClickClip);
}

void Sounds::Sound1() {
    Play(soundPlayerImportant, kAdRewardClip);
}

void Sounds::Sound2() {
    Play(soundPlayer, kGemBrickClip);
}

void Sounds::MuteSound() {
    if (soundMutedBool) {
        // The level is restored before the click plays, so that the click can be heard.
        ApplyMute(false);
        soundMutedBool = false;
        Sound0();
    } else {
        ApplyMute(true);
        soundMutedBool = true;
    }
}

void Sounds::AfterLoad() {
    if (audioMixer != nullptr && !soundsVolumeRead_) {
        audioMixer->GetFloat(kVolumeParameter, soundsVolume);
        soundsVolumeRead_ = true;
    }
    ApplyMute(soundMutedBool);
    // Stopping the earlier routine keeps a second load from leaving two loops running.
    StopRoutine(kMuteRoutine);
    StartRoutine(kMuteRoutine, SoundMuteFunction());
}

void Sounds::ApplyMute(bool muted) {
    if (audioMixer != nullptr) {
        audioMixer->SetFloat(kVolumeParameter, muted ? kMutedDb : soundsVolume);
    }
}

engine::Routine Sounds::SoundMuteFunction() {
    co_await engine::Wait(kMuteFirstDelaySeconds);
    for (;;) {
        ApplyMute(soundMutedBool);
        co_await engine::Wait(kMuteRepeatSeconds);
    }
}

void Sounds::Play(engine::AudioSource* player, std::size_t clipIndex) {
    // The clip list is scene data and may be short: with 2 entries, clip 2 plays nothing.
    if (player == nullptr || clipIndex >= sound.size()) {
        return;
    }
    player->clip = GetEngine().GetAudio().Clip(sound[clipIndex]);
    player->Play();
}

}  // namespace game

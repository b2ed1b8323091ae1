/*
 * Waits for the save manager's load event, then sets the mixer level from the saved switch and
 * starts the track. Later toggles change only the mixer level, so the track itself is not stopped.
 */
#include "ui/Music.h"

#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "persistence/SaveLoad.h"

namespace game {

void Music::Awake() {
    if (saveLoad != nullptr) {
        onLoadConnection_ = saveLoad->OnLoad.Subscribe([this] { AfterLoad(); });
    }
}

void Music::MuteMusic() {
    ApplyMute(!musicMutedBool);
    musicMutedBool = !musicMutedBool;
}

void Music::AfterLoad() {
    // This must precede ApplyMute, which may overwrite the authored level with the muted one.
    if (audioMixer != nullptr && !musicVolumeRead_) {
        audioMixer->GetFloat(kVolumeParameter, musicVolume);
        musicVolumeRead_ = true;
    }
    ApplyMute(musicMutedBool);
    if (musicPlayer != nullptr) {
        musicPlayer->clip = GetEngine().GetAudio().Clip(track0);
        musicPlayer->Play();
    }
}

void Music::ApplyMute(bool muted) {
    if (audioMixer != nullptr) {
        audioMixer->SetFloat(kVolumeParameter, muted ? kMutedDb : musicVolume);
    }
}

}  // namespace game

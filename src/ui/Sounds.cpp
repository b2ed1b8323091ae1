#include "ui/Sounds.h"

#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"

namespace game {

void Sounds::Sound0() {
    PlayOnSoundPlayer(kClickClip);
}

void Sounds::Sound2() {
    PlayOnSoundPlayer(kGemBrickClip);
}

void Sounds::PlayOnSoundPlayer(std::size_t clipIndex) {
    if (soundPlayer == nullptr || clipIndex >= sound.size()) {
        return;
    }
    soundPlayer->clip = GetEngine().GetAudio().Clip(sound[clipIndex]);
    soundPlayer->Play();
}

}  // namespace game

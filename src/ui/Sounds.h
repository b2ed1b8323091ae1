// Sounds: the short interface sounds: the click that every button handler plays (clip 0) and the gem-brick
// tap (clip 2), on the ordinary sound player, with the player's mute switch. One scene instance. No clock.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class Sounds : public engine::ComponentOf<Sounds> {
public:
    static constexpr std::size_t kClickClip = 0;
    static constexpr std::size_t kGemBrickClip = 2;

    // The engine's clip index of each sound (scene): 0 the click, 1 the ad-reward icon, 2 the gem-brick tap.
    std::vector<int> sound;
    // The ordinary sound player (scene).
    engine::AudioSource* soundPlayer = nullptr;
    // Interface sounds muted; saved.
    bool soundMutedBool = false;

    // The interface click.
    void Sound0();
    // The tapped gem brick.
    void Sound2();

private:
    void PlayOnSoundPlayer(std::size_t clipIndex);
};

}  // namespace game

// Music: the background track with the player's music switch. The track plays on the music player (a
// looping source in the scene's "Music" mixer group) from the first load on, not at creation. Muting works
// through the mixer's "Music Volume" (dB): -80 while muted, the mixer's authored level otherwise. One scene
// instance, made by the scene; it subscribes to the save manager's load event at creation. No clock.
#pragma once

#include <string_view>

#include "engine/AudioMixer.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class SaveLoad;
class UIManager;

class Music : public engine::ComponentOf<Music> {
public:
    static constexpr std::string_view kVolumeParameter = engine::AudioMixer::kMusicVolume;
    static constexpr float kMutedDb = engine::AudioMixer::kSilenceDb;

    // The track (the engine's clip index, scene) and its player (scene; looping is set on the source).
    int track0 = -1;
    engine::AudioSource* musicPlayer = nullptr;

    // Mute switch. `musicVolume` is the authored level of "Music Volume", read at the first load this
    // object sees; `musicMutedBool` is saved; the settings refresh shows `musicMuteCheckmark` while not
    // muted.
    engine::AudioMixer* audioMixer = nullptr;
    float musicVolume = 0.0f;
    bool musicMutedBool = false;
    engine::GameObject* musicMuteCheckmark = nullptr;

    // Scene references.
    UIManager* uiManager = nullptr;
    SaveLoad* saveLoad = nullptr;

    // Creation: subscribes the after-load step to the save manager's OnLoad.
    void Awake() override;

    // The music switch of the settings panel; never clicks.
    void MuteMusic();

private:
    void AfterLoad();
    void ApplyMute(bool muted);

    // The authored level is read once: a later load (a new game in this scene) finds the mixer muted.
    bool musicVolumeRead_ = false;
    engine::Connection onLoadConnection_;
};

}  // namespace game

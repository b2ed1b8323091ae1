// Sounds: the short interface sounds with the player's sound switch. The click (clip 0), which every
// button handler plays, and the gem-brick tap (clip 2) share the ordinary sound player; the ad-reward icon's
// sound (clip 1) has a player of its own, so a click right after it does not cut it off. Muting works
// through the mixer's "Sounds Volume" (dB): -80 while muted, the mixer's authored level otherwise. One
// scene instance, made by the scene; it subscribes to the save manager's load event at creation and applies
// the saved switch after every load, then again every 5 s of game time from 1 s after the load.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class SaveLoad;
class UIManager;

class Sounds : public engine::ComponentOf<Sounds> {
public:
    static constexpr std::size_t kClickClip = 0;
    static constexpr std::size_t kAdRewardClip = 1;
    static constexpr std::size_t kGemBrickClip = 2;
    static constexpr std::string_view kVolumeParameter = engine::AudioMixer::kSoundsVolume;
    static constexpr float kMutedDb = engine::AudioMixer::kSilenceDb;
    // The periodic re-apply of the switch after a load (game seconds).
    static constexpr std::string_view kMuteRoutine = "SoundMuteFunction";
    static constexpr double kMuteFirstDelaySeconds = 1.0;
    static constexpr double kMuteRepeatSeconds = 5.0;

    // Clips and players (scene): the engine's clip index of each sound (0 the click, 1 the ad-reward
    // icon, 2 the gem-brick tap), the ordinary player (clips 0 and 2) and the important one (clip 1).
    std::vector<int> sound;
    engine::AudioSource* soundPlayer = nullptr;
    engine::AudioSource* soundPlayerImportant = nullptr;

    // Mute switch. `soundsVolume` is the authored level of "Sounds Volume", read at the first load this
    // object sees; `soundMutedBool` is saved; the settings refresh shows `soundMuteCheckmark` while not
    // muted.
    engine::AudioMixer* audioMixer = nullptr;
    float soundsVolume = 0.0f;
    bool soundMutedBool = false;
    engine::GameObject* soundMuteCheckmark = nullptr;

    // Scene references.
    UIManager* uiManager = nullptr;
    SaveLoad* saveLoad = nullptr;

    // Creation: subscribes the after-load step to the save manager's OnLoad.
    void Awake() override;

    // The interface click.
    void Sound0();
    // The ad-reward icon has become available.
    void Sound1();
    // The tapped gem brick.
    void Sound2();
    // The sound switch of the settings panel: unmuting clicks, muting is silent.
    void MuteSound();

private:
    void AfterLoad();
    void ApplyMute(bool muted);
    engine::Routine SoundMuteFunction();
    void Play(engine::AudioSource* player, std::size_t clipIndex);

    // The authored level is read once: a later load (a new game in this scene) finds the mixer muted.
    bool soundsVolumeRead_ = false;
    engine::Connection onLoadConnection_;
};

}  // namespace game

// AudioSource: a player of clips on one back-end channel (the game's sound player and music player).
// Play() plays `clip` (looping when `loop` is set) and replaces what the channel played; PlayOneShot
// overlaps freely. A muted source keeps playing silently, as the classic engine's does. The loudness is
// `volume` times the gain of the mixer group named by `outputGroup`. Clips are the AudioSystem's, by
// pointer; they live for the whole program.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public ComponentOf<AudioSource> {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    std::string outputGroup = "Sounds";

    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    void SetVolume(float newVolume);

    void Play();
    void Stop();
    bool IsPlaying() const;
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float EffectiveVolume() const { return mute_ ? 0.0f : volume; }

    int channel_ = -1;
    bool mute_ = false;
};

}  // namespace engine

// SdlMixerAudioBackend: the AudioBackend on SDL2_mixer. It opens the audio device at 44100 Hz, 16-bit mono
// (SDL converts to what the device wants), turns each clip into a 16-bit mixer chunk the first time it is
// played (clips are known by name) and plays source channels on mixer channels 0..kChannelCount - 1 and
// one-shots on kOneShotChannels channels of their own (a one-shot is dropped when all of them are busy).
// Only one instance may be open at a time, as the mixer is one per process; the audio owner holds it.
#pragma once

#include <memory>
#include <string_view>

#include "engine/AudioBackend.h"

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    static constexpr int kOneShotChannels = 16;

    // An open back end, or nullptr after one log line when the audio device could not be opened (the caller
    // then falls back to a NullAudioBackend).
    static std::unique_ptr<SdlMixerAudioBackend> Create();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // AudioBackend.
    void PlayOneShot(const AudioClip& clip, float volume, std::string_view group) override;
    void Play(int channel, const AudioClip& clip, float volume, std::string_view group, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetChannelVolume(int channel, float volume) override;
    void SetGroupGain(std::string_view group, float gain) override;

private:
    struct State;
    explicit SdlMixerAudioBackend(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace engine

// AudioBackend: plays clips for the engine's audio sources. Channels 0 to kChannelCount - 1 belong to the
// sources: playing on a channel replaces what it was playing, looping or not. One-shots overlap freely on
// channels of their own. Every sound belongs to a mixer group ("Master", "Music" or "Sounds", see
// AudioMixer) whose linear gain the mixer sets; a sound's loudness is its volume (0..1) times its group's
// gain. The audio owner holds the one back end; clips must outlive the sounds made from them.
#pragma once

#include <string_view>

#include "engine/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    static constexpr int kChannelCount = 16;

    virtual ~AudioBackend() = default;

    // Playing.
    virtual void PlayOneShot(const AudioClip& clip, float volume, std::string_view group) = 0;
    virtual void Play(int channel, const AudioClip& clip, float volume, std::string_view group,
                      bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;

    // Loudness: a channel's own volume while it plays, and a group's gain from the mixer.
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual void SetGroupGain(std::string_view group, float gain) = 0;
};

}  // namespace engine

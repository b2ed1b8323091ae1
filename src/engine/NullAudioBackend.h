// NullAudioBackend: an AudioBackend that makes no sound and records what it was asked, for tests and the
// headless runner. It has no clock: a channel counts as playing from Play until Stop (or the next Play on
// it). Owned by whoever set up the audio.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

struct AudioPlayRecord {
    std::string clip;
    int channel = -1;  // -1 for a one-shot
    float volume = 1.0f;
    std::string group;
    bool loop = false;
};

class NullAudioBackend : public AudioBackend {
public:
    // AudioBackend.
    void PlayOneShot(const AudioClip& clip, float volume, std::string_view group) override;
    void Play(int channel, const AudioClip& clip, float volume, std::string_view group, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetChannelVolume(int channel, float volume) override;
    void SetGroupGain(std::string_view group, float gain) override;

    // What tests read.
    const std::vector<AudioPlayRecord>& Plays() const { return plays_; }
    // The clip name on a channel, empty when it is stopped.
    std::string ChannelClip(int channel) const;
    float ChannelVolume(int channel) const;
    // The last gain set for a group; 1 when none was.
    float GroupGain(std::string_view group) const;
    void ClearRecords() { plays_.clear(); }

private:
    struct Channel {
        std::string clip;
        float volume = 1.0f;
    };

    static bool ValidChannel(int channel);

    std::vector<AudioPlayRecord> plays_;
    std::array<Channel, kChannelCount> channels_;
    std::unordered_map<std::string, float> groupGains_;
};

}  // namespace engine

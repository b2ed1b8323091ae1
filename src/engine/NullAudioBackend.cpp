/*
 * Records play requests in a list and keeps the latest state of each channel and group. An empty
 * clip name is what marks a channel as stopped, so Stop clears just the name and IsPlaying tests
 * just that. Calls that change a channel go through ValidChannel, while the readers check the
 * range silently and return a neutral value.
 */
#include "engine/NullAudioBackend.h"

#include <cassert>

#include "engine/Log.h"

namespace engine {

// Stops at the assert when asserts are on; with NDEBUG it logs and returns false, so that callers
// skip the array access.
bool NullAudioBackend::ValidChannel(int channel) {
    assert(channel >= 0 && channel < kChannelCount && "audio channel out of range");
    if (channel < 0 || channel >= kChannelCount) {
        Log::Warning("Audio: channel " + std::to_string(channel) + " does not exist.");
        return false;
    }
    return true;
}

void NullAudioBackend::PlayOneShot(const AudioClip& clip, float volume, std::string_view group) {
    plays_.push_back({clip.name, -1, volume, std::string(group), false});
}

void NullAudioBackend::Play(int channel, const AudioClip& clip, float volume, std::string_view group,
                            bool loop) {
    if (!ValidChannel(channel)) {
        return;
    }
    plays_.push_back({clip.name, channel, volume, std::string(group), loop});
    // Overwrites the volume as well, so one set earlier with SetChannelVolume does not carry over.
    channels_[static_cast<std::size_t>(channel)] = {clip.name, volume};
}

void NullAudioBackend::Stop(int channel) {
    if (ValidChannel(channel)) {
        // The volume stays, so ChannelVolume still reports it after a stop.
        channels_[static_cast<std::size_t>(channel)].clip.clear();
    }
}

bool NullAudioBackend::IsPlaying(int channel) const {
    return channel >= 0 && channel < kChannelCount &&
           !channels_[static_cast<std::size_t>(channel)].clip.empty();
}

void NullAudioBackend::SetChannelVolume(int channel, float volume) {
    if (ValidChannel(channel)) {
        channels_[static_cast<std::size_t>(channel)].volume = volume;
    }
}

void NullAudioBackend::SetGroupGain(std::string_view group, float gain) {
    groupGains_[std::string(group)] = gain;
}

std::string NullAudioBackend::ChannelClip(int channel) const {
    return channel >= 0 && channel < kChannelCount ? channels_[static_cast<std::size_t>(channel)].clip
                                                   : std::string();
}

float NullAudioBackend::ChannelVolume(int channel) const {
    return channel >= 0 && channel < kChannelCount ? channels_[static_cast<std::size_t>(channel)].volume
                                                   : 0.0f;
}

float NullAudioBackend::GroupGain(std::string_view group) const {
    const auto found = groupGains_.find(std::string(group));
    return found == groupGains_.end() ? 1.0f : found->second;
}

}  // namespace engine

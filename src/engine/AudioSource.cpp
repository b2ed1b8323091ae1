/*
 * Drives one back-end channel, taken in Awake, from the source's public settings. Until then the
 * channel is -1, and Play, Stop and the volume updates leave the back end alone. Enabling may
 * start the clip, and disabling stops it.
 */
#include "engine/AudioSource.h"

#include "engine/AudioSystem.h"
#include "engine/Engine.h"

namespace engine {

void AudioSource::Awake() {
    channel_ = GetEngine().GetAudio().AllocateChannel();
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

// Only the channel's volume changes, so a looping clip goes on from where it is when unmuted.
void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (channel_ >= 0) {
        GetEngine().GetAudio().Backend().SetChannelVolume(channel_, EffectiveVolume());
    }
}

void AudioSource::SetVolume(float newVolume) {
    volume = newVolume;
    if (channel_ >= 0) {
        GetEngine().GetAudio().Backend().SetChannelVolume(channel_, EffectiveVolume());
    }
}

void AudioSource::Play() {
    if (clip == nullptr || channel_ < 0) {
        return;
    }
    GetEngine().GetAudio().Backend().Play(channel_, *clip, EffectiveVolume(), outputGroup, loop);
}

void AudioSource::Stop() {
    if (channel_ >= 0) {
        GetEngine().GetAudio().Backend().Stop(channel_);
    }
}

bool AudioSource::IsPlaying() const {
    return channel_ >= 0 && GetEngine().GetAudio().Backend().IsPlaying(channel_);
}

// Needs no channel of its own. While muted the sound is dropped, not played silently, so unmuting
// later does not bring it back.
void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (mute_) {
        return;
    }
    GetEngine().GetAudio().Backend().PlayOneShot(oneShot, volume * volumeScale, outputGroup);
}

}  // namespace engine

// AudioSystem: the engine's audio owner. It keeps the game's clips (synthesised once at start-up, by
// index in ClipSynth::All's order), the mixer with its exposed volume parameters, and the one back end
// (the null back end until the runner gives it SDL_mixer). Audio sources get their channels from it.
// Each clip is synthesised when it is first asked for, so an engine that plays nothing (most tests) never
// pays for it; indices and names are known without synthesising anything. Everything on the main thread; no
// per-frame work.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"

namespace engine {

class AudioSystem {
public:
    AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // The clips, by index; nullptr for an index out of range (the caller logs what it wanted).
    const AudioClip* Clip(int index) const;
    const AudioClip* ClipNamed(std::string_view name) const;
    int ClipIndex(std::string_view name) const;  // -1 when there is no clip of that name
    int ClipCount() const;

    AudioMixer& Mixer() { return mixer_; }
    AudioBackend& Backend() { return *backend_; }
    void UseBackend(std::unique_ptr<AudioBackend> backend);

    // A channel for a new audio source, handed out in turn; sources beyond the channel count share.
    int AllocateChannel();

private:
    // Synthesised clips by index; empty until first asked for.
    mutable std::vector<AudioClip> clips_;
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    int nextChannel_ = 0;
};

}  // namespace engine

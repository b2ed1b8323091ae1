#include "engine/AudioSystem.h"

#include "engine/ClipSynth.h"
#include "engine/NullAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem() {
    UseBackend(std::make_unique<NullAudioBackend>());
}

AudioSystem::~AudioSystem() {
    mixer_.AttachBackend(nullptr);
}

const std::vector<AudioClip>& AudioSystem::Clips() const {
    if (clips_.empty()) {
        clips_ = ClipSynth::All();
    }
    return clips_;
}

int AudioSystem::ClipCount() const {
    return static_cast<int>(Clips().size());
}

const AudioClip* AudioSystem::Clip(int index) const {
    if (index < 0 || index >= ClipCount()) {
        return nullptr;
    }
    return &Clips()[static_cast<std::size_t>(index)];
}

const AudioClip* AudioSystem::ClipNamed(std::string_view name) const {
    return Clip(ClipIndex(name));
}

int AudioSystem::ClipIndex(std::string_view name) const {
    const std::vector<AudioClip>& clips = Clips();
    for (std::size_t index = 0; index < clips.size(); ++index) {
        if (clips[index].name == name) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    mixer_.AttachBackend(nullptr);
    backend_ = std::move(backend);
    mixer_.AttachBackend(backend_.get());
}

int AudioSystem::AllocateChannel() {
    const int channel = nextChannel_;
    nextChannel_ = (nextChannel_ + 1) % AudioBackend::kChannelCount;
    return channel;
}

}  // namespace engine

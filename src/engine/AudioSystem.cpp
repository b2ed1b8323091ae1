/*
 * Owns the clips, the mixer and the back end, and starts with a silent back end so that Backend()
 * has an object to return from the start. Clip requests by name are turned into an index in the
 * recipe table, and the first request for an index runs its recipe. The mixer holds a plain
 * pointer to the back end, so each replacement detaches the old one first.
 */
#include "engine/AudioSystem.h"

#include "engine/ClipSynth.h"
#include "engine/NullAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem() {
    UseBackend(std::make_unique<NullAudioBackend>());
}

AudioSystem::~AudioSystem() {
    // Members are destroyed in reverse order, so the back end goes before the mixer; detaching
    // keeps the mixer from holding a dangling pointer.
    mixer_.AttachBackend(nullptr);
}

namespace {

// The game's clips in index order, with the recipe that makes each.
struct ClipRecipe {
    std::string_view name;
    AudioClip (*make)();
};

constexpr ClipRecipe kClipRecipes[] = {
    {"click", &ClipSynth::Click},
    {"brickHit", &ClipSynth::BrickHit},
    {"brickBreak", &ClipSynth::BrickBreak},
    {"cash", &ClipSynth::Cash},
    {"gem", &ClipSynth::Gem},
    {"reward", &ClipSynth::Reward},
    {"levelUp", &ClipSynth::LevelUp},
    {"music", &ClipSynth::Music},
};

constexpr int kClipCount = static_cast<int>(std::size(kClipRecipes));

}  // namespace

int AudioSystem::ClipCount() const {
    return kClipCount;
}

const AudioClip* AudioSystem::Clip(int index) const {
    // This check also covers an unknown name, for which ClipIndex passes on -1.
    if (index < 0 || index >= kClipCount) {
        return nullptr;
    }
    // Sized once to the full count and never grown again, so pointers already handed out stay
    // valid.
    if (clips_.empty()) {
        clips_.resize(kClipCount);
    }
    AudioClip& clip = clips_[static_cast<std::size_t>(index)];
    // Empty samples mark a clip that has not been made yet.
    if (clip.samples.empty()) {
        clip = kClipRecipes[index].make();
    }
    return &clip;
}

const AudioClip* AudioSystem::ClipNamed(std::string_view name) const {
    return Clip(ClipIndex(name));
}

int AudioSystem::ClipIndex(std::string_view name) const {
    for (int index = 0; index < kClipCount; ++index) {
        if (kClipRecipes[index].name == name) {
            return index;
        }
    }
    return -1;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // The assignment below destroys the old back end, so the mixer must let go of it first.
    mixer_.AttachBackend(nullptr);
    backend_ = std::move(backend);
    mixer_.AttachBackend(backend_.get());
}

int AudioSystem::AllocateChannel() {
    // Channels wrap around: with 16 of them, the seventeenth caller gets channel 0 again.
    const int channel = nextChannel_;
    nextChannel_ = (nextChannel_ + 1) % AudioBackend::kChannelCount;
    return channel;
}

}  // namespace engine

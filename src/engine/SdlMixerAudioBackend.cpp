/*
 * Plays clips through SDL_mixer, with the mixer's bookkeeping held in State. Create hands out a
 * back end only once the device is open in the expected format, so the public methods can rely on
 * a working mixer. Play and PlayOneShot both go through Start, which gets the clip's chunk,
 * records the channel's volume and group, and sets the loudness before the sound begins. Later
 * volume and gain changes are worked out from that record. Chunks stay cached by clip name, so a
 * repeated clip is not converted again.
 */
#include "engine/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kTotalChannels = AudioBackend::kChannelCount + SdlMixerAudioBackend::kOneShotChannels;
// Samples per device buffer: 1024 at 44100 Hz is about 23 ms. A larger buffer delays sounds more;
// a smaller one risks gaps.
constexpr int kBufferSamples = 1024;

// A clip's samples as 16-bit PCM and the mixer chunk that plays them (the chunk does not copy the samples).
struct Chunk {
    // Must not be resized or freed while the chunk exists, as the chunk points into this buffer.
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
};

// What was last started on a mixer channel. It outlives the sound and is replaced by the next
// successful lookup in Start; volume is the sound's own, before the group gain.
struct ChannelSound {
    std::string group;
    float volume = 1.0f;
};

float Clamp01(float value) {
    // A NaN fails the comparison and so becomes 0.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace

struct SdlMixerAudioBackend::State {
    // These two flags record how far Open got, so the destructor undoes just the steps that
    // succeeded.
    bool audioStarted = false;
    bool deviceOpen = false;
    std::unordered_map<std::string, std::unique_ptr<Chunk>> chunks;
    std::array<ChannelSound, kTotalChannels> channels;
    std::unordered_map<std::string, float> groupGains;

    ~State();
    bool Open();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    float Gain(const std::string& group) const;
    void ApplyVolume(int channel);
    void Start(int channel, const AudioClip& clip, float volume, std::string_view group, bool loop);
};

SdlMixerAudioBackend::State::~State() {
    if (deviceOpen) {
        // Everything is halted first (-1 means all channels), since the mixer may still be reading
        // the chunks freed next; the device closes last.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks) {
            Mix_FreeChunk(chunk->chunk);
        }
        Mix_CloseAudio();
    }
    if (audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlMixerAudioBackend::State::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: SDL audio could not start (") + SDL_GetError() +
                   "); the game runs silent.");
        return false;
    }
    audioStarted = true;
    // No changes allowed: SDL converts our 44100 Hz 16-bit mono to whatever the device plays.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 1, kBufferSamples, nullptr, 0) != 0) {
        Log::Error(std::string("Audio: the audio device could not be opened (") + Mix_GetError() +
                   "); the game runs silent.");
        return false;
    }
    deviceOpen = true;
    int frequency = 0;
    Uint16 format = 0;
    int channelCount = 0;
    // Chunks are raw samples that the mixer plays without conversion, so another rate or format
    // would sound wrong. deviceOpen is already set, so the destructor closes the device after this
    // failure.
    if (Mix_QuerySpec(&frequency, &format, &channelCount) == 0 || frequency != AudioClip::kSampleRate ||
        format != AUDIO_S16SYS || channelCount != 1) {
        Log::Error("Audio: the audio device opened in an unexpected format; the game runs silent.");
        return false;
    }
    Mix_AllocateChannels(kTotalChannels);
    // Reserved channels are passed over when the mixer is asked to pick a free channel itself.
    Mix_ReserveChannels(kChannelCount);
    return true;
}

Mix_Chunk* SdlMixerAudioBackend::State::ChunkFor(const AudioClip& clip) {
    if (clip.samples.empty()) {
        return nullptr;
    }
    auto& slot = chunks[clip.name];
    // A clip counts as already prepared when its name and sample count both match; the samples are
    // not compared.
    if (slot != nullptr && slot->pcm.size() == clip.samples.size()) {
        return slot->chunk;
    }
    if (slot != nullptr) {
        // Another clip under a known name: stop what plays the old one before freeing it.
        for (int channel = 0; channel < kTotalChannels; ++channel) {
            if (Mix_GetChunk(channel) == slot->chunk) {
                Mix_HaltChannel(channel);
            }
        }
        Mix_FreeChunk(slot->chunk);
    }
    auto made = std::make_unique<Chunk>();
    made->pcm.reserve(clip.samples.size());
    for (const float sample : clip.samples) {
        // clamp would let a NaN through, and lround has no defined result for one, so it becomes
        // silence. Full scale maps to 32767 and -32767, and 0.5 to 16384.
        const float clamped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        made->pcm.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
    }
    made->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->pcm.data()),
                                    static_cast<Uint32>(made->pcm.size() * sizeof(std::int16_t)));
    if (made->chunk == nullptr) {
        Log::Warning("Audio: the clip \"" + clip.name + "\" could not be prepared: " + Mix_GetError());
        // Dropping the entry keeps empty slots out of the map, because the destructor dereferences
        // each one. It also invalidates slot, which must not be used after this.
        chunks.erase(clip.name);
        return nullptr;
    }
    // Only the owning pointer moves; the sample buffer stays where it is, so the chunk's pointer
    // into it remains valid.
    slot = std::move(made);
    return slot->chunk;
}

float SdlMixerAudioBackend::State::Gain(const std::string& group) const {
    const auto found = groupGains.find(group);
    // A group whose gain was never set plays at its sounds' own volume.
    return found == groupGains.end() ? 1.0f : found->second;
}

void SdlMixerAudioBackend::State::ApplyVolume(int channel) {
    const ChannelSound& sound = channels[static_cast<std::size_t>(channel)];
    // A gain may exceed 1, so the product is limited again. With MIX_MAX_VOLUME at 128, volume 0.5
    // and gain 0.5 give 32, while volume 0.5 and gain 3 give 128.
    const float loudness = Clamp01(sound.volume * Gain(sound.group));
    Mix_Volume(channel, static_cast<int>(std::lround(loudness * MIX_MAX_VOLUME)));
}

void SdlMixerAudioBackend::State::Start(int channel, const AudioClip& clip, float volume,
                                        std::string_view group, bool loop) {
    // Halting before the lookup means an empty or failed clip leaves the channel silent instead of
    // letting the old sound run on.
    Mix_HaltChannel(channel);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) {
        return;
    }
    channels[static_cast<std::size_t>(channel)] = {std::string(group), Clamp01(volume)};
    // The mixer keeps a channel's volume from one sound to the next, so it is set before playing;
    // otherwise the start could be heard at the old loudness.
    ApplyVolume(channel);
    // A loop count of -1 repeats until the channel is halted; 0 plays the clip once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Audio: the clip \"" + clip.name + "\" could not be played: " + Mix_GetError());
    }
}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Create() {
    auto state = std::make_unique<State>();
    // Returning here destroys the state, whose destructor takes back whatever Open had started.
    if (!state->Open()) {
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(std::move(state)));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because unique_ptr needs the complete State type to delete it, and the header only
// declares it.
SdlMixerAudioBackend::~SdlMixerAudioBackend() = default;

namespace {

bool ValidChannel(int channel) {
    // Debug builds stop at the assert; with asserts compiled out, the test below logs the bad
    // channel and the call does nothing.
    assert(channel >= 0 && channel < AudioBackend::kChannelCount && "audio channel out of range");
    if (channel < 0 || channel >= AudioBackend::kChannelCount) {
        Log::Warning("Audio: channel " + std::to_string(channel) + " does not exist.");
        return false;
    }
    return true;
}

}  // namespace

void SdlMixerAudioBackend::PlayOneShot(const AudioClip& clip, float volume, std::string_view group) {
    for (int channel = kChannelCount; channel < kTotalChannels; ++channel) {
        // Only an idle channel is taken, so the halt in Start never cuts off another one-shot.
        if (Mix_Playing(channel) == 0) {
            state_->Start(channel, clip, volume, group, false);
            return;
        }
    }
}

void SdlMixerAudioBackend::Play(int channel, const AudioClip& clip, float volume, std::string_view group,
                                bool loop) {
    if (ValidChannel(channel)) {
        state_->Start(channel, clip, volume, group, loop);
    }
}

void SdlMixerAudioBackend::Stop(int channel) {
    if (ValidChannel(channel)) {
        Mix_HaltChannel(channel);
    }
}

bool SdlMixerAudioBackend::IsPlaying(int channel) const {
    // A channel out of range simply counts as not playing, with no assert or log line.
    return channel >= 0 && channel < kChannelCount && Mix_Playing(channel) != 0;
}

void SdlMixerAudioBackend::SetChannelVolume(int channel, float volume) {
    if (ValidChannel(channel)) {
        // Stored as well as applied, so that a later SetGroupGain scales this volume and not the
        // one the sound started with.
        state_->channels[static_cast<std::size_t>(channel)].volume = Clamp01(volume);
        state_->ApplyVolume(channel);
    }
}

void SdlMixerAudioBackend::SetGroupGain(std::string_view group, float gain) {
    const std::string name(group);
    // Negative and NaN gains become 0. There is no upper limit here, as ApplyVolume caps the final
    // loudness.
    state_->groupGains[name] = std::max(0.0f, std::isnan(gain) ? 0.0f : gain);
    // One-shot channels are included, so sounds already running follow the new gain at once.
    for (int channel = 0; channel < kTotalChannels; ++channel) {
        if (state_->channels[static_cast<std::size_t>(channel)].group == name) {
            state_->ApplyVolume(channel);
        }
    }
}

}  // namespace engine

// AudioMixer: the game's audio mixer. Three groups, "Master" above "Music" and "Sounds", each with an
// exposed volume parameter in decibels: "Master Volume", "Music Volume" and "Sounds Volume" (the game mutes
// by setting a parameter to -80 dB and restores the level it read before). Levels are kept in
// kSilenceDb..kMaxDb; kSilenceDb and below is silence, 0 dB is unity, otherwise gain = 10^(dB / 20). A
// group's effective gain is its own times the Master gain. The audio owner holds the one mixer and may attach
// the back end, which then gets every group's effective gain at once and again on each change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend;

class AudioMixer {
public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // Groups.
    static constexpr std::string_view kMasterGroup = "Master";
    static constexpr std::string_view kMusicGroup = "Music";
    static constexpr std::string_view kSoundsGroup = "Sounds";
    // Exposed parameters.
    static constexpr std::string_view kMasterVolume = "Master Volume";
    static constexpr std::string_view kMusicVolume = "Music Volume";
    static constexpr std::string_view kSoundsVolume = "Sounds Volume";

    // Every parameter at 0 dB; the scene sets the authored levels.
    AudioMixer();

    // Parameters. SetFloat clamps to kSilenceDb..kMaxDb; an unknown name or a value that is not a number
    // changes nothing, logs a warning and gives false. GetFloat gives false for an unknown name and leaves
    // dB as it was.
    bool SetFloat(std::string_view name, float dB);
    bool GetFloat(std::string_view name, float& dB) const;

    // The effective linear gain of a group (its own times Master's); an unknown group gets Master's alone.
    float GroupGain(std::string_view group) const;

    // Not owned; must stay alive while attached (nullptr detaches).
    void AttachBackend(AudioBackend* backend);

    // Conversions: dB at or below kSilenceDb is 0 gain; gain 0 or less is kSilenceDb.
    static float DbToGain(float dB);
    static float GainToDb(float gain);

private:
    struct Parameter {
        std::string_view name;
        std::string_view group;
        float dB = 0.0f;
    };

    const Parameter* Find(std::string_view name) const;
    float OwnGain(std::string_view group) const;
    void PushGains() const;

    std::vector<Parameter> parameters_;
    AudioBackend* backend_ = nullptr;
};

}  // namespace engine

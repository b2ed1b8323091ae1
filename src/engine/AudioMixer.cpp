/*
 * Keeps one decibel level per group and turns the levels into linear gains for the attached back
 * end. A level change passes through lookup, a check for not-a-number and clamping before it is
 * stored, and then the gains are pushed. Reads and gain queries work from the stored levels, so
 * they need no back end.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioBackend.h"
#include "engine/Log.h"

namespace engine {

AudioMixer::AudioMixer()
    : parameters_{{kMasterVolume, kMasterGroup, 0.0f},
                  {kMusicVolume, kMusicGroup, 0.0f},
                  {kSoundsVolume, kSoundsGroup, 0.0f}} {}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    const auto found = std::find_if(parameters_.begin(), parameters_.end(),
                                    [name](const Parameter& parameter) { return parameter.name == name; });
    return found == parameters_.end() ? nullptr : &*found;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
    const Parameter* parameter = Find(name);
    if (parameter == nullptr) {
        Log::Warning("Audio mixer: there is no exposed parameter \"" + std::string(name) + "\".");
        return false;
    }
    if (std::isnan(dB)) {
        Log::Warning("Audio mixer: \"" + std::string(name) +
                     "\" cannot be set to a value that is not a number.");
        return false;
    }
    // Find gives a pointer to const, so its distance from the start of the vector serves as the
    // index of the writable entry.
    parameters_[static_cast<std::size_t>(parameter - parameters_.data())].dB =
        std::clamp(dB, kSilenceDb, kMaxDb);
    PushGains();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& dB) const {
    const Parameter* parameter = Find(name);
    if (parameter == nullptr) {
        return false;
    }
    dB = parameter->dB;
    return true;
}

float AudioMixer::OwnGain(std::string_view group) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.group == group) {
            return DbToGain(parameter.dB);
        }
    }
    return 1.0f;
}

// Master is returned as it is, since multiplying it by itself would apply its level twice.
float AudioMixer::GroupGain(std::string_view group) const {
    const float master = OwnGain(kMasterGroup);
    return group == kMasterGroup ? master : master * OwnGain(group);
}

void AudioMixer::AttachBackend(AudioBackend* backend) {
    backend_ = backend;
    PushGains();
}

// Pushes every group, not just the changed one, because a new Master level alters the effective
// gain of the others too.
void AudioMixer::PushGains() const {
    if (backend_ == nullptr) {
        return;
    }
    for (const Parameter& parameter : parameters_) {
        backend_->SetGroupGain(parameter.group, GroupGain(parameter.group));
    }
}

float AudioMixer::DbToGain(float dB) {
    // The negated comparison also sends not-a-number to silence.
    if (!(dB > kSilenceDb)) {
        return 0.0f;
    }
    // For example, -20 dB gives 10^-1 = 0.1, and 20 dB gives 10.
    return std::pow(10.0f, dB / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
    if (!(gain > 0.0f)) {
        return kSilenceDb;
    }
    return std::max(kSilenceDb, 20.0f * std::log10(gain));
}

}  // namespace engine

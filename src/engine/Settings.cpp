/*
 * Holds settings as typed values in a map, filled once from a JSON file by the constructor's Load
 * and turned back into JSON by Save. Between those two points the getters and setters work on the
 * map alone, so a change reaches the disk only through Save. The getters share Find, which also
 * settles what happens on a type mismatch.
 */
#include "engine/Settings.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"

namespace engine {

namespace {

// The shortest decimal that reads back as the same float, so 0.1f is kept as 0.1 in the file.
double ShortestDouble(float value) {
    const double shortest = std::strtod(NumberFormat::Format(value, "R").c_str(), nullptr);
    // Widening 0.1f directly would put 0.10000000149011612 in the file; the parsed text gives 0.1,
    // used only if it narrows back to the identical float.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

}  // namespace

Settings::Settings(const DataFolder& folder) : file_(folder.Root() / kFileName) {
    Load();
}

void Settings::Load() {
    const std::string path = file_->string();
    if (!FileSystem::Exists(*file_)) {
        return;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(*file_);
    if (!bytes) {
        Log::Warning("Settings file " + path + " could not be read; using default settings");
        return;
    }
    // The last argument turns exceptions off, so malformed text yields a discarded value, tested
    // next, instead of a throw.
    const nlohmann::json document = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("Settings file " + path + " is corrupt; using default settings");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // The range is tested before get, which would narrow silently: 3000000000 fails here and
        // ends in the warning branch. A number written without a fraction, such as 2, is stored as
        // an integer, so GetFloat on it gives the default.
        if (value.is_number_integer() && value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            values_[key] = value.get<std::int32_t>();
        } else if (value.is_number_float() &&
                   std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            values_[key] = static_cast<float>(value.get<double>());
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            // A skipped entry never enters the map, so the next Save leaves it out of the file.
            Log::Warning("Settings file " + path + ": skipped the entry \"" + key +
                         "\" (not a 32-bit integer, a float or a string)");
        }
    }
}

template <typename T>
const T* Settings::Find(std::string_view key) const {
    const auto found = values_.find(key);
    // get_if returns null for another type, making a mismatch look like a missing key. The pointer
    // leads into the map, so the getters copy from it at once.
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const std::int32_t* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void Settings::SetInt(std::string_view key, int value) {
    // Replaces the type along with the value if the key already held a float or a string.
    values_.insert_or_assign(std::string(key), value);
}

void Settings::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool Settings::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Settings::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

bool Settings::Save() const {
    // Must come before file_ is dereferenced below.
    if (!file_) {
        return true;
    }
    // An explicit object makes an empty store save as {}; a default-made document would be null,
    // which Load rejects.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            document[key] = *integer;
        } else if (const auto* real = std::get_if<float>(&value)) {
            document[key] = ShortestDouble(*real);
        } else {
            document[key] = std::get<std::string>(value);
        }
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than failing the save.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return FileSystem::WriteAllBytesAtomic(*file_, std::span(data, text.size()));
}

}  // namespace engine

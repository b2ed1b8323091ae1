// Settings: the engine's key-value settings store (integer, float and string values under string keys,
// read with a default). Owned by the Engine. Kept as a small JSON object in "settings.json" in the data
// folder, loaded when made and written in one step (temporary file, flush, rename) by Save, which the
// engine calls at exit; or in memory only (tests), where Save does nothing. A key holds one value of one
// type; reading it as another type gives the default, as does a missing key.
// Outside data is never trusted: a missing file gives defaults silently; an unreadable or corrupt file
// gives a warning line and defaults; an entry of a type the store does not hold is skipped with a warning.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class DataFolder;

class Settings {
public:
    static constexpr std::string_view kFileName = "settings.json";

    // In memory only.
    Settings() = default;
    // Kept in the folder's settings file; loads it now.
    explicit Settings(const DataFolder& folder);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Writes the file; true when written (or when in memory only). A failure is logged and the file
    // keeps its old contents.
    bool Save() const;

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void Load();
    template <typename T>
    const T* Find(std::string_view key) const;

    std::optional<std::filesystem::path> file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine

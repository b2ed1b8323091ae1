/*
 * Loads a JSON table of numbered texts and fills in their arguments. The constructor keeps the
 * usable entries, and Get and FormatWith read them afterwards without changing anything. ParseTerm
 * decides both what counts as a table key and what counts as an argument index, so the two follow
 * the same number syntax.
 */
#include "engine/Localization.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Log.h"

namespace engine {

namespace embedded {
extern const unsigned char LocalizationEn[];
extern const std::size_t LocalizationEnSize;
}  // namespace embedded

namespace {

// The whole text must be one int: "12" passes, while "12a", " 12", "+12" and a number too large
// for int give nothing. A minus sign is accepted, so callers that need an index check the range
// themselves.
std::optional<int> ParseTerm(std::string_view text) {
    int term = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), term);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return term;
}

}  // namespace

Localization::Localization()
    : Localization(std::string_view(reinterpret_cast<const char*>(embedded::LocalizationEn),
                                    embedded::LocalizationEnSize),
                   "English") {}

Localization Localization::FromJson(std::string_view json, std::string_view source) {
    return Localization(json, source);
}

Localization::Localization(std::string_view json, std::string_view source) {
    // The last argument turns exceptions off; a syntax error comes back as a discarded value,
    // tested next.
    const nlohmann::json table = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (table.is_discarded() || !table.is_object()) {
        Log::Error("Localization table " + std::string(source) +
                   " could not be read; every term shows its number");
        return;
    }
    for (const auto& [key, value] : table.items()) {
        const std::optional<int> term = ParseTerm(key);
        if (!term) {
            Log::Warning("Localization table " + std::string(source) + ": skipped the entry \"" + key +
                         "\" (not a term number)");
        } else if (!value.is_string()) {
            Log::Warning("Localization table " + std::string(source) + ": skipped term " + key +
                         " (its text is not a string)");
        } else {
            // Keys that parse to the same number, such as "7" and "07", share one slot, and the
            // one visited later wins.
            texts_[*term] = value.get<std::string>();
        }
    }
}

std::string Localization::Get(int term) const {
    const auto found = texts_.find(term);
    return found != texts_.end() ? found->second : std::to_string(term);
}

std::string Localization::FormatWith(int term, std::span<const std::string_view> args) const {
    return Substitute(Get(term), args);
}

std::string Localization::Substitute(std::string_view pattern, std::span<const std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are taken before arguments are looked for. With the argument "A", "{{0}}
        // {0}" becomes "{0} A".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos) {
                const std::optional<int> index = ParseTerm(pattern.substr(i + 1, close - i - 1));
                if (index && *index >= 0 && static_cast<std::size_t>(*index) < args.size()) {
                    // The argument is copied straight to the output and never scanned again, so
                    // braces inside it stay as they are.
                    out += args[static_cast<std::size_t>(*index)];
                    i = close;
                    continue;
                }
            }
        }
        // Also reached by a brace that starts no usable argument: only the brace is copied and the
        // scan goes on right after it, so "{1}" with one argument comes out unchanged.
        out += c;
    }
    return out;
}

}  // namespace engine

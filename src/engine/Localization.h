// Localization: the game's texts by numeric term, from the English table that ships inside the binary
// (data/localization_en.json: an object of term numbers, as strings, to texts). Owned by the Engine; one
// language, "English". Texts may hold composite arguments "{0}", "{1}", ... that Format fills in; "{{"
// and "}}" stand for single braces. Outside data is never trusted: an unknown term reads as its number,
// a table entry that is not a term number with a text is skipped with a warning, and an argument the
// caller did not give stays as written ("{1}").
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Localization {
public:
    // The shipped English table.
    Localization();
    // A table from JSON text (tests, other tables); `source` names it in log lines.
    static Localization FromJson(std::string_view json, std::string_view source);

    std::string Get(int term) const;

    template <typename... Args>
    std::string Format(int term, const Args&... args) const {
        const std::array<std::string_view, sizeof...(Args)> views{std::string_view(args)...};
        return FormatWith(term, views);
    }
    std::string FormatWith(int term, std::span<const std::string_view> args) const;

    // Fills the composite arguments of any pattern, with the rules above.
    static std::string Substitute(std::string_view pattern, std::span<const std::string_view> args);

    std::string CurrentLanguage() const { return "English"; }
    std::size_t TermCount() const { return texts_.size(); }

private:
    Localization(std::string_view json, std::string_view source);

    std::unordered_map<int, std::string> texts_;
};

}  // namespace engine

// The text of the exception being handled, for log lines written inside a catch block.
#pragma once

#include <exception>
#include <string>

namespace game {

// Only inside a catch block: the handled exception's message, or "unknown error" for one that is not a
// standard exception.
inline std::string CurrentErrorText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace game

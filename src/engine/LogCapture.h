// LogCapture: records every log line (level and exact text) written while it lives, for tests that check
// what the game logged. Made on the stack in a test; captures may nest, each sees every line. By default
// it keeps the lines off stderr while it lives (the log file, if open, still gets them).
#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine {

class LogCapture {
public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Lines at this level with exactly this text.
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    // Lines at this level whose text contains the fragment (for texts with a changing part).
    int CountContaining(LogLevel level, std::string_view fragment) const;
    void Clear();

    bool SilencesStderr() const { return silenceStderr_; }

    // Called by the log for every line.
    void Record(LogLevel level, std::string_view text);

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    bool silenceStderr_;
};

}  // namespace engine

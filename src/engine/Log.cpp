#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/SystemClock.h"

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool stderrOnlyNoticeGiven = false;
    std::vector<LogCapture*> captures;
    // A ring of the last kRecentLines lines; `written` counts every line.
    std::vector<LogLine> recent;
    std::uint64_t written = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string Timestamp() {
    const DateTime now = SystemClock().Now();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second(), now.Millisecond());
    return buffer;
}

bool StderrSilenced(const LogState& state) {
    return std::any_of(state.captures.begin(), state.captures.end(),
                       [](const LogCapture* capture) { return capture->SilencesStderr(); });
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::string line = Timestamp();
    line += " [";
    line += LevelName(level);
    line += "] ";
    line += text;
    line += '\n';

    const std::lock_guard lock(state.mutex);
    for (LogCapture* capture : state.captures) {
        capture->Record(level, text);
    }
    if (state.recent.size() < kRecentLines) {
        state.recent.push_back({level, std::string(text)});
    } else {
        state.recent[state.written % kRecentLines] = {level, std::string(text)};
    }
    ++state.written;
    if (!StderrSilenced(state)) {
        if (state.file == nullptr && !state.stderrOnlyNoticeGiven) {
            state.stderrOnlyNoticeGiven = true;
            std::fputs("No log file is open (no data folder yet); logging to stderr only.\n", stderr);
        }
        std::fputs(line.c_str(), stderr);
    }
    if (state.file != nullptr) {
        std::fputs(line.c_str(), state.file);
        std::fflush(state.file);
    }
}

std::vector<LogLine> Log::RecentLines() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.recent.size() < kRecentLines) {
        return state.recent;
    }
    const std::size_t oldest = state.written % kRecentLines;
    std::vector<LogLine> lines(state.recent.begin() + static_cast<std::ptrdiff_t>(oldest),
                               state.recent.end());
    lines.insert(lines.end(), state.recent.begin(),
                 state.recent.begin() + static_cast<std::ptrdiff_t>(oldest));
    return lines;
}

std::uint64_t Log::LinesWritten() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.written;
}

bool Log::OpenFile(const std::filesystem::path& folder) {
    LogState& state = State();
    const std::filesystem::path path = folder / kFileName;
    std::FILE* file = std::fopen(path.c_str(), "ae");
    const int error = errno;

    const std::lock_guard lock(state.mutex);
    if (state.file != nullptr) {
        std::fclose(state.file);
    }
    state.file = file;
    if (file == nullptr) {
        state.stderrOnlyNoticeGiven = true;
        if (!StderrSilenced(state)) {
            std::fprintf(stderr, "Could not open the log file %s (%s); logging to stderr only.\n",
                         path.c_str(), std::strerror(error));
        }
        return false;
    }
    return true;
}

void Log::CloseFile() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.file != nullptr) {
        std::fclose(state.file);
        state.file = nullptr;
    }
}

void Log::Attach(LogCapture* capture) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.captures.push_back(capture);
}

void Log::Detach(LogCapture* capture) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    std::erase(state.captures, capture);
}

}  // namespace engine

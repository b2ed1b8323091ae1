/*
 * Sends each log line to the attached captures, a ring of recent lines, stderr and a rotating
 * file. Everything mutable sits in one LogState behind one mutex, which the public functions take
 * before touching it. Write runs through the destinations in that order; the level filter and the
 * silencing by captures apply to stderr alone. Losing the file never stops the log, which carries
 * on with what is left.
 */
#include "engine/Log.h"

#include <fcntl.h>
#include <spdlog/details/log_msg.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/LogCapture.h"

namespace engine {

namespace {

// The written form of a line: local time to the millisecond, the level's name, the text.
constexpr const char* kLinePattern = "%Y-%m-%d %H:%M:%S.%e [%l] %v";

// The sinks are single-threaded ones: every use is under LogState's mutex.
std::shared_ptr<spdlog::sinks::sink> MakeStderrSink() {
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
    sink->set_formatter(std::make_unique<spdlog::pattern_formatter>(kLinePattern));
    return sink;
}

// The return after the switch covers a value outside the enumeration, which is treated as info.
spdlog::level::level_enum SpdlogLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::sinks::sink> terminal = MakeStderrSink();
    std::shared_ptr<spdlog::sinks::sink> file;
    LogLevel terminalLevel = LogLevel::Warning;
    bool stderrOnlyNoticeGiven = false;
    // Borrowed pointers: a capture has to detach itself before it is destroyed.
    std::vector<LogCapture*> captures;
    // A ring of the last kRecentLines lines; `written` counts every line.
    std::vector<LogLine> recent;
    // Also gives the next slot of the ring once that is full, so it must rise by exactly one for
    // each stored line.
    std::uint64_t written = 0;
};

// Built on first use, which the language makes thread-safe, so logging works even during the
// start-up of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

// Reads the capture list, so the caller must already hold the mutex.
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
    // The message only views the caller's text and takes its time here, before the lock. Lines
    // from competing threads may therefore be written slightly out of time order.
    const spdlog::details::log_msg message(spdlog::source_loc{}, "quarrex", SpdlogLevel(level),
                                           spdlog::string_view_t(text.data(), text.size()));

    const std::lock_guard lock(state.mutex);
    // Record takes the capture's own mutex while the log's is held. A capture must never call the
    // log while holding its own mutex, or the two could deadlock.
    for (LogCapture* capture : state.captures) {
        capture->Record(level, text);
    }
    if (state.recent.size() < kRecentLines) {
        state.recent.push_back({level, std::string(text)});
    } else {
        // Overwrites the oldest line. With 200 slots, the line written when the count is 200 goes
        // to slot 0, the next to slot 1.
        state.recent[state.written % kRecentLines] = {level, std::string(text)};
    }
    ++state.written;
    if (level >= state.terminalLevel && !StderrSilenced(state)) {
        // Only a terminal that shows every line is told it is the whole log.
        if (state.file == nullptr && !state.stderrOnlyNoticeGiven && state.terminalLevel == LogLevel::Info) {
            state.stderrOnlyNoticeGiven = true;
            std::fputs("No log file is open (no data folder yet); logging to stderr only.\n", stderr);
        }
        state.terminal->log(message);
    }
    if (state.file != nullptr) {
        try {
            state.file->log(message);
            // Flushing after each line keeps the file current if the process ends abruptly.
            state.file->flush();
        } catch (const spdlog::spdlog_ex& error) {
            // A failed write or rotation (disk full, folder gone): the file is dropped, the run goes on.
            state.file.reset();
            // The message below already says that only stderr is left, so the general notice is
            // not given as well.
            state.stderrOnlyNoticeGiven = true;
            std::fprintf(stderr, "The log file could not be written (%s); logging to stderr only.\n",
                         error.what());
        }
    }
}

std::vector<LogLine> Log::RecentLines() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.recent.size() < kRecentLines) {
        return state.recent;
    }
    // Once the ring is full, the next slot to overwrite holds the oldest line. After 450 lines
    // that is slot 50, so the result is slots 50 to 199 followed by 0 to 49.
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

bool Log::OpenFile(const std::filesystem::path& folder, std::size_t maxFileBytes) {
    LogState& state = State();
    const std::filesystem::path path = folder / kFileName;
    // The sink reports a failure only as a text; this first open gives the reason.
    const int probe = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // errno is read at once, before another call can change it.
    std::string why = probe < 0 ? std::strerror(errno) : "";
    std::shared_ptr<spdlog::sinks::sink> file;
    if (probe >= 0) {
        ::close(probe);
        try {
            // A limit of zero is raised to one byte, so the sink always gets a positive size.
            file = std::make_shared<spdlog::sinks::rotating_file_sink_st>(
                path.string(), std::max<std::size_t>(maxFileBytes, 1), kRotatedFiles);
            file->set_formatter(std::make_unique<spdlog::pattern_formatter>(kLinePattern));
        } catch (const spdlog::spdlog_ex& error) {
            why = error.what();
        }
    }

    // The file is opened before the lock is taken, so slow disk work does not hold up other
    // threads that log.
    const std::lock_guard lock(state.mutex);
    // A failed open stores null here, which also ends logging to a file opened earlier.
    state.file = file;
    if (file == nullptr) {
        // Set even when a capture silences stderr, so Write does not give its own notice later.
        state.stderrOnlyNoticeGiven = true;
        if (!StderrSilenced(state)) {
            std::fprintf(stderr, "Could not open the log file %s (%s); logging to stderr only.\n",
                         path.c_str(), why.c_str());
        }
        return false;
    }
    return true;
}

void Log::CloseFile() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.file.reset();
}

void Log::SetTerminalLevel(LogLevel lowest) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.terminalLevel = lowest;
}

LogLevel Log::TerminalLevel() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.terminalLevel;
}

void Log::Attach(LogCapture* capture) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.captures.push_back(capture);
}

void Log::Detach(LogCapture* capture) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    // Waits for a Write in progress; once this returns, the log no longer touches the capture.
    std::erase(state.captures, capture);
}

}  // namespace engine

// Log: the game's log. Info, warning and error lines with the game's own English texts. Once a folder is
// given, every line is appended to "quarrex.log" there; the file is rotated by size (at kMaxFileBytes it
// becomes "quarrex.1.log", the older ones move up to "quarrex.<kRotatedFiles>.log" and the oldest goes),
// so it never grows without limit. The terminal (stderr) shows warnings and errors only, or every line
// after SetTerminalLevel(LogLevel::Info) (the --verbose option). One log per process, reached through the
// static functions (it is the engine's single-instance accessor); safe to call from any thread. Each
// written line starts with the device's local time to the millisecond and the level:
//   2024-05-01 10:00:00.000 [warning] Cash went negative
// A LogCapture (tests) sees every line, with the exact text, while it lives. The last kRecentLines lines are
// kept in memory for the in-game console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogCapture;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Appends later lines to "quarrex.log" in the folder (replacing an earlier file), rotating it once it
    // would pass maxFileBytes. When the file cannot be opened the log says so once on stderr, goes on with
    // stderr only, and this returns false.
    static bool OpenFile(const std::filesystem::path& folder, std::size_t maxFileBytes = kMaxFileBytes);
    static void CloseFile();

    // The lowest level shown on stderr: Warning by default, Info to show every line.
    static void SetTerminalLevel(LogLevel lowest);
    static LogLevel TerminalLevel();

    // The most recent lines, oldest first (at most kRecentLines), and how many lines were ever written (a
    // reader compares it to see whether anything is new).
    static std::vector<LogLine> RecentLines();
    static std::uint64_t LinesWritten();
    static constexpr std::size_t kRecentLines = 200;

    static constexpr std::string_view kFileName = "quarrex.log";
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr std::size_t kRotatedFiles = 3;
    static std::string_view LevelName(LogLevel level);

private:
    friend class LogCapture;
    static void Attach(LogCapture* capture);
    static void Detach(LogCapture* capture);
};

}  // namespace engine

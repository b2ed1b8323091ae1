/*
 * Collects log lines between construction and destruction. The log calls Record from whichever
 * thread writes, while the test reads through the other methods, so the list has its own mutex.
 */
#include "engine/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture(bool silenceStderr) : silenceStderr_(silenceStderr) {
    // Attached in the body, when every member is ready, since another thread may log at once.
    Log::Attach(this);
}

LogCapture::~LogCapture() {
    // Detached before the members are destroyed.
    Log::Detach(this);
}

std::vector<LogLine> LogCapture::Lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text == text;
    }));
}

int LogCapture::CountContaining(LogLevel level, std::string_view fragment) const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        // An empty fragment matches every line at the level.
        return line.level == level && line.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

void LogCapture::Record(LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

}  // namespace engine

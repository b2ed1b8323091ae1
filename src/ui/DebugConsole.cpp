/*
 * Shows the tail of the engine's log in a panel toggled by a key. Update polls the key and, while
 * the panel is open, calls Refresh, which rebuilds the text only when the log's line counter
 * differs from the one last shown.
 */
#include "ui/DebugConsole.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace game {

void DebugConsole::Open() {
    if (consoleObject == nullptr) {
        return;
    }
    consoleObject->SetActive(true);
    // Zero differs from the counter once anything has been logged, so opening rebuilds the text
    // even if no line came in since the last close.
    linesShown_ = 0;
    Refresh();
}

void DebugConsole::Close() {
    if (consoleObject != nullptr) {
        consoleObject->SetActive(false);
    }
}

bool DebugConsole::IsOpen() const {
    return consoleObject != nullptr && consoleObject->ActiveSelf();
}

void DebugConsole::Update() {
    if (GetEngine().GetInput().GetKeyDown(engine::KeyCode::BackQuote)) {
        if (IsOpen()) {
            Close();
        } else {
            Open();
        }
    }
    if (IsOpen()) {
        Refresh();
    }
}

void DebugConsole::Refresh() {
    // The counter is read before the lines: a line written in between causes one extra rebuild
    // next frame instead of being missed.
    const std::uint64_t written = engine::Log::LinesWritten();
    if (logText == nullptr || written == linesShown_) {
        return;
    }
    linesShown_ = written;
    const std::vector<engine::LogLine> lines = engine::Log::RecentLines();
    const std::size_t first = lines.size() > kVisibleLines ? lines.size() - kVisibleLines : 0;
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (lines[i].level != engine::LogLevel::Info) {
            text += "[";
            text += engine::Log::LevelName(lines[i].level);
            text += "] ";
        }
        text += lines[i].text;
        text += '\n';
    }
    logText->text = std::move(text);
}

}  // namespace game

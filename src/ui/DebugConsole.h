// DebugConsole: the in-game console: a panel over the whole game that shows the newest lines of the log,
// refreshed while it is open. The back-quote key opens and closes it; Main's DebugConsoleStart opens it.
// A scene component on the console's own canvas; it reads the engine's log (any thread may write it, the
// console reads on the main thread). No clock of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DebugConsole : public engine::ComponentOf<DebugConsole> {
public:
    // Lines the panel has room for.
    static constexpr std::size_t kVisibleLines = 40;

    // Scene references: the panel that is shown and hidden, and its text.
    engine::GameObject* consoleObject = nullptr;
    engine::Text* logText = nullptr;

    void Open();
    void Close();
    bool IsOpen() const;

    void Update() override;

private:
    // Puts the newest lines into the text when the log has grown since the last refresh.
    void Refresh();

    std::uint64_t linesShown_ = 0;
};

}  // namespace game

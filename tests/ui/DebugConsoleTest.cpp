#include "ui/DebugConsole.h"

#include <gtest/gtest.h>

#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/LogCapture.h"
#include "engine/Text.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class DebugConsoleTest : public testsupport::GameSceneFixture {
protected:
    DebugConsoleTest() { RunFrames(1); }

    void PressBackQuote() {
        GetEngine().GetInput().QueueKey(engine::KeyCode::BackQuote, true);
        RunFrames(1);
        GetEngine().GetInput().QueueKey(engine::KeyCode::BackQuote, false);
        RunFrames(1);
    }

    DebugConsole& Console() { return *GetMain().debugConsole; }

    engine::LogCapture silence_;
};

// The console opens closed; DebugConsoleStart opens it with the newest log lines, warnings marked, and it
// follows lines written while it is open.
TEST_F(DebugConsoleTest, ShowsTheNewestLogLines) {
    EXPECT_FALSE(Console().IsOpen());
    engine::Log::Warning("Cash went negative");
    GetMain().DebugConsoleStart();
    ASSERT_TRUE(Console().IsOpen());
    EXPECT_NE(Console().logText->text.find("[warning] Cash went negative\n"), std::string::npos);

    engine::Log::Info("A line written while the console is open");
    RunFrames(1);
    EXPECT_NE(Console().logText->text.find("A line written while the console is open\n"), std::string::npos);
}

// The back-quote key opens and closes it.
TEST_F(DebugConsoleTest, TheBackQuoteKeyTogglesIt) {
    PressBackQuote();
    EXPECT_TRUE(Console().IsOpen());
    PressBackQuote();
    EXPECT_FALSE(Console().IsOpen());
}

}  // namespace
}  // namespace game

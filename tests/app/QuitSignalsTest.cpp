#include "app/QuitSignals.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace game {
namespace {

using Handler = void (*)(int);

Handler CurrentHandler(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// Each signal, however often it comes, only raises the flag: the process goes on to its quit save. The
// handlers that were there before come back when the object goes.
TEST(QuitSignalsTest, EachSignalSetsTheFlagOnceThenTheHandlersGoBack) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ASSERT_EQ(CurrentHandler(signal), SIG_DFL);
        {
            const QuitSignals quitSignals;
            EXPECT_FALSE(quitSignals.Received());
            EXPECT_NE(CurrentHandler(signal), SIG_DFL);
            ASSERT_EQ(::raise(signal), 0);
            ASSERT_EQ(::raise(signal), 0);
            EXPECT_TRUE(quitSignals.Received());
        }
        EXPECT_EQ(CurrentHandler(signal), SIG_DFL);
        const QuitSignals later;
        EXPECT_FALSE(later.Received());
    }
    {
        ASSERT_NE(::signal(SIGINT, SIG_IGN), SIG_ERR);
        { const QuitSignals quitSignals; }
        EXPECT_EQ(CurrentHandler(SIGINT), SIG_IGN);
        ::signal(SIGINT, SIG_DFL);
    }
}

}  // namespace
}  // namespace game

// QuitSignals: while it lives, SIGTERM and SIGINT no longer end the process at once; they only set a flag
// that the game's loops read each frame, so the run leaves through its quit save as when the window is
// closed. The handler does nothing but store to a lock-free atomic; a repeated signal (a process group
// and its member are often both sent one) changes nothing. Made once by GameApp::Run, on the main
// thread; the previous handlers come back when it goes.
#pragma once

#include <signal.h>

namespace game {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // True once either signal has come since this object was made.
    bool Received() const;

private:
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

}  // namespace game

/*
 * Installs one handler for SIGTERM and SIGINT, keeps the previous actions and puts them back on
 * destruction. The flag belongs to the process, not to the object.
 */
#include "app/QuitSignals.h"

#include <atomic>

namespace game {
namespace {

std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnQuitSignal(int) {
    // Relaxed order is enough, as no other data is passed along with the flag.
    quitSignalled.store(true, std::memory_order_relaxed);
}

}  // namespace

QuitSignals::QuitSignals() {
    // Cleared before the handlers go in, so a signal that arrives during setup is not wiped out.
    quitSignalled.store(false, std::memory_order_relaxed);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGINT, &action, &previousInt_);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
}

bool QuitSignals::Received() const {
    return quitSignalled.load(std::memory_order_relaxed);
}

}  // namespace game

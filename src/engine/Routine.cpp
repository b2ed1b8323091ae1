/*
 * Ends the life of a coroutine frame still held on reassignment or destruction, and parks an
 * escaped exception in the promise.
 */
#include "engine/Routine.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    error = std::current_exception();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

}  // namespace engine

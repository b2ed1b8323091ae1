// Event<Args...>: a delegate that a class raises for its subscribers (the save manager's load event, a
// window's open and close events). Subscribe returns a Connection that unsubscribes when it goes out of
// scope. A raise goes over the subscribers as they stood when it began; a handler may unsubscribe itself
// (or others) while it is being called, and those removed are not called afterwards in that raise.
// Copying an event (as cloning a component does) gives an event with no subscribers: subscriptions belong
// to the object that was subscribed to, never to its copy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Connection: ownership of one subscription. Disconnect() or destruction removes it. It moves; a copy is
// empty (a component copied from a template does not share its original's subscriptions), and assigning a
// copy over a connection disconnects it.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(const Connection&) {}
    Connection& operator=(const Connection& other) {
        if (this != &other) {
            Disconnect();
        }
        return *this;
    }
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, nullptr);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (disconnect_) {
            std::exchange(disconnect_, nullptr)();
        }
    }
    bool IsConnected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    [[nodiscard]] Connection Subscribe(Handler handler) {
        const std::uint64_t id = ++state_->nextId;
        state_->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto state = weak.lock()) {
                std::erase_if(state->slots, [id](const Slot& slot) { return slot.id == id; });
            }
        });
    }

    void Raise(Args... args) {
        const std::vector<Slot> snapshot = state_->slots;
        for (const Slot& slot : snapshot) {
            if (IsSubscribed(slot.id)) {
                (*slot.handler)(args...);
            }
        }
    }

    std::size_t SubscriberCount() const { return state_->slots.size(); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
    };

    bool IsSubscribed(std::uint64_t id) const {
        for (const Slot& slot : state_->slots) {
            if (slot.id == id) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine

// Ref<T>: a non-owning handle to a scene object or component that knows when its target is gone. The scene
// owns what a Ref points at; reading a Ref whose target was destroyed gives nullptr / false, never a dangling
// pointer. T is GameObject or a Component type (anything with a Token() that returns its LifeTokenPtr).
#pragma once

#include <cassert>
#include <memory>

#include "engine/LifeToken.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), token_(target ? target->Token() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : target_(other.Get()), token_(other.Get() ? other.Get()->Token() : nullptr) {}

    bool IsAlive() const { return target_ != nullptr && token_ && token_->alive; }
    explicit operator bool() const { return IsAlive(); }
    T* Get() const { return IsAlive() ? target_ : nullptr; }
    T* operator->() const {
        assert(IsAlive() && "Ref used after its target was destroyed");
        return target_;
    }
    T& operator*() const {
        assert(IsAlive() && "Ref used after its target was destroyed");
        return *target_;
    }
    // Two handles are equal when they name the same live target; dead handles equal nullptr.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }
    void Reset() {
        target_ = nullptr;
        token_.reset();
    }

private:
    T* target_ = nullptr;
    LifeTokenPtr token_;
};

}  // namespace engine

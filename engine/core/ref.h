#pragma once
// Weak reference to an object or component. It reads as empty once its target is removed, so
// references kept across a scene reload are safe to test and never dangle.
#include <cstddef>
#include <functional>

#include "engine/core/object.h"

namespace eng {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target)
            handle_ = static_cast<const Object*>(target)->handle();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        // Handles only ever come from a T, so the downcast is exact while the slot is live.
        return static_cast<T*>(Object::resolve(handle_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }

  private:
    Handle handle_;
};

}  // namespace eng

#pragma once
// Base of everything the game can hold a weak reference to (objects and components). Each live
// Object owns a slot in a process-wide handle table; removing it bumps the slot's generation, so a
// stale handle reads as "not there" instead of pointing at freed memory.
#include <cstdint>
#include <string>

namespace eng {

struct Handle {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;

    bool operator==(const Handle&) const = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

    // The live object behind a handle, or nullptr when it was removed.
    static Object* resolve(Handle handle);
    // Number of live objects (tests and benchmarks watch for leaks with it).
    static std::size_t liveCount();

  private:
    Handle handle_;
};

}  // namespace eng

#pragma once
// Timed sequences as C++20 coroutines. A routine is a function returning `Routine` that
// co_awaits waits:
//   co_await WaitForSeconds{0.5f};          scaled game time (stalls while the time scale is 0)
//   co_await WaitForSecondsRealtime{0.3f};  unscaled time
//   co_await NextFrame{};                   resumes in the next frame
//   co_await EndOfFrame{};                  resumes after this frame was drawn
//   co_await WaitUntil{[&] { return done; }};   co_await WaitWhile{...};
//   co_await otherRoutine();                runs a nested routine to its end
//   co_await handle;                        waits for a routine started elsewhere
// Routines are started through Component::startCoroutine (or Scheduler::start) and resumed by
// the engine's scheduler once per frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Scheduler;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine {
  public:
    enum class WaitKind {
        None,
        Scaled,
        Realtime,
        NextFrame,
        EndOfFrame,
        Until,
        While,
        Child,
        Other
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;       // deadline of timed waits
        std::uint64_t frame = 0;  // frame a next-frame wait was issued in
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;  // nested routine being awaited (owned)
        RoutineHandle other;                        // routine started elsewhere being awaited

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        template <class Wait>
        auto await_transform(Wait&& wait);
        ~promise_type() {
            if (child)
                child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

namespace detail {

// Records what a routine waits for; the scheduler checks it each frame.
struct RecordWait {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

double scaledNow();
double realNow();
std::uint64_t frameNow();
// Starts a nested routine at once; false when it already finished (no wait needed).
bool startChild(Routine::Handle child);

}  // namespace detail

template <class Wait>
auto Routine::promise_type::await_transform(Wait&& wait) {
    using W = std::decay_t<Wait>;
    condition = nullptr;
    if constexpr (std::is_same_v<W, WaitForSeconds>) {
        this->wait = WaitKind::Scaled;
        until = detail::scaledNow() + wait.seconds;
    } else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>) {
        this->wait = WaitKind::Realtime;
        until = detail::realNow() + wait.seconds;
    } else if constexpr (std::is_same_v<W, NextFrame>) {
        this->wait = WaitKind::NextFrame;
        frame = detail::frameNow();
    } else if constexpr (std::is_same_v<W, EndOfFrame>) {
        this->wait = WaitKind::EndOfFrame;
    } else if constexpr (std::is_same_v<W, WaitUntil>) {
        this->wait = WaitKind::Until;
        condition = std::move(wait.condition);
    } else if constexpr (std::is_same_v<W, WaitWhile>) {
        this->wait = WaitKind::While;
        condition = std::move(wait.condition);
    } else if constexpr (std::is_same_v<W, RoutineHandle>) {
        this->wait = WaitKind::Other;
        other = wait;
    } else if constexpr (std::is_same_v<W, Routine>) {
        Handle h = wait.release();
        if (h && detail::startChild(h)) {
            this->wait = WaitKind::Child;
            child = h;
        } else {
            if (h)
                h.destroy();
            this->wait = WaitKind::None;
        }
    } else {
        static_assert(sizeof(W) == 0, "unsupported wait in a routine");
    }
    return detail::RecordWait{this->wait == WaitKind::None};
}

}  // namespace eng

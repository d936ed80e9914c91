#pragma once
// Process-wide run settings and the quit request.
#include <atomic>
#include <string>

namespace eng {

class Application {
  public:
    // Safe from a signal handler (a lock-free flag).
    static void quit() { quit_.store(true, std::memory_order_relaxed); }
    static bool quitRequested() { return quit_.load(std::memory_order_relaxed); }
    static void resetQuit() { quit_.store(false, std::memory_order_relaxed); }
    // A development run (the `--dev` switch): what the game does only in development applies.
    static bool isDevelopment() { return dev_; }
    static void setDevelopment(bool dev) { dev_ = dev; }
    static bool isHeadless() { return headless_; }
    static void setHeadless(bool headless) { headless_ = headless; }

  private:
    static inline std::atomic<bool> quit_ = false;
    static_assert(std::atomic<bool>::is_always_lock_free);
    static inline bool dev_ = false;
    static inline bool headless_ = false;
};

}  // namespace eng

#pragma once
// Process-wide run settings and the quit request.
#include <string>

namespace eng {

class Application {
  public:
    static void quit() { quit_ = true; }
    static bool quitRequested() { return quit_; }
    static void resetQuit() { quit_ = false; }
    // A development run (the `--dev` switch): what the game does only in development applies.
    static bool isDevelopment() { return dev_; }
    static void setDevelopment(bool dev) { dev_ = dev; }
    static bool isHeadless() { return headless_; }
    static void setHeadless(bool headless) { headless_ = headless; }

  private:
    static inline bool quit_ = false;
    static inline bool dev_ = false;
    static inline bool headless_ = false;
};

}  // namespace eng

#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (4× multisampling when the display
// offers it, vsync), portrait 540 × 960 by default, resizable and high-DPI aware. Its event
// pump feeds eng::Input: the left mouse button or the first finger is the pointer (pixels,
// origin bottom-left), Escape and the phone back key are Key::Back, space is Key::Space;
// closing the window asks the application to quit.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace eng {

class Window {
  public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Slingshot Striker";
        bool vsync = true;
        int samples = 4;
    };
    // nullptr and a reason when no window or GL context can be made.
    static std::unique_ptr<Window> open(const Options& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Queues the pending events into eng::Input; false once the window was closed.
    bool pumpEvents();
    void swap();
    glm::ivec2 size() const;          // window pixels (what input and UI use)
    glm::ivec2 drawableSize() const;  // GL pixels (larger on high-DPI screens)
    // Seconds since the last call (the real frame time).
    double tick();

  private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng

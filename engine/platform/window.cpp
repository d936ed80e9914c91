/*
 * Owns the SDL window and its OpenGL context, and turns SDL events into the engine's own input
 * events. open() brings up video, window and context; after that a frame loop can call
 * pumpEvents(), tick() and swap(). Mouse and touch both end up as one pointer with the origin at
 * the bottom left, in the window units of size() rather than drawable pixels. Closing the window
 * is remembered, so pumpEvents() keeps returning false from then on.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"

namespace eng {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Raw performance counter value, not a time in seconds; tick() divides by the counter's
    // frequency.
    Uint64 lastTick = 0;
    bool fingerDown = false;
    // Means something only while fingerDown is true.
    SDL_FingerID finger = 0;
    bool closed = false;
};

namespace {

// SDL reads these attributes when a window is created, so they must be set before each attempt. A
// sample count of 1 or 0 turns multisampling off; 4 asks for one buffer with 4 samples.
void setAttributes(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& options, std::string* error) {
    // Touch and mouse stay apart: a finger must not also arrive as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android's back button arrive as the SDLK_AC_BACK key, which pumpEvents() queues as
    // Key::Back, instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error)
            *error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Multisampling first; some displays (Xvfb) have no such visuals.
    for (int samples : {options.samples, 0}) {
        setAttributes(samples);
        w->impl_->window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
        if (w->impl_->window) {
            w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
            if (w->impl_->context)
                break;
            // The window was made with the multisample attributes, so the next attempt needs a new
            // one and not just another context.
            SDL_DestroyWindow(w->impl_->window);
            w->impl_->window = nullptr;
        }
        // With options.samples at 0 the second pass would repeat the same attempt, so the loop
        // ends after the first.
        if (samples == 0)
            break;
    }
    if (!w->impl_->context) {
        if (error)
            *error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
    // An interval of -1 asks for adaptive sync, where a late frame is shown at once; drivers
    // without it return an error and get plain vsync.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    if (!options.vsync)
        SDL_GL_SetSwapInterval(0);
    // Input needs a size before the first event, as a size change is otherwise the only thing that
    // reports one.
    Input::setScreenSize(w->size());
    // Starts the clock here, so the first tick() does not count the time spent opening the window.
    w->impl_->lastTick = SDL_GetPerformanceCounter();
    return w;
}

Window::~Window() {
    if (!impl_)
        return;
    // The context goes before the window it was created for.
    if (impl_->context)
        SDL_GL_DeleteContext(impl_->context);
    if (impl_->window)
        SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

// On a high-DPI display this can exceed size(), for example 1600x1200 pixels for an 800x600
// window, so the two must not be mixed.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

void Window::swap() {
    SDL_GL_SwapWindow(impl_->window);
}

// Each call starts a new interval, so a second caller in the same frame would take time away from
// the first. At 1,000,000 counts a second, a difference of 16,000 gives 0.016.
double Window::tick() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - impl_->lastTick) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    impl_->lastTick = now;
    return seconds;
}

bool Window::pumpEvents() {
    const glm::ivec2 sz = size();
    auto pointer = [&](InputEvent::Kind kind, float x, float y) {
        InputEvent e{kind};
        // In a window 600 high, an SDL y of 100 becomes 500.
        e.position = {x, static_cast<float>(sz.y) - y};  // SDL counts from the top
        Input::queue(e);
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                impl_->closed = true;
                Application::quit();
                break;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED also covers size changes made by the program, which SDL's RESIZED
                // event leaves out.
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Input::setScreenSize(size());
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT)
                    pointer(InputEvent::Kind::PointerDown, static_cast<float>(ev.button.x),
                            static_cast<float>(ev.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT)
                    pointer(InputEvent::Kind::PointerUp, static_cast<float>(ev.button.x),
                            static_cast<float>(ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Moves are queued whether or not a button is held.
                pointer(InputEvent::Kind::PointerMove, static_cast<float>(ev.motion.x),
                        static_cast<float>(ev.motion.y));
                break;
            case SDL_FINGERDOWN:
                // Only the first finger is the pointer; others are ignored until it lifts.
                if (!impl_->fingerDown) {
                    impl_->fingerDown = true;
                    impl_->finger = ev.tfinger.fingerId;
                    // SDL gives finger positions as fractions of the window: x 0.25 in a width of
                    // 800 is 200.
                    pointer(InputEvent::Kind::PointerDown, ev.tfinger.x * static_cast<float>(sz.x),
                            ev.tfinger.y * static_cast<float>(sz.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (impl_->fingerDown && ev.tfinger.fingerId == impl_->finger)
                    pointer(InputEvent::Kind::PointerMove, ev.tfinger.x * static_cast<float>(sz.x),
                            ev.tfinger.y * static_cast<float>(sz.y));
                break;
            case SDL_FINGERUP:
                if (impl_->fingerDown && ev.tfinger.fingerId == impl_->finger) {
                    // Frees the pointer for the next finger to touch down; one that is already
                    // resting on the screen does not take over, since its down event has passed.
                    impl_->fingerDown = false;
                    pointer(InputEvent::Kind::PointerUp, ev.tfinger.x * static_cast<float>(sz.x),
                            ev.tfinger.y * static_cast<float>(sz.y));
                }
                break;
            case SDL_KEYDOWN:
                // Holding a key makes SDL send repeats; dropping them leaves one KeyDown per
                // press.
                if (ev.key.repeat)
                    break;
                if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                    InputEvent e{InputEvent::Kind::KeyDown};
                    e.key = Key::Back;
                    Input::queue(e);
                } else if (ev.key.keysym.sym == SDLK_SPACE) {
                    InputEvent e{InputEvent::Kind::KeyDown};
                    e.key = Key::Space;
                    Input::queue(e);
                }
                break;
            default:
                break;
        }
    }
    return !impl_->closed;
}

}  // namespace eng

#include "engine/platform/haptics.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace eng::haptics {
namespace {

SDL_Haptic* device = nullptr;
bool tried = false;

// Opened once, on the first pulse of a windowed run; a missing device is not an error.
SDL_Haptic* open() {
    if (tried || SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return device;
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1)
        return nullptr;
    device = SDL_HapticOpen(0);
    if (device && SDL_HapticRumbleInit(device) != 0) {
        SDL_HapticClose(device);
        device = nullptr;
    }
    return device;
}

}  // namespace

bool available() {
    return open() != nullptr;
}

void pulse(int milliseconds, float strength) {
    SDL_Haptic* haptic = open();
    if (!haptic || milliseconds <= 0)
        return;
    SDL_HapticRumblePlay(haptic, std::clamp(strength, 0.0f, 1.0f),
                         static_cast<Uint32>(milliseconds));
}

}  // namespace eng::haptics

/*
 * Traces the address before deciding whether to open it, so headless runs record the request too,
 * then passes it to SDL and logs a refusal.
 */
#include "engine/platform/url.h"

#include <SDL2/SDL.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace eng::platform {

bool openUrl(const std::string& address, bool perform) {
    trace::write("url", {{"address", address}});
    if (!perform || Application::isHeadless())
        return false;
    if (SDL_OpenURL(address.c_str()) != 0) {
        log::warning("The address could not be opened: ", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng::platform

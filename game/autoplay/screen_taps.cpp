#include "game/autoplay/screen_taps.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "game/ui/menu_screen.h"

namespace striker::autoplay {
namespace {

// Widget names that take the player on to the next play, in order of preference.
constexpr std::array<std::string_view, 7> kOnwards = {"start",   "continue", "next", "nothanks",
                                                      "collect", "skip",     "close"};

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<std::string> buttonToTap() {
    std::optional<std::string> found;
    std::size_t rank = kOnwards.size();
    for (auto& ref : MenuScreen::screens) {
        MenuScreen* screen = ref.get();
        if (!screen || !screen->open)
            continue;
        const nlohmann::json widgets = eng::ui::widgetState(screen->gameObject());
        for (auto it = widgets.begin(); it != widgets.end(); ++it) {
            if (!it.value().value("interactable", false))
                continue;
            const std::string& path = it.key();
            const std::string name = lower(path.substr(path.rfind('/') + 1));
            for (std::size_t i = 0; i < rank; ++i) {
                if (name.find(kOnwards[i]) != std::string::npos) {
                    rank = i;
                    found = screen->gameObject().name + "/" + path;
                    break;
                }
            }
        }
    }
    return found;
}

}  // namespace striker::autoplay

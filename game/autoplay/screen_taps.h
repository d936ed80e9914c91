#pragma once
// Which button the built-in player taps to get through the screens between plays.
#include <optional>
#include <string>

namespace striker::autoplay {

// "Screen/widget path" of an interactable button that moves the game on, if one is shown.
std::optional<std::string> buttonToTap();

}  // namespace striker::autoplay

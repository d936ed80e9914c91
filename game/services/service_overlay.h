#pragma once
// What the local service shows in a window where a real service would show its own pages: a
// labelled placeholder for a video and simple message dialogs. Headless nothing is shown.
#include <string>

#include "engine/core/game_object.h"

namespace striker::serviceOverlay {

// A full-screen panel with a title and a line of text, over everything, surviving scene loads.
eng::GameObject* show(const std::string& title, const std::string& line);
void hide(eng::GameObject* overlay);

}  // namespace striker::serviceOverlay

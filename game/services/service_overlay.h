#pragma once
// What the local service shows in a window where a real service would show its own pages: a
// labelled placeholder for a video and simple message dialogs. Headless nothing is shown.
#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace striker::serviceOverlay {

// A full-screen panel with a title and a line of text, over everything, surviving scene loads.
eng::GameObject* show(const std::string& title, const std::string& line);
void hide(eng::GameObject* overlay);
// A question with two buttons ("ConsentDialog/acceptButton", "ConsentDialog/declineButton" for
// a dialog named "ConsentDialog"); `answered` gets true for the first button. The dialog goes
// away when answered.
eng::GameObject* ask(const std::string& name, const std::string& title, const std::string& line,
                     const std::string& yes, const std::string& no,
                     std::function<void(bool)> answered);

}  // namespace striker::serviceOverlay

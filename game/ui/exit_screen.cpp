/*
 * Answers the quit question: yes ends the application, no closes the screen, and the back key
 * counts as no.
 */
#include "game/ui/exit_screen.h"

#include "engine/assets/reflect.h"
#include "engine/core/application.h"
#include "engine/ui/ui_event.h"

namespace striker {
namespace {

// Runs during static initialization; the && chain stops at the first registration that yields
// false.
[[maybe_unused]] const bool registered =
    eng::reflect<ExitScreen, MenuScreen>("ExitScreen") &&
    eng::ui::registerCall<ExitScreen>("ExitScreen.YesButton", &ExitScreen::YesButton) &&
    eng::ui::registerCall<ExitScreen>("ExitScreen.NoButton", &ExitScreen::NoButton);

}  // namespace

void ExitScreen::YesButton() {
    eng::Application::quit();
}

void ExitScreen::NoButton() {
    Close(true);
}

bool ExitScreen::OnBackKey() {
    NoButton();
    return true;
}

}  // namespace striker

/*
 * Initialises TesselApp, then hooks Var's remote level list into GameInitializer as a callable
 * that reads the config on demand.
 */
#include "game/core/start_up.h"

#include "game/core/var.h"
#include "game/levels/game_initializer.h"
#include "game/services/tessel_app.h"

namespace striker {

void StartUp() {
    TesselApp::init();
    GameInitializer::jsonLevelListSource = [] { return Var::GetJsonLevelList(); };
}

}  // namespace striker

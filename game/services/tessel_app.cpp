#include "game/services/tessel_app.h"

#include "engine/core/log.h"
#include "engine/core/state_dump.h"
#include "game/services/deployment_settings.h"
#include "game/services/tessel.h"

namespace striker {

void TesselApp::init() {
    // Crashes are reported by the platform log on this build; there is no remote reporter.
    const DeploymentSettings keys = DeploymentSettings::load();
    TesselConfig config;
    config.appKey = keys.appKey;
    config.analyticsGameKey = keys.analyticsGameKey;
    config.analyticsGameSecret = keys.analyticsGameSecret;
    config.attributionApiKey = keys.attributionApiKey;
    Tessel::init(config);
    Tessel::showBanner();
    eng::stateDump::addSection("gameConfig", [] { return Tessel::gameConfig().toJson(); });
}

}  // namespace striker

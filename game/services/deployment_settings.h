#pragma once
// Keys of the publisher services, supplied by the deployment: environment variables
// (STRIKER_APP_KEY, STRIKER_ANALYTICS_GAME_KEY, STRIKER_ANALYTICS_GAME_SECRET,
// STRIKER_ATTRIBUTION_API_KEY) or the JSON file named by STRIKER_DEPLOYMENT_FILE, else
// "deployment.json" in the data folder ({"appKey": ..., "analyticsGameKey": ..., ...}).
// The environment wins over the file. Values are never logged.
#include <string>

namespace striker {

struct DeploymentSettings {
    std::string appKey;
    std::string analyticsGameKey;
    std::string analyticsGameSecret;
    std::string attributionApiKey;

    static DeploymentSettings load();
    bool complete() const;
};

}  // namespace striker

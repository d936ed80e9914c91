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
    // The game's store page: the store's details address followed by the application id
    // (STRIKER_STORE_ADDRESS, STRIKER_APPLICATION_ID; "storeAddress", "applicationId"). A
    // desktop run opens it in the browser only with STRIKER_OPEN_URLS=1 ("openUrls": true).
    std::string storeAddress = "https://store.example.com/apps/details?id=";
    std::string applicationId = "com.slingshot.striker";
    bool openUrls = false;

    static DeploymentSettings load();
    bool complete() const;
    // The store page address, or "" when the application id has characters other than
    // letters, digits, '.', '_' and '-' (it is pasted into an address).
    std::string StorePageAddress() const;
};

}  // namespace striker

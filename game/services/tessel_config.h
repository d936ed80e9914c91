#pragma once
// Start-up settings handed to Tessel::init. The keys are deployment settings (see
// deployment_settings.h); none is written in the source.
#include <string>

namespace striker {

struct TesselConfig {
    std::string appKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string attributionApiKey;
    std::string analyticsGameKey;
    std::string analyticsGameSecret;

    TesselConfig();
};

}  // namespace striker

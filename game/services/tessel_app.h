#pragma once
// Application start-up of the publisher services and the game's advertisement placements.
namespace striker {

class TesselApp {
  public:
    static constexpr const char* AD_INTERSTITIAL_LEVEL_COMPLETED =
        "ad_interstitial_level_completed";
    static constexpr const char* AD_INTERSTITIAL_OUT_OF_BOUNDS = "ad_interstitial_out_of_bounds";
    static constexpr const char* AD_INTERSTITIAL_INTERCEPTED = "ad_interstitial_intercepted";
    static constexpr const char* AD_INTERSTITIAL_SAVE = "ad_interstitial_save";
    static constexpr const char* AD_REWARDED_EXTRA_TIME = "ad_rewarded_extra_time";
    static constexpr const char* AD_REWARDED_CASH = "ad_rewarded_cash";
    static constexpr const char* AD_REWARDED_SKIP_STAGE = "ad_rewarded_skip_stage";
    static constexpr const char* AD_REWARDED_PRIZE_KICK = "ad_rewarded_prize_kick";
    static constexpr const char* AD_REWARDED_PRIZE_KICK_TWO = "ad_rewarded_prize_kick_two";
    static constexpr const char* AD_REWARDED_LUCKY_LADDER = "ad_rewarded_lucky_ladder";
    static constexpr const char* AD_REWARDED_LUCKY_LADDER_TWO = "ad_rewarded_lucky_ladder_two";

    // Once at application start: crash reporter, config from the deployment settings, service
    // start-up, banner.
    static void init();
};

}  // namespace striker
